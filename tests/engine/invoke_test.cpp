// Calls by name: Invoke / InvokeRepeating / CancelInvoke, SendMessage, CallMethod arguments, and Event lists
// with persistent calls, changes during Invoke and destroyed targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Records each call as a short string, so the tests can compare what ran and in which order. The
// handlers are private and are reached through the names registered in Describe, so a test that
// sees an entry in calls knows the lookup by name worked.
class Table : public engine::Behaviour {
  ENGINE_COMPONENT(Table, engine::Behaviour)

 public:
  std::vector<std::string> calls;
  static void Describe(engine::TypeBuilder<Table>& t) {
    t.Method("ResetTable", &Table::ResetTable);
    t.Method("SetCount", &Table::SetCount);
    t.Method("SetSpeed", &Table::SetSpeed);
    t.Method("Say", &Table::Say);
    t.Method("Pick", &Table::Pick);
    // The registered name differs from the member name on purpose: "SetActive" is also an entry
    // point of GameObject, which lets a test show which of the two wins.
    t.Method("SetActive", &Table::Hide);
  }

 private:
  // The frame number becomes part of the entry, so the Invoke tests can check when a call ran as
  // well as that it ran.
  void ResetTable() { calls.push_back("reset@" + std::to_string(engine::Time::frameCount())); }
  void SetCount(int n) { calls.push_back("count " + std::to_string(n)); }
  // Scaling by ten and cutting to int keeps one decimal without the long text std::to_string gives
  // a float: 1.5 becomes "speed 15".
  void SetSpeed(float s) { calls.push_back("speed " + std::to_string(static_cast<int>(s * 10))); }
  void Say(const std::string& text) { calls.push_back("say " + text); }
  void Pick(engine::GameObject* go) { calls.push_back(std::string("pick ") + (go ? go->name() : "null")); }
  void Hide(bool) { calls.push_back("hide"); }
};

// Member order matters. The log capture and the world are built before the constructor body
// creates the Table, and on teardown the world goes first while the log still captures. The table
// pointer does not own its component, so tests must not use it after destroying its object.
class ByName : public ::testing::Test {
 protected:
  ByName() { table = engine::GameObject::Create("Table")->AddComponent<Table>(); }
  // Each frame advances the clock by 0.1 seconds, so a delay of d seconds falls due around frame d
  // / 0.1.
  void Frames(int n) { world.StepFrames(n, 0.1); }
  engine::LogCapture log;
  engine::World world;
  Table* table;
};

using Calls = std::vector<std::string>;

TEST_F(ByName, InvokeRunsOnceAfterTheDelayAndNeverInTheFrameOfTheCall) {
  // With 0.1 second frames the clock reads 0.2 after frame 2 and 0.3 after frame 3, so a 0.25
  // delay fires in frame 3. The zero delay still waits for the next frame and gives "reset@1".
  table->Invoke("ResetTable", 0.25f);
  table->Invoke("ResetTable", 0.0f);
  EXPECT_TRUE(table->IsInvoking("ResetTable"));
  Frames(3);
  EXPECT_EQ(table->calls, (Calls{"reset@1", "reset@3"}));
  EXPECT_FALSE(table->IsInvoking());
}

TEST_F(ByName, InvokeRepeatingAndCancel) {
  // Due at 0.1, 0.3 and 0.5 seconds, which are frames 1, 3 and 5.
  table->InvokeRepeating("ResetTable", 0.1f, 0.2f);
  Frames(5);
  EXPECT_EQ(table->calls, (Calls{"reset@1", "reset@3", "reset@5"}));
  table->CancelInvoke("ResetTable");
  EXPECT_FALSE(table->IsInvoking("ResetTable"));
  Frames(3);
  EXPECT_EQ(table->calls.size(), 3u);
}

TEST_F(ByName, InvokesSurviveDeactivationAndAreDroppedOnDestroy) {
  table->Invoke("ResetTable", 0.1f);
  // The call is already scheduled when the object is switched off, and it still has to fire in
  // frame 1.
  table->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(table->calls, Calls{"reset@1"});
  table->gameObject().SetActive(true);
  table->InvokeRepeating("ResetTable", 0.1f, 0.1f);
  engine::Object::Destroy(&table->gameObject());
  Frames(1);  // destroyed at the end of this frame, after its invoke ran once
  Frames(3);
  // Only the world is checked here, because the table went away with its object.
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(ByName, UnknownNamesAndWrongArgumentsAreLoggedNotThrown) {
  table->Invoke("Missing", 0.1f);
  // The name is looked up when Invoke is called, so the error is there before a frame has run.
  EXPECT_EQ(log.Count("no entry point 'Missing'"), 1);
  // Invoke has no way to pass an argument, so a method that needs one is refused at once instead
  // of being called with a made-up value.
  table->Invoke("SetCount", 0.1f);
  EXPECT_EQ(log.Count("needs a int argument"), 1);
  Frames(2);
  EXPECT_TRUE(table->calls.empty());
  // Text is not parsed into a number; a wrong argument type makes the call return false and logs a
  // message of its own.
  EXPECT_FALSE(engine::CallMethod(*table, "SetCount", std::string("seven")));
  EXPECT_TRUE(log.Contains("takes a int argument"));
}

TEST_F(ByName, CallMethodConvertsItsArgument) {
  auto* other = engine::GameObject::Create("Other");
  struct Case {
    const char* method;
    engine::InvokeArg arg;
    const char* expected;
  };
  // The argument is fitted to the parameter: the int 2 widens to a float, a reference to a plain
  // Object arrives as a GameObject pointer, and an empty argument becomes a null pointer. No frame
  // is stepped in this test, hence "reset@0".
  const Case cases[] = {
      {"SetCount", 7, "count 7"},
      {"SetSpeed", 1.5f, "speed 15"},
      {"SetSpeed", 2, "speed 20"},
      {"Say", std::string("salam"), "say salam"},
      {"Pick", engine::Ref<engine::Object>(other), "pick Other"},
      {"Pick", engine::InvokeArg{}, "pick null"},
      {"ResetTable", 5, "reset@0"},  // an argument to a method without one is dropped
      {"SetActive", true, "hide"},   // the component's own method comes before GameObject's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    table->calls.clear();
    EXPECT_TRUE(engine::CallMethod(*table, c.method, c.arg));
    EXPECT_EQ(table->calls, Calls{c.expected});
  }
  EXPECT_TRUE(engine::CallMethod(*other, "SetActive", false)) << "GameObject.SetActive is an entry point";
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(table->gameObject().SendMessage("SetCount", 3), 1);
  EXPECT_EQ(table->calls.back(), "count 3");
}

TEST_F(ByName, EventListenersChangedWhileInvoking) {
  engine::Event<int> event;
  std::vector<std::string> seen;
  // Declared before the first listener, which captures it by reference and reads the real id only
  // when the event fires.
  engine::Event<int>::ListenerId second = 0;
  event.AddListener([&](int v) {
    seen.push_back("first " + std::to_string(v));
    event.RemoveListener(second);
    event.AddListener([&](int w) { seen.push_back("added " + std::to_string(w)); });
  });
  second = event.AddListener([&](int) { seen.push_back("second"); });
  event.AddListener([&](int) { throw std::runtime_error("listener broke"); });
  event.AddListener([&](int v) { seen.push_back("last " + std::to_string(v)); });
  // The removed second listener is skipped within the same pass, while the one added during the
  // pass has to wait for a later one. The exception is logged and does not keep the last listener
  // from running.
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "last 1"}));
  EXPECT_EQ(log.Count("listener broke"), 1);
  seen.clear();
  event.RemoveAllListeners();
  event.Invoke(2);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ByName, PersistentCallsGoThroughTheMethodTableAndSkipDestroyedTargets) {
  engine::Event<int> onClick;
  // The last field chooses the argument: false passes the stored one, giving "say captured", and
  // true passes the event's own value, giving "count 4" for Invoke(4).
  onClick.AddPersistentCall({table, "Say", std::string("captured"), false});
  onClick.AddPersistentCall({table, "SetCount", {}, true});
  onClick.AddPersistentCall({table, "Nope", {}, false});
  std::vector<int> runtime;
  auto* owner = engine::GameObject::Create("Owner");
  onClick.AddListener(owner, [&](int v) { runtime.push_back(v); });
  onClick.Invoke(4);
  EXPECT_EQ(table->calls, (Calls{"say captured", "count 4"}));
  EXPECT_EQ(runtime, std::vector<int>{4});
  EXPECT_EQ(log.Count("no entry point 'Nope'"), 1);
  engine::Object::DestroyImmediate(&table->gameObject());
  engine::Object::DestroyImmediate(owner);
  // Clearing the log leaves only messages from the second Invoke, so the final check shows that
  // the persistent call on the dead table is dropped without an error about it.
  log.Clear();
  onClick.Invoke(5);
  EXPECT_EQ(runtime, std::vector<int>{4}) << "a listener whose owner is gone is skipped";
  EXPECT_FALSE(log.Contains("Say"));
}

}  // namespace
