#pragma once
// Internal records of ContentSystem, shared by its .cpp files (content_system.cpp, scripted_content_system.cpp).
// Not for game code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_system.h"

namespace engine {

// A package in memory. It keeps the packages it depends on loaded for as long as it is.
struct ContentSystem::LoadedPackage {
  std::string key;
  std::shared_ptr<const ContentPackage> package;
  std::vector<std::shared_ptr<const LoadedPackage>> dependencies;
};

// One operation on its way; gone once delivered (or cancelled).
struct ContentSystem::Job {
  ContentOperationId id = 0;
  ContentOperationKind kind = ContentOperationKind::Initialize;
  std::string key;  // as given
  std::shared_ptr<ContentOperationBase> op;
  std::uint64_t createdAtPump = 0;  // first worked on at a later pump

  bool ready = false;  // the outcome is known; it completes once delivered
  bool succeeded = false;
  std::string error;
  std::uint64_t readySerial = 0;
  bool released = false;  // a script let it complete
  bool queued = false;    // in the delivery queue

  // Instantiate and LoadAsset.
  std::string packageKey;
  std::string assetName;
  std::shared_ptr<const LoadedPackage> package;
  PackagePlacement placement;
  Ref<Transform> parent;
  bool hasParent = false;
  AssetMatch match = nullptr;
  AssetStore store;
  AssetRef<Asset> asset;

  // DownloadSize.
  std::int64_t bytes = 0;

  // DownloadDependencies.
  bool downloadStarted = false;
  std::vector<const CatalogueEntry*> toFetch;
  std::int64_t totalBytes = 0;
};

// One remote package on its way into the cache, shared by every job that needs it.
struct ContentSystem::Fetch {
  CatalogueEntry entry;
  platform::RequestId request = 0;
  std::vector<ContentOperationId> waiters;
};

// A package a script serves in place of the catalogue.
struct ContentSystem::ScriptedPackage {
  std::shared_ptr<const ContentPackage> package;
  std::int64_t downloadBytes = 0;
  bool cached = false;
};

}  // namespace engine
