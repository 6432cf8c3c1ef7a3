/*
 * Gives each tracing test a world of its own and drives it by hand. The constructor points the
 * process-wide state (data path, preferences, screen) at a private folder before it makes the
 * world and the camera; the destructor destroys the world first and resets that state afterwards.
 * Packages are parsed, kept in packages_ and instantiated, and a failure both fails the test and
 * returns nullptr. The pointer helpers turn a world point into pixels through the camera, inject a
 * touch on finger 0 and step a frame, so the game meets each touch in a separate step.
 */
#include "games/tracing/support/tracing_world.h"

#include "engine/application.h"
#include "engine/content/package.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/screen.h"
#include "gamekit/level/part_sequencer.h"

#include <gtest/gtest.h>

#include <unistd.h>

TracingWorld::TracingWorld() {
  // Needs a running test, since current_test_info() is null outside one. The process id keeps
  // parallel runs apart. A parameterised test has a slash in its name, so this can be a nested
  // path, which create_directories accepts.
  folder_ = std::filesystem::temp_directory_path() /
            ("kidlearn-tracing-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Application::SetPersistentDataPath(folder_.string());
  engine::PlayerPrefs::Reload();
  engine::Screen::SetResolution(1000, 1000);
  world = std::make_unique<engine::World>();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  camera = cam->AddComponent<engine::Camera>();
}

TracingWorld::~TracingWorld() {
  world.reset();
  engine::Screen::Reset();
  engine::PlayerPrefs::Reload();
  engine::Application::Reset();
  // The error_code overload does not throw, so a folder that cannot be removed does not end the
  // process from inside a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::shared_ptr<const engine::content::LoadedPackage> TracingWorld::Parse(std::string_view packageJson) {
  std::string error;
  auto package = engine::content::ParsePackage(packageJson, "test.package.json", {}, &error);
  EXPECT_NE(package, nullptr) << error;
  if (package != nullptr) packages_.push_back(package);
  return package;
}

engine::GameObject* TracingWorld::Build(std::string_view packageJson) {
  auto package = Parse(packageJson);
  if (package == nullptr) return nullptr;
  engine::InstantiateParams params;
  params.appendCloneSuffix = false;
  return engine::content::InstantiatePackage(*package, params);
}

engine::GameObject* TracingWorld::BuildLevelPart(const std::string& contentPath) {
  std::string error;
  auto package = engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/" + contentPath, {}, &error);
  EXPECT_NE(package, nullptr) << error;
  if (package == nullptr) return nullptr;
  packages_.push_back(package);
  engine::GameObject* root = engine::content::InstantiatePackage(*package);
  EXPECT_NE(root, nullptr) << log.Joined();
  if (root == nullptr) return nullptr;
  // The test is the part's owner: the package's own sequencer goes.
  engine::Object::DestroyImmediate(root->GetComponent<Levels>());
  engine::Transform* part = root->transform().Find("Part");
  EXPECT_NE(part, nullptr);
  return part != nullptr ? &part->gameObject() : nullptr;
}

void TracingWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
}

engine::Vector2 TracingWorld::Screen(engine::Vector3 at) const {
  const engine::Vector3 s = camera->WorldToScreenPoint(at);
  return {s.x, s.y};
}

void TracingWorld::Down(engine::Vector3 at) {
  engine::Input::InjectTouchDown(0, Screen(at));
  Frames();
}

void TracingWorld::Move(engine::Vector3 at) {
  engine::Input::InjectTouchMove(0, Screen(at));
  Frames();
}

void TracingWorld::Up() {
  engine::Input::InjectTouchUp(0);
  Frames();
}
