// Pins the frame order and the lifecycle rules of docs/frame-order.md with a component that records every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Shared by all tests here, so SetUp empties it. Components add "label.call" and hooks add
// "hook.Phase", which puts both in one sequence.
std::vector<std::string> journal;

class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder, engine::Behaviour)

 public:
  // Awake and OnEnable run inside AddComponent, before a test can change the label, so they are
  // noted under "R" even for an object that is "C" later.
  std::string label = "R";
  // Like invoke, this is read once, in Start, so it must be set before the object's first frame.
  bool routine = false;
  bool invoke = false;
  // Called after "Update" is noted, so whatever it creates appears in the journal behind that
  // entry.
  std::function<void(Recorder&)> onUpdate;

  static void Describe(engine::TypeBuilder<Recorder>& t) { t.Method("Invoked", &Recorder::Invoked); }
  void Invoked() { Note("Invoke"); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    // The routine runs at once up to its first co_await, which puts RoutineFirstStep directly
    // after Start.
    if (routine) StartCoroutine(Loop());
    if (invoke) Invoke("Invoked", 0.0f);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal.push_back(label + "." + what); }
  // Each co_await picks the place where the next note lands. nullptr resumes after the next
  // frame's Update, WaitForEndOfFrame after LateUpdate of that same frame, and WaitForFixedUpdate
  // after the following frame's fixed callbacks. The routine therefore spans three frames.
  engine::Routine Loop() {
    Note("RoutineFirstStep");
    co_await nullptr;
    Note("RoutineAfterFrame");
    co_await engine::WaitForEndOfFrame{};
    Note("RoutineEndOfFrame");
    co_await engine::WaitForFixedUpdate{};
    Note("RoutineFixed");
  }
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    engine::Time::SetFixedDeltaTime(10.0f);  // no fixed steps unless a test asks for them
  }
  engine::World world;
  engine::LogCapture log;
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST_F(FrameOrder, OneFrameRunsThePhasesInTheDocumentedOrder) {
  // Equal to the frame time passed to Step below, so each frame makes exactly one fixed step.
  engine::Time::SetFixedDeltaTime(0.05f);
  std::vector<std::string> hooks;
  world.AddHook(engine::FramePhase::PlatformPump, [] { journal.push_back("hook.PlatformPump"); });
  world.AddHook(engine::FramePhase::InputSnapshot, [] { journal.push_back("hook.InputSnapshot"); });
  world.AddHook(engine::FramePhase::FixedStep, [] { journal.push_back("hook.FixedStep"); });
  world.AddHook(engine::FramePhase::FixedCallbacks, [] { journal.push_back("hook.FixedCallbacks"); });
  world.AddHook(engine::FramePhase::PointerEvents, [] { journal.push_back("hook.PointerEvents"); });
  world.AddHook(engine::FramePhase::EndOfFrame, [] { journal.push_back("hook.EndOfFrame"); });
  world.AddHook(engine::FramePhase::FrameEnd, [] { journal.push_back("hook.FrameEnd"); });

  auto* r = engine::GameObject::Create("A")->AddComponent<Recorder>();
  EXPECT_EQ(Join(journal), "R.Awake\nR.OnEnable\n") << "Awake and OnEnable run inside AddComponent";
  r->routine = true;
  r->invoke = true;
  journal.clear();

  // Start comes before the first FixedUpdate. The Invoke made in Start has a delay of 0 but does
  // not fire in this frame; it shows up in the next one.
  world.Step(0.05);  // one fixed step
  EXPECT_EQ(Join(journal),
            "hook.PlatformPump\nhook.InputSnapshot\n"
            "R.Start\nR.RoutineFirstStep\n"
            "R.FixedUpdate\nhook.FixedStep\nhook.FixedCallbacks\n"
            "hook.PointerEvents\n"
            "R.Update\n"
            "R.LateUpdate\n"
            "hook.EndOfFrame\nhook.FrameEnd\n");

  journal.clear();
  // Start is not repeated. After Update the resumed routine comes first, then the invoke, then
  // LateUpdate, and the routine's end-of-frame part runs ahead of the EndOfFrame hook.
  world.Step(0.05);
  EXPECT_EQ(Join(journal),
            "hook.PlatformPump\nhook.InputSnapshot\n"
            "R.FixedUpdate\nhook.FixedStep\nhook.FixedCallbacks\n"
            "hook.PointerEvents\n"
            "R.Update\n"
            "R.RoutineAfterFrame\n"
            "R.Invoke\n"
            "R.LateUpdate\n"
            "R.RoutineEndOfFrame\n"
            "hook.EndOfFrame\nhook.FrameEnd\n");

  journal.clear();
  // The routine's last part runs behind the FixedCallbacks hook, and neither routine nor invoke
  // leaves anything for later frames.
  world.Step(0.05);
  EXPECT_EQ(Join(journal),
            "hook.PlatformPump\nhook.InputSnapshot\n"
            "R.FixedUpdate\nhook.FixedStep\nhook.FixedCallbacks\nR.RoutineFixed\n"
            "hook.PointerEvents\nR.Update\nR.LateUpdate\nhook.EndOfFrame\nhook.FrameEnd\n");

  journal.clear();
  // The object still gets its full frame. OnDisable and OnDestroy fall between the EndOfFrame and
  // FrameEnd hooks, so a FrameEnd hook already sees it gone.
  engine::Object::Destroy(&r->gameObject());
  world.Step(0.05);
  EXPECT_EQ(Join(journal),
            "hook.PlatformPump\nhook.InputSnapshot\n"
            "R.FixedUpdate\nhook.FixedStep\nhook.FixedCallbacks\n"
            "hook.PointerEvents\nR.Update\nR.LateUpdate\nhook.EndOfFrame\n"
            "R.OnDisable\nR.OnDestroy\n"
            "hook.FrameEnd\n")
      << "Destroy waits for the end of the frame";
}

TEST_F(FrameOrder, FixedStepsFollowTheAccumulatedGameTime) {
  engine::Time::SetFixedDeltaTime(0.02f);
  int fixed = 0;
  auto* r = engine::GameObject::Create("A")->AddComponent<Recorder>();
  (void)r;
  world.AddHook(engine::FramePhase::FixedStep, [&] { ++fixed; });
  struct Case {
    double frame;
    int expected;
  };
  // The cases share one accumulator, so their order matters. With a step of 0.02, the first 0.01
  // is too short and the second completes one step. Then 0.05 gives two and leaves 0.01, a frame
  // of 0 adds nothing, and 0.1 makes 0.11, which gives five.
  for (const Case& c : {Case{0.01, 0}, Case{0.01, 1}, Case{0.05, 2}, Case{0.0, 0}, Case{0.1, 5}}) {
    SCOPED_TRACE(c.frame);
    // Clears the count alone; the time left over carries into the next case.
    fixed = 0;
    world.Step(c.frame);
    EXPECT_EQ(fixed, c.expected);
  }
  // With a scale of 0 even a whole second of frame time adds no game time, so nothing reaches the
  // accumulator.
  engine::Time::SetTimeScale(0.0f);
  fixed = 0;
  world.Step(1.0);
  EXPECT_EQ(fixed, 0) << "a paused clock makes no fixed steps";
}

TEST_F(FrameOrder, ObjectsMadeDuringUpdateStartOnTheNextFrame) {
  auto* parent = engine::GameObject::Create("P")->AddComponent<Recorder>();
  parent->label = "P";
  journal.clear();
  bool made = false;
  parent->onUpdate = [&](Recorder&) {
    // The callback runs on every frame, so without this guard P would make another child in the
    // second one.
    if (made) return;
    made = true;
    auto* child = engine::GameObject::Create("C")->AddComponent<Recorder>();
    child->label = "C";
  };
  engine::Time::SetFixedDeltaTime(0.1f);
  // The child's Awake and OnEnable run in the middle of P's Update, but it gets no LateUpdate in
  // this frame. Its Start opens the next frame, ahead of every FixedUpdate, and from there P goes
  // before C in each phase.
  world.Step(0.1);  // P starts and makes C in its Update
  world.Step(0.1);
  EXPECT_EQ(Join(journal),
            "P.Start\nP.FixedUpdate\nP.Update\nR.Awake\nR.OnEnable\nP.LateUpdate\n"
            "C.Start\nP.FixedUpdate\nC.FixedUpdate\nP.Update\nC.Update\nP.LateUpdate\nC.LateUpdate\n");
}

TEST_F(FrameOrder, InactiveObjectsWaitForActivationForAwakeAndStart) {
  auto* go = engine::GameObject::Create("A");
  go->SetActive(false);
  // On an inactive object AddComponent holds Awake back, and stepping a frame does not bring it
  // on.
  auto* r = go->AddComponent<Recorder>();
  world.Step(0.016);
  EXPECT_TRUE(journal.empty()) << Join(journal);
  go->SetActive(true);
  EXPECT_EQ(Join(journal), "R.Awake\nR.OnEnable\n");
  journal.clear();
  // Turning the component off and on, or the object off, repeats OnDisable and OnEnable but not
  // Awake. Start has still not run, because no frame has passed while the object was active.
  r->SetEnabled(false);
  r->SetEnabled(true);
  go->SetActive(false);
  EXPECT_EQ(Join(journal), "R.OnDisable\nR.OnEnable\nR.OnDisable\n");
  journal.clear();
  go->SetActive(true);
  world.Step(0.016);
  EXPECT_EQ(Join(journal), "R.OnEnable\nR.Start\nR.Update\nR.LateUpdate\n");
}

TEST_F(FrameOrder, DisabledBehaviourGetsAwakeButStartWaitsForEnable) {
  auto* go = engine::GameObject::Create("A");
  {
    // Without the batch, Awake and OnEnable would run inside AddComponent, before the component
    // could be disabled. They are settled when the scope ends: Awake runs, OnEnable does not.
    engine::CreationBatch batch(world);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_TRUE(journal.empty()) << "a batch holds Awake back";
  }
  EXPECT_EQ(Join(journal), "R.Awake\n");
  world.Step(0.016);
  EXPECT_EQ(Join(journal), "R.Awake\n") << "no Start, no Update while disabled";
  go->GetComponent<Recorder>()->SetEnabled(true);
  world.Step(0.016);
  EXPECT_EQ(Join(journal), "R.Awake\nR.OnEnable\nR.Start\nR.Update\nR.LateUpdate\n");
}

TEST_F(FrameOrder, DestroyTakesTheSubtreeAndRunsDisableBeforeDestroy) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  b->transform().SetParent(&a->transform());
  a->AddComponent<Recorder>()->label = "A";
  b->AddComponent<Recorder>()->label = "B";
  journal.clear();
  // Works at once, with no Step. The whole subtree is disabled, parent first, before the first
  // OnDestroy, so no OnDestroy sees a part of the tree still enabled.
  engine::Object::DestroyImmediate(a);
  EXPECT_EQ(Join(journal), "A.OnDisable\nB.OnDisable\nA.OnDestroy\nB.OnDestroy\n");
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("B"), nullptr);
  world.Step(0.016);
  EXPECT_EQ(world.ObjectCount(), 0);
}

}  // namespace
