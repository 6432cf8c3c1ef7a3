// Routines: first step at once, each wait's resumption point, stopping (by handle, all, from inside, by
// deactivation and destroy), sub-routines, operations and faults. Run under ASan: a wrong stop is a use-after-free.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Holds one routine per kind of wait, ending or fault. Each writes to the steps list as it goes,
// and the tests read the order and frame of resumption from there.
class Runner : public engine::Behaviour {
  ENGINE_COMPONENT(Runner, engine::Behaviour)

 public:
  std::vector<std::string> steps;
  bool flag = false;
  // Filled by the test once StartCoroutine has returned, so a routine cannot use it during its
  // first step.
  engine::Coroutine self;

  // Needs as many frames as its count: with 2 it logs frame0 at the start, frame1 in the next
  // frame and done in the one after.
  engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await nullptr;
    }
    steps.push_back("done");
  }
  engine::Routine Seconds(float s) {
    steps.push_back("start");
    co_await engine::WaitForSeconds(s);
    steps.push_back("after " + std::to_string(engine::Time::frameCount()));
  }
  // Two condition waits in a row on the same flag: raising it ends the first and holds the second,
  // so the routine needs a rise and then a fall to finish.
  engine::Routine Until() {
    co_await engine::WaitUntil([this] { return flag; });
    steps.push_back("until");
    co_await engine::WaitWhile([this] { return flag; });
    steps.push_back("while");
  }
  engine::Routine StopsItself() {
    // Lets the first step end, so that the test can store the handle in self before it is used
    // below.
    co_await nullptr;
    steps.push_back("before");
    // Only marks the routine as stopped; the code up to the next co_await still runs, and that
    // wait is not resumed.
    StopCoroutine(self);
    steps.push_back("runs on to the next wait");
    co_await nullptr;
    steps.push_back("never");
  }
  engine::Routine DestroysOwnObject() {
    steps.push_back("before");
    // Destroys this runner together with its object while the routine is still executing, so no
    // member may be touched from here on. Calling Child below merely creates the routine; its body
    // would use steps, but it is not run.
    engine::Object::DestroyImmediate(&gameObject());
    co_await Child("child");  // not started: the routine has ended
    steps.push_back("never");
  }
  engine::Routine Child(std::string name) {
    steps.push_back(name + " begins");
    co_await nullptr;
    steps.push_back(name + " ends");
  }
  // Covers a child that waits a frame and one that ends without waiting; in the second case the
  // parent goes on in the same step.
  engine::Routine Parent() {
    steps.push_back("parent begins");
    co_await Child("child");
    steps.push_back("parent resumes " + std::to_string(engine::Time::frameCount()));
    co_await Immediate();
    steps.push_back("parent after immediate child");
  }
  engine::Routine Immediate() {
    steps.push_back("immediate");
    // Without a co_await in the body, this is what makes the function a coroutine.
    co_return;
  }
  engine::Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    steps.push_back("eof " + std::to_string(engine::Time::frameCount()));
  }
  // Holds its own shared pointer, so the operation stays alive for as long as the routine waits on
  // it.
  engine::Routine Awaits(std::shared_ptr<engine::ManualAsyncOperation> op) {
    co_await op;
    steps.push_back("op done " + std::to_string(engine::Time::frameCount()));
  }
  engine::Routine Throws() {
    steps.push_back("before throw");
    // Moves the throw out of StartCoroutine and into a later frame, where the world is resuming
    // routines.
    co_await nullptr;
    throw std::runtime_error("routine broke");
  }
  engine::Routine ThrowingPredicate() {
    // Throws while the condition is being evaluated rather than in the routine's own code, which
    // is a separate path to the same handling.
    co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("predicate broke"); });
    steps.push_back("never");
  }
  engine::Routine ChildThrows() {
    // The exception arises in the sub-routine and has to end this parent as well, or the step
    // below would be logged.
    co_await Throws();
    steps.push_back("never");
  }
  engine::Routine WaitsForRoutine(engine::Coroutine other) {
    co_await other;
    steps.push_back("other ended " + std::to_string(engine::Time::frameCount()));
  }
};

// Gives each test a fresh world with one active host. The frame count starts at 0 and each frame
// is 0.1 s, which the frame numbers in the expected steps rely on.
class Routines : public ::testing::Test {
 protected:
  Routines() {
    go = engine::GameObject::Create("Host");
    runner = go->AddComponent<Runner>();
  }
  void Frames(int n) { world.StepFrames(n, 0.1); }
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* go;
  Runner* runner;
};

using Steps = std::vector<std::string>;

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
  engine::Coroutine c = runner->StartCoroutine(runner->Frames(2));
  EXPECT_EQ(runner->steps, Steps{"frame0"});
  EXPECT_TRUE(c.IsRunning());
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"frame0", "frame1"}));
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"frame0", "frame1", "done"}));
  EXPECT_FALSE(c.IsRunning());
  // A finished routine is removed from the world, not just marked as ended.
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(Routines, StartedInsideAFrameWaitsForTheNextFrame) {
  Frames(1);
  world.AddHook(engine::FramePhase::PointerEvents, [this] {
    // The hook runs in every frame, so the check for an empty list makes it start the routine
    // once.
    if (runner->steps.empty()) runner->StartCoroutine(runner->Frames(1));
  });
  Frames(1);
  EXPECT_EQ(runner->steps, Steps{"frame0"}) << "no second step in the frame it was started";
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"frame0", "done"}));
}

TEST_F(Routines, WaitForSecondsUsesScaledGameTime) {
  runner->StartCoroutine(runner->Seconds(0.3f));
  Frames(2);
  EXPECT_EQ(runner->steps, Steps{"start"});
  // After two frames 0.2 s have passed; the third reaches 0.3 s and resumes the routine in frame
  // 3.
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"start", "after 3"}));

  runner->steps.clear();
  engine::Time::SetTimeScale(0.5f);
  runner->StartCoroutine(runner->Seconds(0.1f));
  Frames(1);
  EXPECT_EQ(runner->steps, Steps{"start"}) << "0.05 s of game time passed";
  // At half speed a frame adds 0.05 s, so 0.1 s takes two frames: 3 + 2 = 5.
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"start", "after 5"}));
}

TEST_F(Routines, UntilAndWhileAreCheckedEachFrame) {
  runner->StartCoroutine(runner->Until());
  // The flag is still false, so the first wait has to hold through both frames.
  Frames(2);
  EXPECT_TRUE(runner->steps.empty());
  runner->flag = true;
  Frames(1);
  EXPECT_EQ(runner->steps, Steps{"until"}) << "WaitWhile(flag) waits while the flag holds";
  runner->flag = false;
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"until", "while"}));
}

TEST_F(Routines, StopFromInsideEndsAtTheNextWait) {
  // The assignment takes place when the first step is over; the routine reads the handle in the
  // next frame.
  runner->self = runner->StartCoroutine(runner->StopsItself());
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"before", "runs on to the next wait"}));
  EXPECT_FALSE(runner->self.IsRunning());
  Frames(3);
  EXPECT_EQ(runner->steps.size(), 2u);
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(Routines, StopByHandleAndStopAll) {
  engine::Coroutine a = runner->StartCoroutine(runner->Frames(5));
  engine::Coroutine b = runner->StartCoroutine(runner->Frames(5));
  runner->StopCoroutine(a);
  runner->StopCoroutine(a);  // twice: ignored
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  // Ends b while a is already stopped. The two entries at the end are the first steps, which ran
  // during the starts.
  runner->StopAllCoroutines();
  EXPECT_FALSE(b.IsRunning());
  Frames(2);
  EXPECT_EQ(runner->steps, (Steps{"frame0", "frame0"}));
}

// Runs one table of actions, each on an object of its own, and compares the state of the handle
// after two frames.
TEST_F(Routines, DeactivationAndDestroyEndRoutinesButDisablingDoesNot) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*act)(engine::GameObject*, Runner*);
    bool keepsRunning;
  };
  const Case cases[] = {
      {"disable behaviour", [](engine::GameObject*, Runner* r) { r->SetEnabled(false); }, true},
      {"deactivate object", [](engine::GameObject* g, Runner*) { g->SetActive(false); }, false},
      {"deactivate parent",
       [](engine::GameObject* g, Runner*) {
         auto* parent = engine::GameObject::Create("Parent");
         g->transform().SetParent(&parent->transform());
         // The object's own active flag is untouched; being inactive through its parent is enough
         // to end the routine.
         parent->SetActive(false);
       },
       false},
      {"destroy object", [](engine::GameObject* g, Runner*) { engine::Object::Destroy(g); }, false},
      {"destroy component", [](engine::GameObject*, Runner* r) { engine::Object::DestroyImmediate(r); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* g = engine::GameObject::Create(c.name);
    auto* r = g->AddComponent<Runner>();
    // Long enough that it cannot finish by itself within the two frames, so an ended handle is due
    // to the action.
    engine::Coroutine routine = r->StartCoroutine(r->Frames(100));
    c.act(g, r);
    Frames(2);
    // Reads the handle alone, since the object or the runner may have been destroyed by now.
    EXPECT_EQ(routine.IsRunning(), c.keepsRunning);
  }
}

TEST_F(Routines, DestroyingOwnObjectInsideTheRoutineNeverResumesIt) {
  runner->StartCoroutine(runner->DestroysOwnObject());
  Frames(3);
  EXPECT_EQ(world.RoutineCount(), 0);
  // The runner is gone; what it recorded before is all there is (read through a fresh object to stay safe).
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("Host"), nullptr);
}

TEST_F(Routines, SubRoutineRunsAtOnceAndResumesTheParentWhenItEnds) {
  runner->StartCoroutine(runner->Parent());
  EXPECT_EQ(runner->steps, (Steps{"parent begins", "child begins"}));
  // The child ends in this frame's step and the parent resumes in the same frame, then passes
  // through the immediate child without waiting.
  Frames(1);
  EXPECT_EQ(runner->steps, (Steps{"parent begins", "child begins", "child ends", "parent resumes 1", "immediate",
                                  "parent after immediate child"}));
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(Routines, StoppingAParentEndsItsSubRoutine) {
  engine::Coroutine c = runner->StartCoroutine(runner->Parent());
  // Stops the parent while the child is the one waiting. If the child survived, "child ends" would
  // appear in the next frame.
  runner->StopCoroutine(c);
  Frames(2);
  EXPECT_EQ(runner->steps, (Steps{"parent begins", "child begins"}));
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  Frames(1);
  world.AddHook(engine::FramePhase::PointerEvents, [this] {
    // Limited to frame 2, because the hook is called again in each later frame. The routine starts
    // early in that frame and still resumes within it.
    if (engine::Time::frameCount() == 2) runner->StartCoroutine(runner->EndOfFrame());
  });
  Frames(1);
  EXPECT_EQ(runner->steps, Steps{"eof 2"});
}

TEST_F(Routines, AsyncOperationResumesInTheFrameItCompletes) {
  auto op = std::make_shared<engine::ManualAsyncOperation>();
  runner->StartCoroutine(runner->Awaits(op));
  Frames(2);
  EXPECT_TRUE(runner->steps.empty());
  // Frames 1 and 2 have passed, so the completion falls in the last of the next two frames. It
  // happens in a phase before the routines resume, so the routine sees it in frame 4 and not in 5.
  world.AddHook(engine::FramePhase::PlatformPump, [op] {
    if (engine::Time::frameCount() == 4) op->Complete();
  });
  Frames(2);
  EXPECT_EQ(runner->steps, Steps{"op done 4"});

  runner->steps.clear();
  // No frame is stepped after this start, so the entry can only come from the start itself, with
  // the frame count still at 4.
  runner->StartCoroutine(runner->Awaits(op));  // already done: goes on at once
  EXPECT_EQ(runner->steps, Steps{"op done 4"});
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
  engine::Coroutine frames = runner->StartCoroutine(runner->Frames(2));
  runner->StartCoroutine(runner->WaitsForRoutine(frames));
  Frames(3);
  // The awaited routine logs done in frame 2 and the waiting one follows in that same frame, as it
  // was started later and resumes after it.
  EXPECT_EQ(runner->steps, (Steps{"frame0", "frame1", "done", "other ended 2"}))
      << "the awaited routine ended earlier in the same routines phase";
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLoggedOnce) {
  struct Case {
    const char* name;
    engine::Routine (*make)(Runner&);
    const char* message;
  };
  // The faults come from the routine's body, from a wait's condition and from a sub-routine. The
  // last must also give one message, not one for the child and another for the parent.
  for (const Case& c : {Case{"body", [](Runner& r) { return r.Throws(); }, "routine broke"},
                        Case{"predicate", [](Runner& r) { return r.ThrowingPredicate(); }, "predicate broke"},
                        Case{"sub-routine", [](Runner& r) { return r.ChildThrows(); }, "routine broke"}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    runner->steps.clear();
    // Needs three frames to finish, so after two it is still running unless the fault took it
    // down.
    engine::Coroutine other = runner->StartCoroutine(runner->Frames(3));
    runner->StartCoroutine(c.make(*runner));
    Frames(2);
    EXPECT_EQ(log.Count(c.message), 1) << log.Joined();
    EXPECT_TRUE(log.Contains("/Host (Runner.routine")) << log.Joined();
    EXPECT_TRUE(other.IsRunning()) << "the other routine goes on";
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), std::string("never")), 0);
    // Ends the healthy routine, so it does not write into the list of the next case.
    runner->StopAllCoroutines();
  }
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
  go->SetActive(false);
  engine::Coroutine c = runner->StartCoroutine(runner->Frames(1));
  EXPECT_FALSE(c.IsRunning());
  // Not even the first step ran, although it normally runs during the start.
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(log.Contains("cannot be started")) << log.Joined();
}

TEST_F(Routines, RoutinesEndWithTheWorld) {
  std::vector<std::string>* steps = nullptr;
  // Declared outside the block so that it outlives the inner world and can be queried once that
  // world is gone.
  engine::Coroutine c;
  {
    // Becomes the current world while it exists, so the object below is created in it; the outer
    // world is current again afterwards, as the last check shows.
    engine::World inner;
    auto* r = engine::GameObject::Create("Inner")->AddComponent<Runner>();
    c = r->StartCoroutine(r->Frames(10));
    steps = &r->steps;
    EXPECT_TRUE(c.IsRunning());
  }
  (void)steps;
  EXPECT_FALSE(c.IsRunning()) << "a handle into a world that is gone reads as ended";
  EXPECT_EQ(engine::World::Current(), &world);
}

}  // namespace
