/*
 * Turns a loaded package into objects of the current world, at once or through a builder
 * registered under a scene name. LoadSceneFile and RegisterSceneFile parse first and return false
 * on failure, before anything is built or registered. The on-demand form puts the parse off until
 * a look-up asks for it. Each path ends in BuildScene, and the registered closures keep the parsed
 * package alive through a shared_ptr.
 */
#include "engine/content/scene_file.h"

#include "engine/detail/world_state.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace engine::content {

std::vector<GameObject*> BuildScene(const LoadedPackage& scene) {
  std::vector<GameObject*> roots;
  if (scene.objects.roots.empty()) return roots;
  InstantiateParams params;
  params.appendCloneSuffix = false;
  params.roots = &roots;
  InstantiatePackage(scene, params);
  return roots;
}

bool LoadSceneFile(const std::filesystem::path& path, const AssetResolver& resolveDependencyAsset,
                   std::string* error) {
  if (World::Current() == nullptr) {
    if (error != nullptr) *error = path.string() + ": $: there is no world to build the scene into";
    return false;
  }
  std::shared_ptr<const LoadedPackage> scene = LoadPackageFile(path, resolveDependencyAsset, error);
  if (scene == nullptr) return false;
  BuildScene(*scene);
  return true;
}

bool RegisterSceneFile(std::string name, const std::filesystem::path& path,
                       const AssetResolver& resolveDependencyAsset, std::string* error) {
  std::shared_ptr<const LoadedPackage> scene = LoadPackageFile(path, resolveDependencyAsset, error);
  if (scene == nullptr) return false;
  // The lambda holds its own reference, so each load of the name builds from the same parsed
  // package without reading the file again.
  SceneManager::RegisterScene(std::move(name), [scene] { BuildScene(*scene); });
  return true;
}

void RegisterSceneFileOnDemand(std::string name, const std::filesystem::path& path,
                               AssetResolver resolveDependencyAsset,
                               std::function<void(const std::string& error)> onError) {
  struct Pending {
    std::filesystem::path path;
    AssetResolver resolve;
    std::function<void(const std::string&)> onError;
    std::shared_ptr<const LoadedPackage> scene;
    bool tried = false;
  };
  // Both closures must see one Pending: `opens` stores the package that `build` later reads, even
  // if the std::function holding either is copied.
  auto pending = std::make_shared<Pending>(Pending{path, std::move(resolveDependencyAsset), std::move(onError), {}, false});
  auto opens = [pending] {
    if (!pending->tried) {
      // Set before the load, so a failed file is neither parsed nor reported again at later
      // look-ups.
      pending->tried = true;
      std::string error;
      pending->scene = LoadPackageFile(pending->path, pending->resolve, &error);
      if (pending->scene == nullptr && pending->onError) pending->onError(error);
    }
    return pending->scene != nullptr;
  };
  auto build = [pending] {
    if (pending->scene != nullptr) BuildScene(*pending->scene);
  };
  engine::detail::RegisterSceneOnDemand(std::move(name), std::move(build), std::move(opens));
}

}  // namespace engine::content
