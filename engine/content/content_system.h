#pragma once
// ContentSystem: the world's content-download service. It reads the catalogue (engine/assets/catalogue.h), fetches
// content packages by key (local ones from the content folder, remote ones over HTTP into a cache folder), keeps
// loaded packages in memory by key, and instantiates them, all asynchronously. One per world:
// `auto& content = world.GetService<ContentSystem>();`. Full notes: docs/content-system.md.
//
// Timing. Every call below only records the request and returns an operation (content_operation.h). The work
// runs in the system's FramePhase::PlatformPump hook, never inside the call: an operation is first worked on at
// the first pump that begins after the call (made in frame N, even inside that frame's pump: frame N+1; made
// between frames: the next frame), and completes there when everything it needs is at hand (local and cached
// packages, the catalogue); one that waits for a remote fetch completes at the first pump that sees the fetch's
// answer (the answer itself arrives in a pump of the HTTP client). Completion
// callbacks run in that pump phase, in the order the operations became ready; objects made by an instantiate
// exist from then on and get their Start in the same frame.
//
// Start-up. InitializeAsync() reads the catalogue and prepares the cache folder. Any other call starts it when
// nobody has, and waits for it; when it fails, every operation fails with its reason.
//
// Keys. A ContentReference's key names a catalogue entry. Refused as failures (never looked up, never crash):
// an invalid key (ContentReference::RuntimeKeyIsValid), a key the catalogue does not know, a package that cannot
// be read or fetched, a package that does not parse (its dependencies load first, in the catalogue's load
// order), an instance whose given parent was destroyed before it arrived.
//
// Assets by reference (LoadAssetAsync): "packageKey#assetName" names one asset of a package's asset table (split
// at the last '#' whose left part is a catalogue key); a plain "packageKey" names the package's only asset of the
// asked type (failure when it has none or several).
//
// Memory. A loaded package stays cached by key while anything uses it: an instance made from it (or from a
// package that depends on it), an asset handle not yet released. UnloadUnusedAssets() drops the others; the
// next request parses them again. ReleaseInstance / destroying the instance ends an instance's use.
//
// Testing. The same system runs over a temporary folder (Configure); ScriptedContentSystem
// (scripted_content_system.h) can hold, release, reorder and fail any operation and serve scripted packages.
//
// Main thread only. Ending the world aborts running fetches; pending operations then never complete.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/catalogue.h"
#include "engine/content/cache_files.h"
#include "engine/content/content_operation.h"
#include "engine/content/content_reference.h"
#include "engine/content/content_system_backend.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/world.h"
#include "platform/http_client.h"

namespace engine {

class Transform;
class ScriptedContentSystem;
class ContentInstance;

struct ContentSettings {
  // The catalogue file. Empty: no catalogue (every key unknown; scripted packages only).
  std::filesystem::path catalogueFile = "content/catalogue.json";
  // The folder local catalogue locations are relative to. Empty: the catalogue file's folder.
  std::filesystem::path localContentFolder;
  // The cache of fetched packages: this folder under Application::persistentDataPath() (read at
  // initialisation). Must be a relative path without "..".
  std::filesystem::path cacheFolder = "content-cache";
  // The client for remote packages. Given: the system uses it and leaves the pumping to its owner (e.g. the
  // world's WebService client). Empty: the system makes its own from httpOptions and pumps it in its hook.
  std::shared_ptr<platform::HttpClient> httpClient;
  platform::HttpClient::Options httpOptions;
  // Time-out of one package fetch, whole seconds (0: none).
  int fetchTimeoutSeconds = 120;
  // Largest package file read or fetched.
  std::size_t maxPackageBytes = 64u * 1024u * 1024u;
};

class ContentSystem : public WorldService {
 public:
  explicit ContentSystem(World& world);
  ~ContentSystem() override;

  // Settings and loader, before the first operation (refused with a warning afterwards, returning false).
  bool Configure(ContentSettings settings);
  bool SetPackageBackend(std::unique_ptr<PackageBackend> backend);
  const ContentSettings& settings() const { return settings_; }

  // Reads the catalogue; Succeeded with Result() true once it is loaded and the cache folder is ready. A second
  // call returns the same operation.
  ContentHandle<bool> InitializeAsync();
  bool isInitialized() const { return initDelivered_ && initSucceeded_; }
  // The catalogue (empty until initialised) and its keys in file order.
  const Catalogue& catalogue() const { return catalogue_; }
  std::vector<std::string> Keys() const;

  // A new instance of the package `reference` names, at world `position` and `rotation`, then under `parent`
  // (world pose kept) when one is given. Result(): the instance's root; nullptr on failure.
  ContentHandle<GameObject*> InstantiateAsync(const ContentReference& reference, Vector3 position = {},
                                              Quaternion rotation = {}, Transform* parent = nullptr);

  // One asset by reference (see "Assets by reference" above). T: AudioClip, or any other asset class.
  template <class T>
  ContentHandle<AssetRef<const T>> LoadAssetAsync(const ContentReference& reference) {
    static_assert(std::is_base_of_v<Asset, T>, "LoadAssetAsync<T>: T must be an asset type");
    auto op = std::make_shared<ContentOperation<AssetRef<const T>>>();
    StartAssetLoad(op, reference, [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; },
                   [raw = op.get()](const AssetRef<Asset>& asset) {
                     raw->result_ = std::dynamic_pointer_cast<const T>(asset);
                   });
    return op;
  }

  // Bytes still to fetch for the key and all its dependencies: the catalogue sizes of its remote packages not
  // in the cache folder (local packages count 0). 0 when everything is at hand. Failed (Result 0) for an invalid
  // or unknown key.
  ContentHandle<std::int64_t> GetDownloadSizeAsync(const ContentReference& reference);
  ContentHandle<std::int64_t> GetDownloadSizeAsync(std::string key) {
    return GetDownloadSizeAsync(ContentReference(std::move(key)));
  }
  // Fetches every remote package of the key's load order that is not cached yet into the cache folder (nothing
  // is parsed). PercentComplete() is the share of those bytes (by catalogue size; by count when all sizes are 0)
  // that have arrived. Succeeded when all are cached; Failed when any fetch fails (the packages that did arrive
  // stay cached, whole).
  ContentHandle<bool> DownloadDependenciesAsync(const ContentReference& reference);
  ContentHandle<bool> DownloadDependenciesAsync(std::string key) {
    return DownloadDependenciesAsync(ContentReference(std::move(key)));
  }

  // True only for the root of an instance this system made (and still tracks): the object is destroyed (as
  // Object::Destroy) and its package use ends. Anything else (nullptr, another object, a child of an instance, an
  // instance already released) is left alone and gives false. Safe inside OnDestroy.
  bool ReleaseInstance(GameObject* instance);
  // Ends what the handle holds: an instantiate handle releases its instance (as ReleaseInstance); an asset
  // handle drops its package use and its Result. A handle still pending is cancelled: it is marked Failed
  // ("released before it completed") at once and its callbacks never run. A null handle is ignored.
  void Release(const std::shared_ptr<ContentOperationBase>& handle);
  // Drops from memory every loaded package that no instance and no unreleased handle uses (directly or as a
  // dependency). Returns how many were dropped.
  int UnloadUnusedAssets();

  // For tests and diagnostics.
  bool IsPackageLoaded(std::string_view key) const { return loaded_.find(key) != loaded_.end(); }
  std::size_t LoadedPackageCount() const { return loaded_.size(); }
  std::size_t TrackedInstanceCount() const { return instances_.size(); }
  std::size_t FetchesInFlight() const { return fetches_.size(); }
  const ContentCache& cache() const { return cache_; }

 private:
  friend class ScriptedContentSystem;
  friend class ContentInstance;

  struct LoadedPackage;
  struct Job;
  struct Fetch;
  struct ScriptedPackage;
  struct InstanceRecord {
    Ref<GameObject> root;
    std::shared_ptr<const LoadedPackage> package;
  };
  using AssetMatch = bool (*)(const Asset&);
  using AssetStore = std::function<void(const AssetRef<Asset>&)>;

  void StartAssetLoad(const std::shared_ptr<ContentOperationBase>& op, const ContentReference& reference,
                      AssetMatch match, AssetStore store);
  Job& AddJob(const std::shared_ptr<ContentOperationBase>& op, ContentOperationKind kind, std::string key);
  void EnsureStarted();
  bool IsKnownKey(std::string_view key) const;
  void Pump();
  void Advance(Job& job);
  void AdvanceInitialization(Job& job);
  void AdvancePackageJob(Job& job);
  void AdvanceDownloadSize(Job& job);
  void AdvanceDownload(Job& job);
  // Loads the packages of `key`'s load order that are not in memory. True when all are; false while a fetch
  // runs (the job waits) or after a failure (the job is failed).
  bool EnsureLoaded(Job& job, const std::string& key);
  bool StartFetch(Job& job, const CatalogueEntry& entry);
  void OnFetched(const std::string& key, const platform::HttpResponse& response);
  void MarkReady(Job& job);
  void FailJob(Job& job, std::string reason);
  // Queues a ready job for delivery unless a script holds it.
  void Enqueue(Job& job);
  void Deliver();
  void Finish(Job& job);
  void FinishInstantiate(Job& job);
  void SweepDestroyedInstances();
  void ForgetInstance(const GameObject& root);
  Job* FindJob(ContentOperationId id);
  std::vector<const CatalogueEntry*> MissingRemotePackages(const std::string& key) const;
  platform::HttpClient* Http();

  World& world_;
  World::HookId hook_ = 0;
  ContentSettings settings_;
  std::unique_ptr<PackageBackend> backend_;
  std::shared_ptr<platform::HttpClient> ownClient_;
  std::shared_ptr<platform::HttpClient> client_;

  Catalogue catalogue_;
  std::filesystem::path localFolder_;
  ContentCache cache_;
  std::shared_ptr<ContentOperation<bool>> initOp_;
  bool started_ = false;
  bool initDelivered_ = false;
  bool initSucceeded_ = false;
  std::string initError_;

  std::uint64_t pumpSerial_ = 0;
  std::uint64_t nextReadySerial_ = 1;
  ContentOperationId nextId_ = 1;
  std::map<ContentOperationId, std::unique_ptr<Job>> jobs_;
  std::deque<ContentOperationId> deliveries_;
  std::map<std::string, std::shared_ptr<const LoadedPackage>, std::less<>> loaded_;
  std::map<std::string, std::unique_ptr<Fetch>, std::less<>> fetches_;
  std::map<int, InstanceRecord> instances_;  // by the root's instance id

  // Scripted mode (ScriptedContentSystem).
  bool holdAll_ = false;
  std::map<std::string, std::unique_ptr<ScriptedPackage>, std::less<>> scripted_;
};

}  // namespace engine
