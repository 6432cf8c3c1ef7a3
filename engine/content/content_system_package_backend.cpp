// The engine's package loader (engine/content/package.h) behind the content system's seam.
#include <utility>

#include "engine/content/content_system_backend.h"
#include "engine/content/package.h"
#include "engine/instantiate.h"

namespace engine {
namespace {

// Shares ownership of the parsed package, so its assets and templates stay alive at least as long
// as this wrapper.
class LoaderPackage final : public ContentPackage {
 public:
  explicit LoaderPackage(std::shared_ptr<const content::LoadedPackage> package) : package_(std::move(package)) {}

  std::vector<std::string> DependencyKeys() const override { return package_->dependencies; }
  // The result holds shared handles in table order, without the table's names.
  std::vector<AssetRef<Asset>> Assets() const override {
    std::vector<AssetRef<Asset>> assets;
    assets.reserve(package_->assets.size());
    for (const auto& [name, asset] : package_->assets) assets.push_back(asset);
    return assets;
  }
  GameObject* Instantiate(const PackagePlacement& placement, std::string* error) const override {
    InstantiateParams params;
    // A placement always carries a pose, so both optionals get set and replace the root's own
    // position and rotation, even with the default placement.
    params.position = placement.position;
    params.rotation = placement.rotation;
    params.parent = placement.parent;
    params.worldPositionStays = true;
    GameObject* root = content::InstantiatePackage(*package_, params);
    // The loader reports build failures to the log and returns only null, so the caller gets this
    // general reason.
    if (root == nullptr && error != nullptr) *error = "its objects could not be built (see the log)";
    return root;
  }

 private:
  std::shared_ptr<const content::LoadedPackage> package_;
};

class LoaderBackend final : public PackageBackend {
 public:
  std::shared_ptr<const ContentPackage> Parse(std::string_view text, const std::string& fileName,
                                              const PackageAssetLookup& lookup, std::string* error) override {
    std::shared_ptr<const content::LoadedPackage> package = content::ParsePackage(text, fileName, lookup, error);
    // ParsePackage has already filled error, when one was given, so a null result is passed on as
    // it is.
    if (!package) return nullptr;
    return std::make_shared<LoaderPackage>(std::move(package));
  }
};

}  // namespace

std::unique_ptr<PackageBackend> MakeDefaultPackageBackend() { return std::make_unique<LoaderBackend>(); }

}  // namespace engine
