// Memorize_HandHelper_OnHandler, the idle-hint hand: the tap and drag cycles and their timings, which entries the
// draw may pick, restarts in the middle of a demonstration, the disabled state, empty lists and missing data, and
// loading its designer fields from a package. The world runs at 60 frames per second; Random is seeded.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/hints/memorize_hand_helper.h"

namespace {

using engine::Vector3;
using Hint = Memorize_HandHelper_OnHandler;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = 2 * kFrame;  // a wait ends in the first frame at or after its time

engine::AnimatorControllerRef TapController(int clips) {
  nlohmann::json state = {{"name", "Tap"}, {"clips", nlohmann::json::array()}};
  for (int i = 0; i < clips; ++i) state["clips"].push_back({{"name", "tap" + std::to_string(i)}, {"length", 1}});
  const nlohmann::json json = {{"name", "hand"}, {"defaultState", "Tap"}, {"states", {state}}};
  return std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, "hand.controller.json")));
}

// One appearance of the hand: when it showed, where, with which picture, and when it was hidden again.
struct Showing {
  double shown = 0;
  double hidden = -1;
  Vector3 where;
  const engine::Sprite* sprite = nullptr;
};

class IdleHandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::ClearScript();
    engine::Random::InitState(77);
    hintObject = world.CreateGameObject("Hint");
    hint = hintObject->AddComponent<Hint>();
    handObject = world.CreateGameObject("Hand");
    handObject->transform().SetParent(&hintObject->transform());
    renderer = handObject->AddComponent<engine::SpriteRenderer>();
    animator = handObject->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(TapController(1));
    hint->DragUp = up;
    hint->DragDown = down;
    handObject->SetActive(false);
  }
  void TearDown() override { engine::Random::ClearScript(); }

  engine::Transform* Point(const std::string& name, Vector3 position) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    return &go->transform();
  }
  void UseTaps(int count) {
    hint->scriptType = Hint::ScriptType::Tap;
    hint->tapTruePositions.clear();
    for (int i = 0; i < count; ++i) {
      targets.push_back(Point("T" + std::to_string(i), {static_cast<float>(i), 1, 0}));
      hint->tapTruePositions.push_back({targets.back(), false});
    }
  }
  // Runs until `until` (seconds since the test began), recording every appearance and each frame's state.
  void RunUntil(double until) {
    while (now + kFrame / 2 < until) {
      world.Step(kFrame);
      now += kFrame;
      const bool active = handObject->activeSelf();
      if (active && !wasActive) {
        shows.push_back({now, -1, handObject->transform().position(), renderer->sprite().get()});
      }
      if (!active && wasActive && !shows.empty()) shows.back().hidden = now;
      if (active && observe) observe();
      wasActive = active;
    }
  }
  // The target index each appearance stood on.
  std::set<int> TargetsShown() const {
    std::set<int> seen;
    for (const Showing& s : shows) {
      for (std::size_t i = 0; i < targets.size(); ++i) {
        if (s.where == targets[i]->position()) seen.insert(static_cast<int>(i));
      }
    }
    return seen;
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* hintObject = nullptr;
  engine::GameObject* handObject = nullptr;
  Hint* hint = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  engine::Animator* animator = nullptr;
  std::shared_ptr<const engine::Sprite> up = std::make_shared<engine::Sprite>();
  std::shared_ptr<const engine::Sprite> down = std::make_shared<engine::Sprite>();
  std::vector<engine::Transform*> targets;
  std::vector<Showing> shows;
  std::function<void()> observe;  // called every frame in which the hand is shown
  double now = 0;
  bool wasActive = false;
};

// A tap: 7 s of idle wait, the hand on the target with its animator running for 3 s (one clip), hidden, and a
// new 7 s wait.
TEST_F(IdleHandTest, TapShowsAfterTheIdleWaitForThreeSecondsPerClip) {
  UseTaps(1);
  hint->RestartHandTouch(7);
  EXPECT_FALSE(handObject->activeSelf());
  observe = [this] { EXPECT_TRUE(animator->enabled()); };
  RunUntil(31);
  ASSERT_EQ(shows.size(), 3u);
  for (std::size_t i = 0; i < shows.size(); ++i) {
    SCOPED_TRACE("appearance " + std::to_string(i));
    EXPECT_NEAR(shows[i].shown, 7.0 + 10.0 * static_cast<double>(i), kSlack * static_cast<double>(i + 1));
    EXPECT_NEAR(shows[i].hidden - shows[i].shown, 3.0, kSlack);
    EXPECT_EQ(shows[i].where, targets[0]->position());
  }

  shows.clear();
  animator->SetRuntimeAnimatorController(TapController(2));
  hint->RestartHandTouch(7);
  const double restarted = now;
  RunUntil(now + 15);
  ASSERT_FALSE(shows.empty());
  EXPECT_NEAR(shows[0].shown - restarted, 7.0, kSlack);
  EXPECT_NEAR(shows[0].hidden - shows[0].shown, 6.0, kSlack) << "two clips: 6 seconds";
}

// The draw is from [0, count - 1): one or two entries always show the first, more never show the last.
TEST_F(IdleHandTest, TheLastTargetIsNeverDrawnWhenThereAreMoreThanTwo) {
  const std::vector<std::pair<int, std::set<int>>> cases = {{1, {0}}, {2, {0}}, {3, {0, 1}}, {4, {0, 1, 2}}};
  for (const auto& [count, expected] : cases) {
    SCOPED_TRACE(std::to_string(count) + " tap targets");
    for (engine::Transform* t : targets) engine::Object::DestroyImmediate(&t->gameObject());
    targets.clear();
    shows.clear();
    UseTaps(count);
    hint->RestartHandTouch(7);
    RunUntil(now + 300);
    EXPECT_GE(shows.size(), 25u);
    EXPECT_EQ(TargetsShown(), expected);
  }
}

class IdleDragTest : public IdleHandTest {
 protected:
  void SetUp() override {
    IdleHandTest::SetUp();
    from = Point("From", {0, 0, 2});
    to = Point("To", {4, 0, 0});
    hint->scriptType = Hint::ScriptType::Drag;
    hint->dragTruePositions = {{from, to, false}};
  }
  engine::Transform* from = nullptr;
  engine::Transform* to = nullptr;
};

// Press at `from` (DragUp 0.5 s, DragDown 0.3 s), glide with z 0 until within a squared distance of 0.1 of `to`,
// DragUp for 1 s, hidden; the next demonstration 7 s later.
TEST_F(IdleDragTest, DragPressesGlidesRestsAndWaitsAgain) {
  struct Frame {
    double at;
    const engine::Sprite* sprite;
    Vector3 where;
  };
  std::vector<Frame> frames;
  observe = [&] {
    frames.push_back({now, renderer->sprite().get(), handObject->transform().position()});
    EXPECT_FALSE(animator->enabled());
  };
  hint->RestartHandTouch(7);
  RunUntil(30);
  ASSERT_GE(shows.size(), 2u);
  EXPECT_NEAR(shows[0].shown, 7.0, kSlack);
  EXPECT_EQ(shows[0].where, Vector3(0, 0, 2));
  EXPECT_EQ(shows[0].sprite, up.get());

  double pressed = -1, glideStart = -1, released = -1;
  for (const Frame& f : frames) {
    if (f.at > shows[0].hidden) break;
    if (pressed < 0 && f.sprite == down.get()) pressed = f.at;
    if (glideStart < 0 && f.where.x > 0) glideStart = f.at;
    if (glideStart >= 0) {
      EXPECT_EQ(f.where.z, 0.0f) << "at " << f.at;
    }
    if (pressed >= 0 && released < 0 && f.sprite == up.get()) {
      released = f.at;
      EXPECT_LE(engine::Vector2::SqrDistance(engine::Vector2(f.where), {4, 0}), 0.1f);
    }
  }
  EXPECT_NEAR(pressed, 7.5, kSlack);
  EXPECT_NEAR(glideStart, 7.8, kSlack);
  ASSERT_GT(released, glideStart);
  EXPECT_NEAR(shows[0].hidden - released, 1.0, kSlack);
  EXPECT_NEAR(shows[1].shown - shows[0].hidden, 7.0, kSlack);
}

// A touch (the game's RestartHandTouch(7)) at any moment of a drag demonstration hides the hand at once, and the
// next demonstration comes 7 s after the touch.
TEST_F(IdleDragTest, RestartDuringTheDemonstrationHidesAndWaitsSevenSeconds) {
  const std::vector<std::pair<const char*, double>> moments = {
      {"while pressing", 7.6}, {"while gliding", 8.5}, {"while resting at the end", 10.9}};
  for (const auto& [name, at] : moments) {
    SCOPED_TRACE(name);
    hint->RestartHandTouch(7);
    const double begun = now;
    RunUntil(begun + at);
    ASSERT_TRUE(handObject->activeSelf());
    hint->RestartHandTouch(7);
    EXPECT_FALSE(handObject->activeSelf()) << "hidden at once";
    const double touched = now;
    shows.clear();
    RunUntil(touched + 7.5);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NEAR(shows[0].shown - touched, 7.0, kSlack);
    EXPECT_EQ(shows[0].where, from->position());
  }
}

TEST_F(IdleDragTest, RestartWhileDisabledDoesNothing) {
  hint->RestartHandTouch(7);
  RunUntil(7.6);
  ASSERT_TRUE(handObject->activeSelf());
  hint->DisableHandHelper();
  EXPECT_FALSE(handObject->activeSelf());
  EXPECT_FALSE(hint->HandIsEnable);

  handObject->SetActive(true);  // shown by someone else: a disabled helper leaves it alone
  hint->RestartHandTouch(7);
  EXPECT_TRUE(handObject->activeSelf());
  handObject->SetActive(false);
  wasActive = false;
  shows.clear();
  hint->RestartHandTouch(7);
  RunUntil(now + 30);
  EXPECT_TRUE(shows.empty());

  hint->EnableHandHelper();
  RunUntil(now + 30);
  EXPECT_TRUE(shows.empty()) << "EnableHandHelper alone starts nothing";

  hint->RestartHandTouch(7);
  const double restarted = now;
  RunUntil(now + 8);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NEAR(shows[0].shown - restarted, 7.0, kSlack);
}

// A demonstration with nothing to show is skipped and the wait starts again, so a list filled later is used at
// the next turn; the problem is logged once.
TEST_F(IdleHandTest, AnEmptyListSkipsTheDemonstrationAndWaitsAgain) {
  for (const Hint::ScriptType mode : {Hint::ScriptType::Tap, Hint::ScriptType::Drag}) {
    SCOPED_TRACE(mode == Hint::ScriptType::Tap ? "tap" : "drag");
    log.Clear();
    shows.clear();
    hint->scriptType = mode;
    hint->tapTruePositions.clear();
    hint->dragTruePositions.clear();
    hint->RestartHandTouch(7);
    const double begun = now;
    RunUntil(begun + 30);
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(log.Count("the demonstration is skipped"), 1) << log.Joined();

    engine::Transform* a = Point("A", {1, 1, 0});
    engine::Transform* b = Point("B", {3, 1, 0});
    hint->tapTruePositions = {{a, false}};
    hint->dragTruePositions = {{a, b, false}};
    RunUntil(begun + 36);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NEAR(shows[0].shown - begun, 35.0, 5 * kSlack) << "the fifth turn of the 7 s wait";
    EXPECT_EQ(shows[0].where, Vector3(1, 1, 0));
    hint->DisableHandHelper();
    hint->EnableHandHelper();
    wasActive = false;
  }
}

TEST_F(IdleDragTest, APairThatLosesAnEndIsSkippedFromThenOn) {
  hint->RestartHandTouch(7);
  RunUntil(8.5);
  ASSERT_TRUE(handObject->activeSelf());
  engine::Object::DestroyImmediate(&to->gameObject());
  RunUntil(8.5 + 2 * kFrame);
  EXPECT_FALSE(handObject->activeSelf());
  shows.clear();
  RunUntil(40);
  EXPECT_TRUE(shows.empty());
  EXPECT_EQ(log.Count("from or to is missing"), 1) << log.Joined();
}

TEST_F(IdleHandTest, WithoutAHandNothingIsShownAndItIsLoggedOnce) {
  engine::Object::DestroyImmediate(handObject);
  handObject = world.CreateGameObject("Elsewhere");  // not a child: the recorder watches something harmless
  renderer = handObject->AddComponent<engine::SpriteRenderer>();
  handObject->SetActive(false);
  UseTaps(1);
  hint->RestartHandTouch(7);
  RunUntil(40);
  EXPECT_TRUE(shows.empty());
  EXPECT_EQ(log.Count("the hand (the first child) is missing"), 1) << log.Joined();
}

TEST_F(IdleHandTest, RemoveTruePosRemovesTheFirstMatchOnly) {
  engine::Transform* a = Point("A", {0, 0, 0});
  engine::Transform* b = Point("B", {1, 0, 0});
  hint->tapTruePositions = {{a, false}, {b, false}, {a, true}};
  hint->RemoveTruePos(nullptr);
  hint->RemoveTruePos(&hintObject->transform());
  ASSERT_EQ(hint->tapTruePositions.size(), 3u);
  ASSERT_TRUE(engine::CallMethod(*hint, "RemoveTruePos", engine::Ref<engine::Object>(a)));
  ASSERT_EQ(hint->tapTruePositions.size(), 2u);
  EXPECT_EQ(hint->tapTruePositions[0].pos.Get(), b);
  EXPECT_EQ(hint->tapTruePositions[1].pos.Get(), a);
  EXPECT_TRUE(hint->tapTruePositions[1].isOnIt);
}

// The designer fields load from a package (mode by name, records with references, sprites), and the entry
// points work by name.
TEST(IdleHandPackageTest, LoadsFromAPackageAndRunsByName) {
  engine::LogCapture log;
  engine::World world;
  engine::Random::InitState(5);
  const char* const kPackage = R"({"format": 1,
    "assets": [{"kind": "sprite", "name": "up", "width": 8, "height": 8},
               {"kind": "sprite", "name": "down", "width": 8, "height": 8}],
    "objects": [{"name": "Board", "children": [
      {"name": "Hint", "components": [{"type": "Memorize_HandHelper_OnHandler", "fields": {
         "scriptType": "Drag", "HandIsEnable": true,
         "DragUp": {"asset": "up"}, "DragDown": {"asset": "down"},
         "tapTruePositions": [{"pos": {"ref": "/Board/Piece"}, "isOnIt": false}],
         "dragTruePositions": [{"from": {"ref": "/Board/Piece"}, "to": {"ref": "/Board/Slot"}}]}}],
       "children": [{"name": "Hand", "active": false, "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Piece", "transform": {"position": [2, 3]}},
      {"name": "Slot", "transform": {"position": [-2, 3]}}]}]})";
  std::string error;
  auto package = engine::content::ParsePackage(kPackage, "hint.package.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  engine::GameObject* board = engine::content::InstantiatePackage(*package);
  ASSERT_NE(board, nullptr);
  engine::GameObject* hintObject = board->transform().Find("Hint") != nullptr
                                       ? &board->transform().Find("Hint")->gameObject()
                                       : nullptr;
  ASSERT_NE(hintObject, nullptr);
  auto* hint = hintObject->GetComponent<Hint>();
  ASSERT_NE(hint, nullptr);
  ASSERT_EQ(hint->dragTruePositions.size(), 1u);
  EXPECT_EQ(hint->dragTruePositions[0].to->gameObject().name(), "Slot");
  EXPECT_EQ(hint->scriptType, Hint::ScriptType::Drag);

  ASSERT_TRUE(engine::CallMethod(*hint, "RestartHandTouch", 7));
  engine::GameObject& hand = hintObject->transform().GetChild(0)->gameObject();
  world.StepFrames(7 * 60 + 2, kFrame);
  ASSERT_TRUE(hand.activeSelf());
  EXPECT_EQ(hand.transform().position(), Vector3(2, 3, 0));
  EXPECT_EQ(hand.GetComponent<engine::SpriteRenderer>()->sprite(), package->FindAsset("up"));
  ASSERT_TRUE(engine::CallMethod(*hint, "DisableHandHelper"));
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_FALSE(hint->HandIsEnable);
}

}  // namespace
