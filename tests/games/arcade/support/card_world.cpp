/*
 * Adjusts card game packages, starts their part and turns taps on UI elements into injected
 * touches that are processed frame by frame.
 */
#include "games/arcade/support/card_world.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

CardWorld::CardWorld() : GameTestWorld("cards", 1920, 1080) {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

nlohmann::json CardWorld::PackageJson(const std::string& name) {
  return GameTestWorld::PackageJson(std::filesystem::path("arcade") / (name + ".package.json"));
}

nlohmann::json CardWorld::WithFault(nlohmann::json package, const DesignerFault& fault) {
  // The fixed path leads to the second component of the first object's first child, so a package
  // laid out differently would have the wrong place changed.
  if (!fault.field.empty()) package["objects"][0]["children"][0]["components"][1]["fields"][fault.field] = fault.value;
  return package;
}

engine::GameObject* CardWorld::StartPart(nlohmann::json package, const std::string& levelName) {
  return GameTestWorld::StartPart(std::move(package), "Game", levelName);
}
void CardWorld::Tap(const engine::GameObject& element) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&element.transform());
  ASSERT_NE(rect, nullptr) << element.Path();
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal, so their average is the centre; it is injected as a screen
  // position without conversion.
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::Input::InjectTouchDown(0, centre);
  Frames();
  engine::Input::InjectTouchUp(0);
  Frames();
}
