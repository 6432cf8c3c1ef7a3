#include "games/arcade/support/card_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "gamekit/level/partial_level.h"

CardWorld::CardWorld() {
  folder_ = std::filesystem::temp_directory_path() /
            ("kidlearn-cards-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Application::SetPersistentDataPath(folder_.string());
  engine::Screen::SetResolution(1920, 1080);
  world = std::make_unique<engine::World>();
  engine::ContentSettings settings;
  settings.catalogueFile = std::filesystem::path(KIDLEARN_CONTENT_DIR) / "catalogue.json";
  world->GetService<engine::ContentSystem>().Configure(settings);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  sink = engine::GameObject::Create("Sequencer")->AddComponent<CardResultSink>();
}

CardWorld::~CardWorld() {
  world.reset();
  engine::Input::Reset();
  engine::Screen::Reset();
  engine::Application::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

nlohmann::json CardWorld::PackageJson(const std::string& name) {
  std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels" / "arcade" / (name + ".package.json"));
  return nlohmann::json::parse(in);
}

nlohmann::json CardWorld::WithFault(nlohmann::json package, const DesignerFault& fault) {
  if (!fault.field.empty()) package["objects"][0]["children"][0]["components"][1]["fields"][fault.field] = fault.value;
  return package;
}

engine::GameObject* CardWorld::StartPart(nlohmann::json package, const std::string& levelName) {
  nlohmann::json& root = package["objects"][0];
  root["components"] = nlohmann::json::array();
  for (auto& child : root["children"]) child["active"] = true;
  std::string error;
  auto parsed = engine::content::ParsePackage(package.dump(), "test.package.json", {}, &error);
  EXPECT_NE(parsed, nullptr) << error;
  if (parsed == nullptr) return nullptr;
  packages_.push_back(parsed);
  engine::GameObject* built = engine::content::InstantiatePackage(*parsed, {});
  engine::Transform* part = built->transform().Find("Game");
  EXPECT_NE(part, nullptr);
  if (part == nullptr) return nullptr;
  Frames();
  auto level = std::make_shared<LevelAsset>();
  level->levelName = levelName;
  part->gameObject().GetComponent<Game::Asset::PartialLevel>()->StartPartialGame(
      engine::Ref<Game::Controller::IassetReference>(sink), -1, level);
  return &part->gameObject();
}

void CardWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
}

void CardWorld::Tap(const engine::GameObject& element) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&element.transform());
  ASSERT_NE(rect, nullptr) << element.Path();
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::Input::InjectTouchDown(0, centre);
  Frames();
  engine::Input::InjectTouchUp(0);
  Frames();
}
