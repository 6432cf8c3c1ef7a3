#pragma once
// Scene files: the package format (engine/content/package.h) used for a whole scene. Every root of "objects" is
// built into the current world at its own pose, under its own name (no "(Clone)"), inside one CreationBatch:
// fields are set before any Awake; Awake / OnEnable run before the build returns, Start at the next frame.
// A scene's "prefabs" are templates its components may instantiate, as in a package.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/package.h"

namespace engine {
class GameObject;
}

namespace engine::content {

// Builds every root of a parsed scene into the current world; returns them in order (empty, logged, when there
// is no world; an empty scene builds nothing).
std::vector<GameObject*> BuildScene(const LoadedPackage& scene);

// Parses the file and builds it into the current world. false (and *error set) when there is no world or the
// file cannot be read or fails the checks: nothing is built then.
bool LoadSceneFile(const std::filesystem::path& path, const AssetResolver& resolveDependencyAsset,
                   std::string* error = nullptr);

// Parses the file now and registers it with SceneManager under `name`, so that SceneManager::LoadScene(name)
// builds it (in the current world, at the deferred load). false (and *error set, nothing registered) when the
// file fails. The parsed scene is kept by the registration.
bool RegisterSceneFile(std::string name, const std::filesystem::path& path,
                       const AssetResolver& resolveDependencyAsset, std::string* error = nullptr);

// Registers the file under `name` without reading it: it is parsed when the scene is first looked up
// (SceneManager::HasScene or LoadScene) and kept from then on. A file that fails is reported once through
// `onError` and the scene is unknown from then on, as if it had never been registered.
void RegisterSceneFileOnDemand(std::string name, const std::filesystem::path& path,
                               AssetResolver resolveDependencyAsset,
                               std::function<void(const std::string& error)> onError);

}  // namespace engine::content
