#pragma once
// The science tests build each lab from its package in content/levels/science/: the package, its "Lab" object
// (found inactive too) and the lab's component T on it.
#include "engine/content/package.h"
#include "engine/game_object.h"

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

  std::shared_ptr<const engine::content::LoadedPackage> package;
  engine::GameObject* lab = nullptr;
  T* game = nullptr;
};
