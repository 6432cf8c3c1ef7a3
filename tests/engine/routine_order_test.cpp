// The order in which routines resume within the routines phase: a routine keeps its place among the waiting
// ones while it waits again and again, routines it starts while it runs take the place just before it, and a
// routine that parks from outside the phase joins at the end. Waits on time are kept in a timer queue; these
// cases pin that the queue resumes the due ones at exactly the places a poll of every routine would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

class Orderer : public engine::Behaviour {
  ENGINE_COMPONENT(Orderer, engine::Behaviour)

 public:
  std::vector<std::string> log;
  bool flag = false;

  void Note(const std::string& who) { log.push_back(who + "@" + std::to_string(engine::Time::frameCount())); }

  engine::Routine Looper(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await nullptr;
      Note(name);
    }
  }
  engine::Routine Sleeper(std::string name, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await engine::WaitForSeconds(seconds);
      Note(name);
    }
  }
  engine::Routine RealSleeper(std::string name, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Note(name);
  }
  engine::Routine Spawner(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await nullptr;
      Note(name);
      StartCoroutine(Sleeper(name + "." + std::to_string(i), 0.15f, 1));
      StartCoroutine(Looper(name + "+" + std::to_string(i), 1));
    }
  }
  engine::Routine Breeder(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await nullptr;
      Note(name);
      StartCoroutine(Looper("C" + std::to_string(i), 1000));
    }
  }
  engine::Routine Waiter(std::string name) {
    co_await engine::WaitUntil([this] { return flag; });
    Note(name);
  }
  engine::Routine PredicateSpawner(std::string name) {
    const std::string* spawned = &name;  // g++ 12 mishandles a lambda capturing a string inside co_await
    co_await engine::WaitUntil([this, spawned] {
      if (!flag) StartCoroutine(Sleeper(*spawned + "/p", 0.1f, 1));
      return flag;
    });
    Note(name);
  }
  engine::Routine EndOfFrameThenSleep(std::string name) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds(0.25f);
    Note(name);
  }
};

class RoutineOrder : public ::testing::Test {
 protected:
  RoutineOrder() { o = engine::GameObject::Create("Host")->AddComponent<Orderer>(); }
  std::string Log() const {
    std::string out;
    for (const std::string& s : o->log) out += (out.empty() ? "" : " ") + s;
    return out;
  }
  engine::LogCapture capture;
  engine::World world;
  Orderer* o;
};

TEST_F(RoutineOrder, SleepersKeepTheirPlaceAmongFrameWaiters) {
  o->StartCoroutine(o->Looper("A", 4));
  o->StartCoroutine(o->Sleeper("S", 0.2f, 2));
  o->StartCoroutine(o->Looper("B", 4));
  o->StartCoroutine(o->Sleeper("T", 0.2f, 2));
  o->StartCoroutine(o->Sleeper("U", 0.1f, 3));
  world.StepFrames(5, 0.1);
  EXPECT_EQ(Log(),
            "A@1 B@1 U@1 A@2 S@2 B@2 T@2 U@2 A@3 B@3 U@3 A@4 S@4 B@4 T@4");
}

TEST_F(RoutineOrder, RoutinesStartedWhileOthersResumeTakeTheirPlace) {
  o->StartCoroutine(o->Sleeper("S", 0.3f, 2));
  o->StartCoroutine(o->Spawner("P", 3));
  o->StartCoroutine(o->Sleeper("T", 0.1f, 4));
  o->StartCoroutine(o->Looper("L", 5));
  world.StepFrames(7, 0.1);
  EXPECT_EQ(Log(),
            "P@1 T@1 L@1 P+0@2 P@2 T@2 L@2 S@3 P.0@3 P+1@3 P@3 T@3 L@3 P.1@4 P+2@4 T@4 L@4 P.2@5 L@5 S@6");
}

TEST_F(RoutineOrder, ConditionsTimersAndLateJoinersInterleave) {
  o->StartCoroutine(o->Waiter("W"));
  o->StartCoroutine(o->EndOfFrameThenSleep("E"));
  o->StartCoroutine(o->PredicateSpawner("Q"));
  o->StartCoroutine(o->RealSleeper("R", 0.2f));
  o->StartCoroutine(o->Sleeper("S", 0.25f, 1));
  world.StepFrames(1, 0.1);
  engine::Time::SetTimeScale(0.5f);
  world.StepFrames(1, 0.1);
  o->flag = true;
  world.StepFrames(5, 0.1);
  EXPECT_EQ(Log(), "Q/p@1 R@2 W@3 Q/p@3 Q@3 Q/p@4 S@4 E@6");
}

TEST_F(RoutineOrder, ManyRoutinesStartedAtOnePlaceStayInOrder) {
  // Each frame B starts a routine that takes the place just before B: the places between Z and B run out and are
  // spread out again several times.
  o->StartCoroutine(o->Looper("X", 1000));
  o->StartCoroutine(o->Sleeper("Z", 0.95f, 100));
  o->StartCoroutine(o->Breeder("B", 1000));
  o->StartCoroutine(o->Looper("Y", 1000));
  const int frames = 150;
  world.StepFrames(frames, 0.1);
  std::string expected;
  auto add = [&](const std::string& who, int frame) {
    expected += (expected.empty() ? "" : " ") + who + "@" + std::to_string(frame);
  };
  for (int f = 1; f <= frames; ++f) {
    add("X", f);
    if (f % 10 == 0) add("Z", f);
    for (int c = 0; c + 1 < f; ++c) add("C" + std::to_string(c), f);
    add("B", f);
    add("Y", f);
  }
  EXPECT_EQ(Log(), expected);
}

}  // namespace
