#pragma once
// The app's own scenes run through the driver as the app runs them, for the programs that draw its screens
// (tests/backend, bench/render_frame.cpp).
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/content_system.h"
#include "engine/content/scene_file.h"
#include "engine/driver/headless_host.h"
#include "engine/world.h"
#include "gamekit/level/level_controler.h"

namespace app_host {

// The current world's content system on the content folder's catalogue, and the scene files named (Start, Games:
// `scenes/start.scene.json`, ...) registered; `fail` hears what does not load.
inline void RegisterScenes(const std::filesystem::path& content, std::initializer_list<std::string_view> scenes,
                           const std::function<void(const std::string&)>& fail) {
  engine::ContentSettings settings;
  settings.catalogueFile = content / "catalogue.json";
  settings.localContentFolder = content;
  engine::World::Current()->GetService<engine::ContentSystem>().Configure(std::move(settings));
  const engine::content::AssetResolver noPackageAssets = [](std::string_view, std::string_view) {
    return engine::AssetRef<engine::Asset>();
  };
  for (std::string_view scene : scenes) {
    std::string file(scene);
    for (char& c : file) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    engine::content::RegisterSceneFileOnDemand(std::string(scene), content / "scenes" / (file + ".scene.json"),
                                               noPackageAssets, fail);
  }
}

// play-level as the app's direct start does it: the scene's level controller opens the package.
inline bool PlayLevel(const std::string& key, const std::string& levelName, std::string* error) {
  auto* controller = Game::Controller::LevelControler::Instance();
  if (controller == nullptr) {
    *error = "the scene has no level controller";
    return false;
  }
  controller->PlayLevel(key, levelName.empty() ? "0" : levelName);
  return true;
}

// A driver host on the Games scene with `content` and the generated pictures in `assetDir`, play-level opening a
// package as the app's direct start does; `fail` hears what does not load. The caller adds its own hooks.
inline engine::driver::HostSetup GamesSceneHost(const std::filesystem::path& content, const std::string& assetDir,
                                                std::function<void(const std::string&)> fail) {
  engine::driver::HostSetup setup;
  setup.defaultContentDir = content.string();
  setup.defaultAssetDir = assetDir;
  setup.playLevelScene = "Games";
  setup.registerScenes = [content, fail = std::move(fail)](const engine::driver::HostContext&) {
    RegisterScenes(content, {"Games"}, fail);
  };
  setup.playLevel = PlayLevel;
  return setup;
}

}  // namespace app_host
