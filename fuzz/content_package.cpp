// Content packages and scenes: the strict loader on any text, then everything that loads is built into a world
// (as a package and as a scene), run for a frame, copied live, and destroyed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/package.h"
#include "engine/content/scene_file.h"
#include "engine/engine.h"
#include "fuzz/fuzz_input.h"

namespace {

engine::World* world = nullptr;

void DestroyAll(const std::vector<engine::GameObject*>& roots) {
  for (engine::GameObject* root : roots) engine::Object::DestroyImmediate(root);
}

}  // namespace

void fuzz::SetUp() {
  world = new engine::World();  // lives for the run
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto package = engine::content::ParsePackage(fuzz::AsText(data, size), "fuzz.package.json", {}, &error);
  if (package == nullptr) {
    if (error.empty()) fuzz::Fail("a refused package without a message");
    return 0;
  }
  std::vector<engine::GameObject*> roots;
  engine::InstantiateParams params;
  params.roots = &roots;
  if (engine::GameObject* root = engine::content::InstantiatePackage(*package, params)) {
    if (engine::GameObject* copy = engine::Instantiate(root)) roots.push_back(copy);
  }
  const std::vector<engine::GameObject*> scene = engine::content::BuildScene(*package);
  for (const auto& prefab : package->prefabs) {
    if (engine::GameObject* built = engine::Instantiate(package->FindPrefab(prefab->id))) roots.push_back(built);
  }
  world->Step(1.0 / 60.0);
  DestroyAll(roots);
  DestroyAll(scene);
  world->Step(0.0);  // releases the destroyed objects
  return 0;
}
