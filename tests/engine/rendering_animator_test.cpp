// The Animator component: when it advances, state info, exit times, events by name, property tracks on children,
// ForceState, enable / activation rules, destroyed targets and missing controllers. Frames are 0.25 s.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/rendering/animated_targets.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"

namespace {

using engine::Animator;
using engine::Vector2;
using engine::Vector3;

// Parses the text and builds a controller from it. nlohmann's parse throws on malformed JSON, so a
// broken literal fails the test during set-up.
engine::AnimatorControllerRef Controller(const char* text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  const std::string file = "hero.controller.json";
  return std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, file)));
}

// Idle (1 s loop) moves Body/Arm and fires Step(3) and Ping at half a cycle; Jump (0.5 s once) goes on to Land at
// its end; Land (two clips, 2 s) shows the "landed" sprite on Body, tints it, sizes and switches its collider.
const char* const kHero = R"({
  "name": "hero",
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Moving", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clips": [{"name": "idle", "length": 1}],
     "events": [{"time": 0.5, "function": "Step", "int": 3}, {"time": 0.5, "function": "Ping"}],
     "tracks": [{"target": "Body/Arm", "property": "position",
                 "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
                {"target": "Body/Arm", "property": "rotationZ",
                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 80}]}],
     "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "set"}]}]},
    {"name": "Jump", "loop": false, "clips": [{"name": "jump", "length": 0.5}],
     "events": [{"time": 0.25, "function": "Missing"}],
     "transitions": [{"to": "Land", "exitTime": 1}]},
    {"name": "Land", "clips": [{"name": "land", "length": 2}, {"name": "dust", "length": 1}],
     "tracks": [{"target": "Body", "property": "sprite", "keys": [{"time": 0, "value": "landed"}]},
                {"target": "Body", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}]},
                {"target": "Body", "property": "colliderSize", "keys": [{"time": 0, "value": [3, 2]}]},
                {"target": "Body", "property": "colliderEnabled", "keys": [{"time": 0, "value": false}]},
                {"target": "", "property": "scale", "keys": [{"time": 0, "value": [2, 2]}]}]}]
})";

// Receives the events by name and records them.
class Receiver : public engine::Behaviour {
  ENGINE_COMPONENT(Receiver, engine::Behaviour)

 public:
  std::vector<std::string> calls;
  std::vector<std::string>* journal = &calls;  // where the calls go (a test may outlive the receiver)
  // When set, the receiver's own object is destroyed from inside the event call, while the
  // animator is still advancing.
  bool destroyOnPing = false;
  static void Describe(engine::TypeBuilder<Receiver>& t) {
    // Registers the private handlers under the names used by kHero's events. "Missing" is left
    // out, so Jump's event finds no handler.
    t.Method("Step", &Receiver::Step);
    t.Method("Ping", &Receiver::Ping);
  }

 private:
  void Step(int foot) {
    // The frame number lets a test check when an event fired as well as that it did.
    journal->push_back("step " + std::to_string(foot) + " @" + std::to_string(engine::Time::frameCount()));
  }
  void Ping() {
    journal->push_back("ping");
    // This must stay the last step: the object and this receiver are gone afterwards, so no member
    // may be touched.
    if (destroyOnPing) engine::Object::DestroyImmediate(&gameObject());
  }
};

// A second receiver whose Step takes a float: it gets the event's int converted.
class FloatReceiver : public engine::Behaviour {
  ENGINE_COMPONENT(FloatReceiver, engine::Behaviour)

 public:
  std::vector<float> steps;
  static void Describe(engine::TypeBuilder<FloatReceiver>& t) { t.Method("Step", &FloatReceiver::Step); }

 private:
  void Step(float value) { steps.push_back(value); }
};

// Stands in for a 2D collider.
class FakeCollider : public engine::Behaviour, public engine::IAnimatedCollider {
  ENGINE_COMPONENT(FakeCollider, engine::Behaviour)

 public:
  // Starts enabled and 1 x 1, unlike the false and (3, 2) in Land's tracks, so a track that was
  // not applied shows.
  bool colliderEnabled = true;
  Vector2 size{1, 1};
  void SetAnimatedEnabled(bool value) override { colliderEnabled = value; }
  void SetAnimatedSize(Vector2 value) override { size = value; }
};

// Reads the animator's state in its Update every frame and sets the trigger in frame 2.
class Probe : public engine::Behaviour {
  ENGINE_COMPONENT(Probe, engine::Behaviour)

 public:
  Animator* animator = nullptr;
  std::vector<std::string> seen;

 protected:
  void Update() override {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    seen.push_back(info.state != nullptr ? info.state->name : "none");
    // The state is sampled before the trigger is set, so frame 2 still records Idle.
    if (engine::Time::frameCount() == 2) animator->SetTrigger("Jump");
  }
};

// Builds Hero, Body and Arm as a chain whose names match the track paths in kHero, with the
// receiver and the animator on Hero and the renderer and collider on Body. The raw pointers own
// nothing, so a test that destroys an object must not use its pointers afterwards. As world is
// declared after log, it is destroyed first and log can still record its teardown.
class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    hero = engine::GameObject::Create("Hero");
    body = engine::GameObject::Create("Body");
    body->transform().SetParent(&hero->transform());
    arm = engine::GameObject::Create("Arm");
    arm->transform().SetParent(&body->transform());
    bodyRenderer = body->AddComponent<engine::SpriteRenderer>();
    collider = body->AddComponent<FakeCollider>();
    receiver = hero->AddComponent<Receiver>();
    animator = hero->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Controller(kHero));
    landed = std::make_shared<engine::Sprite>();
    landed->name = "landed";
    auto other = std::make_shared<engine::Sprite>();
    other->name = "other";
    // landed comes second, so picking the right sprite shows a lookup by name and not simply the
    // first entry.
    animator->SetSprites({other, landed});
  }
  void Frames(int n) { world.StepFrames(n, 0.25); }
  std::string State() const {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.state != nullptr ? info.state->name : "none";
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* hero = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* arm = nullptr;
  engine::SpriteRenderer* bodyRenderer = nullptr;
  FakeCollider* collider = nullptr;
  Receiver* receiver = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<engine::Sprite> landed;
};

TEST_F(AnimatorTest, ATriggerSetInUpdateShowsInTheNextFrame) {
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
  probe->animator = animator;
  Frames(3);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"Idle", "Idle", "Jump"}));
  EXPECT_FALSE(animator->GetBool("Jump")) << "the transition used the trigger up";
}

TEST_F(AnimatorTest, ExitTimeLeadsOnAndStateInfoReportsTheNewState) {
  animator->SetTrigger("Jump");
  Frames(1);
  ASSERT_EQ(State(), "Jump");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  Frames(1);
  EXPECT_EQ(State(), "Jump");
  // The frame that took the transition left Jump at time 0, so one more frame gives 0.25 / 0.5 =
  // 0.5.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  Frames(1);  // normalised 1: the exit time is reached
  EXPECT_EQ(State(), "Land");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Land"));

  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  // Both clips of Land are reported, in the order the controller lists them, and not just the
  // first.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "land");
  EXPECT_FLOAT_EQ(clips[0].length, 2.0f);
  EXPECT_EQ(clips[1].name, "dust");
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 2);
  // Jump's event at 0.25 s has no handler, which is logged once and does not keep the state from
  // going on to Land.
  EXPECT_EQ(log.Count("animation event 'Missing'"), 1) << log.Joined();
}

TEST_F(AnimatorTest, EventsCallEntryPointsByNameOnTheObjectsComponents) {
  auto* floats = hero->AddComponent<FloatReceiver>();
  Frames(2);  // 0.5 s: the events at half a cycle
  // Both events sit at 0.5 s and fire in their listed order, Step before Ping.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"step 3 @2", "ping"}));
  EXPECT_EQ(floats->steps, (std::vector<float>{3.0f}));
  // Idle repeats every 4 frames, so the events of frame 2 come again in frame 6 and, in the part
  // below, in frame 10.
  Frames(4);  // the next cycle fires them once more
  EXPECT_EQ(receiver->calls.size(), 4u);
  EXPECT_EQ(receiver->calls[2], "step 3 @6");

  receiver->SetEnabled(false);
  Frames(4);
  EXPECT_EQ(receiver->calls.size(), 6u) << "disabled components still get events";
}

TEST_F(AnimatorTest, TracksMoveAndTurnTheChild) {
  Frames(1);
  // 0.25 s is a quarter of the way between the keys: (2, 4) gives (0.5, 1) and 80 degrees gives
  // 20.
  EXPECT_EQ(arm->transform().localPosition(), Vector3(0.5f, 1.0f, 0.0f));
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 20.0f, 1e-3f);
  EXPECT_EQ(body->transform().localPosition(), Vector3::zero) << "only the target moves";
}

TEST_F(AnimatorTest, ForceStateEntersSilentlyAndTheNextFrameAppliesItsTracks) {
  ASSERT_TRUE(animator->ForceState("Land", 0.5f));
  EXPECT_EQ(State(), "Land");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_EQ(bodyRenderer->sprite(), nullptr) << "nothing is applied before the next advance";

  // Each track of Land has a single key at 0, so its value also holds when the state is entered
  // halfway.
  Frames(1);
  EXPECT_EQ(bodyRenderer->sprite().get(), landed.get()) << "the sprite name resolves through the table";
  EXPECT_EQ(bodyRenderer->color(), engine::Color::red);
  EXPECT_EQ(collider->size, Vector2(3, 2));
  EXPECT_FALSE(collider->colliderEnabled);
  EXPECT_EQ(hero->transform().localScale(), Vector3(2, 2, 1)) << "the empty path is the animator's own object";
  EXPECT_TRUE(receiver->calls.empty());

  EXPECT_FALSE(animator->ForceState("Flying"));
  EXPECT_EQ(State(), "Land");
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvanceAndKeepsItsState) {
  Frames(1);
  animator->SetEnabled(false);
  // Four frames would carry Idle from 0.25 past the events at 0.5, so the empty call list shows
  // that time stood still.
  Frames(4);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(arm->transform().localPosition(), Vector3(0.5f, 1.0f, 0.0f));

  animator->SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, ReactivatingTheObjectResetsUnlessAskedToKeepState) {
  // The trigger moves the animator to Jump first, so that a reset to the default state Idle can be
  // seen.
  animator->SetTrigger("Jump");
  Frames(1);
  hero->SetActive(false);
  hero->SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  animator->SetKeepAnimatorStateOnDisable(true);
  animator->SetTrigger("Jump");
  Frames(1);
  hero->SetActive(false);
  hero->SetActive(true);
  EXPECT_EQ(State(), "Jump");
}

TEST_F(AnimatorTest, ADestroyedTargetIsSkippedAndARecreatedOneIsFound) {
  engine::Object::Destroy(arm);
  Frames(2);
  EXPECT_FALSE(log.Contains("Exception")) << log.Joined();
  EXPECT_EQ(log.Count("track target 'Body/Arm'"), 2) << "warned once for each of its two tracks: " << log.Joined();

  // The new child has the same name under the same parent, so the path Body/Arm resolves again.
  // The third frame stands at 0.75 s, which gives 0.75 * (2, 4) = (1.5, 3).
  engine::GameObject* newArm = engine::GameObject::Create("Arm");
  newArm->transform().SetParent(&body->transform(), false);
  Frames(1);
  EXPECT_EQ(newArm->transform().localPosition(), Vector3(1.5f, 3.0f, 0.0f));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsTheAdvanceSafely) {
  std::vector<std::string> calls;
  // The receiver's own list dies with it in frame 2, so the calls go to a list on the test's
  // stack.
  receiver->journal = &calls;
  receiver->destroyOnPing = true;
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"step 3 @2", "ping"}));
  EXPECT_EQ(engine::GameObject::Find("Hero"), nullptr);
  // Two more frames check that the clock runs on after the animator has been destroyed in the
  // middle of its own advance.
  Frames(2);
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
}

TEST_F(AnimatorTest, PlayRebindAndBadLayers) {
  EXPECT_TRUE(animator->Play("Land"));
  EXPECT_EQ(State(), "Land");
  EXPECT_FALSE(animator->Play("Land", 2));
  EXPECT_TRUE(log.Contains("layer 2 does not exist")) << log.Joined();
  // A state can also be named by its hash, and the last argument is the normalised time to start
  // at.
  EXPECT_TRUE(animator->Play(Animator::StringToHash("Idle"), 0, 0.5f));
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FALSE(animator->Play(0, 3));
  // A hash of 0 is accepted on an existing layer, and the time goes from 0.5 back to 0.
  EXPECT_TRUE(animator->Play(0));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Leaves Idle so that the return to it by Rebind is visible.
  EXPECT_TRUE(animator->Play("Land"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).state, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(3).empty());

  animator->SetBool("Moving", true);
  // Rebind restores both the default state and the parameters, so Moving is false again.
  animator->Rebind();
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator->GetBool("Moving"));
}

TEST(AnimatorWithoutController, IsHarmless) {
  engine::LogCapture log;
  engine::World world;
  auto* animator = engine::GameObject::Create("Plain")->AddComponent<Animator>();
  animator->SetTrigger("Go");
  animator->SetBool("Run", true);
  world.StepFrames(3, 0.25);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).state, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
  // One warning covers the two setters, the three frames and the reads, where a warning per frame
  // would fill the log.
  EXPECT_EQ(log.Count("has no controller"), 1) << log.Joined();
}

}  // namespace
