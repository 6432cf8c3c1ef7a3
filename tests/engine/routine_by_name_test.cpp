// Routines started and stopped by their entry-point name through the per-type method table: arguments, what a
// name stop reaches and what it leaves, calls by name that start a routine, inheritance and the errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Routine;
using Calls = std::vector<std::string>;

// Records what its entry points do, so the tests can compare the exact sequence. The set covers a
// timed wait, a converted argument, an endless loop, an immediate end and a plain method.
class Ship : public engine::Behaviour {
  ENGINE_COMPONENT(Ship, engine::Behaviour)

 public:
  // Puts the names in the type's method table. Being a member, it can register private methods
  // too. Routine() and Method() entries are told apart later: Land can be called by name but not
  // started as a routine.
  static void Describe(engine::TypeBuilder<Ship>& t) {
    t.Routine("ShowSpaceShip", &Ship::ShowSpaceShip);
    t.Routine("Fly", &Ship::Fly);
    t.Routine("Tick", &Ship::Tick);
    t.Routine("Blink", &Ship::Blink);
    t.Method("Land", &Ship::Land);
  }
  std::vector<std::string> calls;
  // Runs until it is stopped, noting the frame of each step. The label is taken by value, so the
  // coroutine keeps its own copy across waits; a reference to a temporary would dangle after the
  // first one.
  Routine Tick(std::string label) {
    while (true) {
      calls.push_back(label + "@" + std::to_string(engine::Time::frameCount()));
      co_await nullptr;
    }
  }

 private:
  // Prefixes the object's name, which shows whose routine ran.
  void Add(std::string what) { calls.push_back(name() + " " + std::move(what)); }
  Routine ShowSpaceShip() {
    Add("show");
    co_await engine::WaitForSeconds(0.2f);
    Add("shown");
  }
  Routine Fly(float speed) {
    // Scaled by 10 to log tenths as a whole number: 2 becomes 20 and 0.5 becomes 5.
    Add("fly " + std::to_string(static_cast<int>(speed * 10)));
    co_await nullptr;
    Add("flown");
  }
  Routine Blink() {  // ends in its first step
    Add("blink");
    co_return;
  }
  void Land() { Add("land"); }
};

// Registers no entry points of its own, so a start by name has to find those of Ship.
class Shuttle : public Ship {
  ENGINE_COMPONENT(Shuttle, Ship)
};

class RoutineByName : public ::testing::Test {
 protected:
  // Runs after the world member is constructed, so the object has a world to live in.
  RoutineByName() { ship = engine::GameObject::Create("Ship")->AddComponent<Ship>(); }
  void Frames(int n) { world.StepFrames(n, 0.1); }
  engine::LogCapture log;
  engine::World world;
  Ship* ship;
};

TEST_F(RoutineByName, StartsTheEntryPointLikeARoutineValue) {
  const engine::Coroutine c = ship->StartCoroutine("ShowSpaceShip");
  EXPECT_EQ(ship->calls, (Calls{"Ship show"})) << "runs to its first wait at once";
  EXPECT_TRUE(c.IsRunning());
  // Three frames of 0.1 s take the time past the 0.2 s wait.
  Frames(3);
  EXPECT_EQ(ship->calls, (Calls{"Ship show", "Ship shown"}));
  EXPECT_FALSE(c.IsRunning());

  EXPECT_FALSE(ship->StartCoroutine("Blink")) << "a routine that ended in its first step gives a null handle";
  EXPECT_EQ(ship->calls.back(), "Ship blink");
  // The null handle from Blink is a normal outcome and must not be logged as a failed start.
  EXPECT_EQ(log.Count("StartCoroutine"), 0) << log.Joined();
}

TEST_F(RoutineByName, PassesTheArgumentAsACallByNameConvertsIt) {
  EXPECT_TRUE(ship->StartCoroutine("Fly", 2));  // int to float
  EXPECT_TRUE(ship->StartCoroutine("Fly", 0.5f));
  EXPECT_EQ(ship->calls, (Calls{"Ship fly 20", "Ship fly 5"}));

  // An argument of the wrong type and a missing one are refused with the same message, hence the
  // count of 2. The list stays at two entries because neither call reached the body.
  EXPECT_FALSE(ship->StartCoroutine("Fly", std::string("fast")));
  EXPECT_FALSE(ship->StartCoroutine("Fly"));
  EXPECT_EQ(log.Count("Ship.Fly takes a float argument; the given one does not convert"), 2) << log.Joined();
  EXPECT_EQ(ship->calls.size(), 2u);
}

TEST_F(RoutineByName, StopByNameEndsWhatThisBehaviourStartedByThatName) {
  Ship* other = engine::GameObject::Create("Other")->AddComponent<Ship>();
  ship->StartCoroutine("Tick", std::string("a"));
  ship->StartCoroutine("Tick", std::string("b"));
  // Runs the same method, but is started from a routine value, so no name is tied to it.
  const engine::Coroutine byValue = ship->StartCoroutine(ship->Tick("v"));
  other->StartCoroutine("Tick", std::string("o"));
  // Drops the entries of the first steps, which ran during the starts; what follows comes from the
  // next frame alone.
  ship->calls.clear();
  other->calls.clear();

  ship->StopCoroutine("Tick");
  Frames(1);
  EXPECT_EQ(ship->calls, (Calls{"v@1"})) << "a routine started from a value is not stopped by name";
  EXPECT_EQ(other->calls, (Calls{"o@1"})) << "another behaviour's routine of that name goes on";
  EXPECT_TRUE(byValue.IsRunning());

  ship->StopCoroutine("Tick");  // nothing left by that name: harmless
  ship->StopCoroutine(byValue);
  other->StopAllCoroutines();
  ship->StartCoroutine("Tick", std::string("again"));  // the ended ones are forgotten; a new start is heard
  ship->StopCoroutine("Tick");
  // The first step of the new Tick ran before it was stopped and left an entry; clearing it lets
  // the empty check prove that no later step follows.
  ship->calls.clear();
  Frames(1);
  EXPECT_TRUE(ship->calls.empty());
  EXPECT_EQ(log.Count("StopCoroutine"), 0) << log.Joined();
}

// Starts one routine through an event's persistent call and one through CallMethod, then checks
// that a stop by name also reaches a routine started in this indirect way.
TEST_F(RoutineByName, ACallByNameStartsTheRoutineAndANameStopReachesIt) {
  engine::Event<> onTap;
  onTap.AddPersistentCall({engine::Ref<engine::Object>(ship), "Tick", engine::InvokeArg(std::string("tap")), false});
  onTap.Invoke();
  EXPECT_TRUE(engine::CallMethod(*ship, "ShowSpaceShip"));
  EXPECT_EQ(ship->calls, (Calls{"tap@0", "Ship show"}));
  Frames(1);
  EXPECT_EQ(ship->calls.back(), "tap@1");

  ship->StopCoroutine("Tick");
  const std::size_t seen = ship->calls.size();
  // Brings the time to 0.4 s, past ShowSpaceShip's 0.2 s wait. A Tick still alive would add three
  // more entries.
  Frames(3);
  EXPECT_EQ(ship->calls.size(), seen + 1) << "only ShowSpaceShip's end follows";
  EXPECT_EQ(ship->calls.back(), "Ship shown");
}

TEST_F(RoutineByName, ASubclassStartsItsBasesRoutines) {
  Shuttle* shuttle = engine::GameObject::Create("Shuttle")->AddComponent<Shuttle>();
  EXPECT_TRUE(shuttle->StartCoroutine("ShowSpaceShip"));
  EXPECT_EQ(shuttle->calls, (Calls{"Shuttle show"}));
}

TEST_F(RoutineByName, UnknownNamesPlainMethodsAndInactiveObjectsStartNothing) {
  // Differs from the registered name only in the case of one letter, so the lookup is
  // case-sensitive.
  EXPECT_FALSE(ship->StartCoroutine("ShowSpaceship"));
  EXPECT_TRUE(log.Contains("StartCoroutine: Ship has no routine entry point 'ShowSpaceship' (declare it in Describe)"))
      << log.Joined();
  EXPECT_FALSE(ship->StartCoroutine("Land"));
  EXPECT_TRUE(log.Contains("no routine entry point 'Land' (it is a plain method)")) << log.Joined();
  // A name that is not in the table is logged, while stopping a known name with nothing running is
  // silent.
  ship->StopCoroutine("Missing");
  EXPECT_TRUE(log.Contains("StopCoroutine: Ship has no routine entry point 'Missing'")) << log.Joined();

  ship->gameObject().SetActive(false);
  // The name is valid here, so the inactive object is the sole reason for the refusal. The empty
  // list below shows that not even a first step ran, nor did Land.
  EXPECT_FALSE(ship->StartCoroutine("ShowSpaceShip"));
  EXPECT_TRUE(log.Contains("a routine cannot be started while the object is inactive")) << log.Joined();
  EXPECT_TRUE(ship->calls.empty());
}

}  // namespace
