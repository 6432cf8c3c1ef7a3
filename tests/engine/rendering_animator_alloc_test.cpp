// The animator frame path allocates nothing in steady state: this program counts every operator new while the
// frame clock advances busy animators (transitions, events with an int argument, position / rotation / sprite /
// colour tracks on children).

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/frame_clock.h"
#include "engine/rendering/sprite_renderer.h"

#include "support/counting_new.h"

namespace {

// Sums the int arguments of the Step events on the hero, so the test can tell afterwards that
// events really fired.
class Feet : public engine::Behaviour {
  ENGINE_COMPONENT(Feet, engine::Behaviour)

 public:
  int steps = 0;
  // Events find Step under this registered name, which must match the function named in kBusy.
  static void Describe(engine::TypeBuilder<Feet>& t) { t.Method("Step", &Feet::Step); }

 private:
  void Step(int foot) { steps += foot; }
};

// Walk leaves after two cycles of 0.4 s and Rest after one of 0.3 s, so a full round takes about
// 1.1 s, or 22 ticks of 0.05 s, and keeps both transitions coming back.
const char* const kBusy = R"({"name": "busy",
  "parameters": [{"name": "Go", "type": "trigger"}],
  "states": [
    {"name": "Walk", "clips": [{"name": "walk", "length": 0.4}],
     "events": [{"time": 0.1, "function": "Step", "int": 1}, {"time": 0.3, "function": "Step", "int": 2}],
     "tracks": [{"target": "Body/Arm", "property": "position",
                 "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.4, "value": [1, 2]}]},
                {"target": "Body/Arm", "property": "rotationZ",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 90}]},
                {"target": "Body", "property": "sprite",
                 "keys": [{"time": 0, "value": "a"}, {"time": 0.2, "value": "b"}]},
                {"target": "Body", "property": "color",
                 "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.4, "value": [1, 0, 0]}]}],
     "transitions": [{"to": "Rest", "exitTime": 2}]},
    {"name": "Rest", "clips": [{"name": "rest", "length": 0.3}],
     "transitions": [{"to": "Walk", "exitTime": 1}]}]})";

TEST(AnimatorAllocation, TheFramePathAllocatesNothingInSteadyState) {
  engine::World world;
  const nlohmann::json json = nlohmann::json::parse(kBusy);
  const std::string file = "busy.json";
  auto controller = std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, file)));
  auto a = std::make_shared<engine::Sprite>();
  a->name = "a";
  auto b = std::make_shared<engine::Sprite>();
  b->name = "b";

  std::vector<Feet*> feet;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform().SetParent(&hero->transform());
    // The names Body and Arm must match the track paths "Body" and "Body/Arm" below the animator's
    // object.
    engine::GameObject::Create("Arm")->transform().SetParent(&body->transform());
    body->AddComponent<engine::SpriteRenderer>();
    feet.push_back(hero->AddComponent<Feet>());
    auto* animator = hero->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // The sprite track's keys name "a" and "b", which are looked up in this list.
    animator->SetSprites({a, b});
  }
  engine::FrameClock& clock = world.GetService<engine::FrameClock>();
  // 50 ticks are 2.5 s, more than two rounds of Walk and Rest, so allocations made on first use
  // stay out of the count.
  for (int i = 0; i < 50; ++i) clock.Tick(0.05f, 0.05f);  // warm up: every path has run once

  const long before = allocations.load();
  for (int i = 0; i < 200; ++i) clock.Tick(0.05f, 0.05f);
  // The difference is taken before the checks below, so what they allocate is not counted.
  const long during = allocations.load() - before;

  EXPECT_EQ(during, 0);
  // Each visit to Walk adds about (1 + 2) * 2 = 6. The 250 ticks hold some eleven rounds, which
  // gives roughly 66.
  EXPECT_GT(feet[0]->steps, 50) << "the events did run";
}

}  // namespace
