#include "engine/content/scene_file.h"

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
  SceneManager::RegisterScene(std::move(name), [scene] { BuildScene(*scene); });
  return true;
}

}  // namespace engine::content
