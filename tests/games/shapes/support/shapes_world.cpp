#include "games/shapes/support/shapes_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/input.h"
#include "engine/screen.h"

ShapesWorld::ShapesWorld() {
  folder_ = std::filesystem::temp_directory_path() /
            ("kidlearn-shapes-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Application::SetPersistentDataPath(folder_.string());
  engine::Screen::SetResolution(1000, 1000);
  world = std::make_unique<engine::World>();
  engine::ContentSettings settings;
  settings.catalogueFile = std::filesystem::path(KIDLEARN_CONTENT_DIR) / "catalogue.json";
  world->GetService<engine::ContentSystem>().Configure(settings);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  sink = engine::GameObject::Create("Sequencer")->AddComponent<ResultSink>();
}

ShapesWorld::~ShapesWorld() {
  world.reset();
  engine::Input::Reset();
  engine::Screen::Reset();
  engine::Application::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

nlohmann::json ShapesWorld::PackageJson(const std::string& relativePath) {
  std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels" / relativePath);
  return nlohmann::json::parse(in);
}

engine::GameObject* ShapesWorld::StartPart(nlohmann::json package, const std::string& partObject,
                                           const std::string& levelName) {
  nlohmann::json& components = package["objects"][0]["components"];
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& c : components) {
    if (c["type"] != "Levels") kept.push_back(c);
  }
  components = kept;
  for (auto& child : package["objects"][0]["children"]) child["active"] = true;
  std::string error;
  auto parsed = engine::content::ParsePackage(package.dump(), "test.package.json", {}, &error);
  EXPECT_NE(parsed, nullptr) << error;
  if (parsed == nullptr) return nullptr;
  packages_.push_back(parsed);
  engine::GameObject* root = engine::content::InstantiatePackage(*parsed, {});
  engine::Transform* part = partObject.empty() ? &root->transform() : root->transform().Find(partObject);
  EXPECT_NE(part, nullptr) << partObject;
  if (part == nullptr) return nullptr;
  Frames();
  auto level = std::make_shared<LevelAsset>();
  level->levelName = levelName;
  part->gameObject().GetComponent<Game::Asset::PartialLevel>()->StartPartialGame(
      engine::Ref<Game::Controller::IassetReference>(sink), -1, level);
  return &part->gameObject();
}

void ShapesWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
}

void ShapesWorld::Down(engine::Vector3 at) {
  engine::Input::InjectTouchDown(0, Pixel(at));
  Frames();
}

void ShapesWorld::Move(engine::Vector3 at) {
  engine::Input::InjectTouchMove(0, Pixel(at));
  Frames();
}

void ShapesWorld::Up() {
  engine::Input::InjectTouchUp(0);
  Frames();
}

void ShapesWorld::Drag(engine::Vector3 from, engine::Vector3 to) {
  Down(from);
  for (int i = 1; i <= 4; ++i) Move(engine::Vector3::Lerp(from, to, i / 4.0f));
  Up();
}
