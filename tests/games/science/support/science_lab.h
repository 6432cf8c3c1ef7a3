#pragma once
// The science tests build each lab from its package in content/levels/science/: the package, its "Lab" object
// (found inactive too) and the lab's component T on it.
#include "engine/content/package.h"
#include "engine/game_object.h"
#include "gamekit/level/level_protocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class T>
struct ScienceLab {
  explicit ScienceLab(const std::string& packageName) {
    std::string error;
    package = engine::content::LoadPackageFile(
        std::string(KIDLEARN_CONTENT_DIR) + "/levels/science/" + packageName + ".package.json", {}, &error);
    EXPECT_NE(package, nullptr) << error;
    if (package != nullptr) engine::content::InstantiatePackage(*package);
    lab = engine::GameObject::FindIncludingInactive("Lab");
    if (lab != nullptr) game = lab->GetComponent<T>();
  }

  // Starts the lab as its level part does (active, InitLevel with a new record, StartGame), then steps `frames`.
  template <class TestWorld>
  void Begin(TestWorld& world, int frames) {
    ASSERT_NE(game, nullptr);
    lab->SetActive(true);
    game->InitLevel(std::make_shared<LevelAsset>());
    game->StartGame();
    world.Frames(frames);
  }

  std::shared_ptr<const engine::content::LoadedPackage> package;
  engine::GameObject* lab = nullptr;
  T* game = nullptr;
};
