#pragma once
// The seam between the content system and the package loader: how package text becomes a loaded package and a
// loaded package becomes objects. The system uses MakeDefaultPackageBackend() (the engine's package loader,
// engine/content/package.h); tests may plug in their own (a counting wrapper, a fake) with
// ContentSystem::SetPackageBackend.
//
// Contract for implementations: called on the main thread from the content system's platform-pump hook; never
// throw for bad content (return nullptr with `error` set); the system still catches anything thrown and counts it
// as a failed load.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;

// Where a new instance goes: world position and rotation, then (when parent is set) under parent with its world
// pose kept.
struct PackagePlacement {
  Vector3 position;
  Quaternion rotation;  // identity
  Transform* parent = nullptr;
};

// Finds an asset of an already loaded package by package key and asset name; nullptr when there is none.
using PackageAssetLookup = std::function<AssetRef<Asset>(std::string_view packageKey, std::string_view assetName)>;

class ContentPackage {
 public:
  virtual ~ContentPackage() = default;
  // The keys of the packages this one takes assets from, as the package lists them.
  virtual std::vector<std::string> DependencyKeys() const = 0;
  // Every asset of the package's own table.
  virtual std::vector<AssetRef<Asset>> Assets() const = 0;
  // A new instance of the package's object tree in the current world, or nullptr (with `error` set) when it
  // cannot be built.
  virtual GameObject* Instantiate(const PackagePlacement& placement, std::string* error) const = 0;
};

class PackageBackend {
 public:
  virtual ~PackageBackend() = default;
  // The package in `text` (from `fileName`, for error messages), its references to other packages' assets
  // resolved through `lookup`; nullptr with `error` set when the text is not a valid package.
  virtual std::shared_ptr<const ContentPackage> Parse(std::string_view text, const std::string& fileName,
                                                      const PackageAssetLookup& lookup, std::string* error) = 0;
};

// The engine's own package loader behind this seam.
std::unique_ptr<PackageBackend> MakeDefaultPackageBackend();

}  // namespace engine
