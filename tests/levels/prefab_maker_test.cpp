// The asynchronous instantiation helper: where and how an arrival is placed (position, scale kept or set, active
// flag, the loading screen), a callback that throws, a requester that is gone, a failed instantiation, and the
// host registry.
#include "levels/prefab_maker.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_system.h"
#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"
#include "levels/level_loading_host.h"

namespace {

// Stands in for the level controller: records what the helper asks and destroys what it is given.
class LoadingHostStandIn : public engine::Behaviour, public ILevelLoadingHost {
  ENGINE_COMPONENT(LoadingHostStandIn, engine::Behaviour)

 public:
  // Calls are kept as text in arrival order, so one comparison checks both which calls came and
  // their sequence.
  void ShowLoading(bool show) override { calls.push_back(show ? "ShowLoading(true)" : "ShowLoading(false)"); }
  void DestroyObject(engine::GameObject* object) override {
    calls.push_back("DestroyObject(" + object->name() + ")");
    // The object is really destroyed, not just recorded; otherwise the star would stay in the
    // world and the checks for an empty reference or a failed Find would not hold.
    Destroy(object);
  }
  std::vector<std::string> calls;
};

// The game component that asks for content.
class Requester : public engine::Behaviour {
  ENGINE_COMPONENT(Requester, engine::Behaviour)
};

using Calls = std::vector<std::string>;

// Every test gets its own world with one registered package, a live requester and a registered
// host. The requester and host pointers are plain because their game objects live in the world.
class PrefabMakerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  PrefabMakerTest() : content(world) {
    engine::ContentSettings settings;
    // No catalogue file is named; the package the tests load is registered in code just below.
    settings.catalogueFile.clear();
    content.system().Configure(settings);
    content.AddPackage("pieces/star", [] {
      engine::GameObject* star = engine::GameObject::Create("Star");
      // A scale of 2 differs from the usual 1, so a test can tell a scale that was kept from one
      // that was reset.
      star->transform().SetLocalScale({2, 2, 2});
      return star;
    });
    requester = engine::GameObject::Create("Game")->AddComponent<Requester>();
    host = engine::GameObject::Create("LevelControler")->AddComponent<LoadingHostStandIn>();
    LevelLoadingHost::Register(host);
  }
  // This runs before the members are torn down, so the host pointer still refers to a live
  // component. It also works after a test has unregistered or replaced the host, because
  // unregistering one that is not current is ignored.
  ~PrefabMakerTest() override { LevelLoadingHost::Unregister(host); }

  // Asks for the star and steps until it has arrived (and the end-of-frame destroys have run).
  void Make(PrefabArrival arrival, bool isActive = true, std::optional<engine::Vector3> scale = std::nullopt,
            const char* key = "pieces/star") {
    // The position has two components; the arrival is expected at z = 0, that is (1.5, -2, 0).
    PrefabMaker(engine::Ref<engine::Component>(requester), std::move(arrival), engine::ContentReference(key),
                {1.5f, -2}, isActive, scale);
    world.Step(kFrame);
  }

  // Members are built in this order and destroyed in reverse: the content system is constructed on
  // the world, so it must follow it and go first, and the log outlives both.
  engine::LogCapture log;
  engine::World world;
  engine::ScriptedContentSystem content;
  Requester* requester = nullptr;
  LoadingHostStandIn* host = nullptr;
};

// An empty scale means the package's own scale is kept, so expectedScale is then the 2, 2, 2 set
// by the fixture's factory.
struct ArrivalCase {
  const char* name;
  bool isActive;
  std::optional<engine::Vector3> scale;
  engine::Vector3 expectedScale;
};

class Arrival : public PrefabMakerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, IsPlacedScaledActivatedAndHandedOverAfterTheLoadingScreenHides) {
  const ArrivalCase& c = GetParam();
  // Engine references are collected instead of plain pointers so that the last check can ask
  // whether the object still exists.
  std::vector<engine::Ref<engine::GameObject>> received;
  Calls hostCallsAtArrival;
  Make(
      [&](engine::GameObject* object) {
        received.emplace_back(object);
        // The host's calls are copied inside the callback: this proves that the loading screen was
        // hidden before the handover, which a look at the list afterwards could not.
        hostCallsAtArrival = host->calls;
      },
      c.isActive, c.scale);

  ASSERT_EQ(received.size(), 1u);
  engine::GameObject* star = received[0].Get();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(hostCallsAtArrival, Calls{"ShowLoading(false)"});
  EXPECT_EQ(star->transform().position(), engine::Vector3(1.5f, -2, 0));
  EXPECT_EQ(star->transform().parent(), nullptr);
  EXPECT_EQ(star->transform().localScale(), c.expectedScale);
  EXPECT_EQ(star->activeSelf(), c.isActive);
  // Destroys take effect at the end of a frame, so a further step is needed to show that none was
  // pending for the star.
  world.Step(kFrame);
  EXPECT_TRUE(received[0]) << "a taken object stays";
}

// The zero scale case guards the difference between a scale that is given as zero and one that is
// not given: treating zero as absent would yield 2, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arrival,
    ::testing::Values(ArrivalCase{"ScaleKept", true, std::nullopt, {2, 2, 2}},
                      ArrivalCase{"ScaleSet", true, engine::Vector3(0.5f, 0.25f, 1), {0.5f, 0.25f, 1}},
                      ArrivalCase{"ArrivesInactive", false, std::nullopt, {2, 2, 2}},
                      ArrivalCase{"ZeroScaleIsLegal", true, engine::Vector3(0, 0, 0), {0, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

// The exception must not leave the world step inside Make, or the test itself would fail. The host
// sees the hide first, then the request to destroy.
TEST_F(PrefabMakerTest, ACallbackThatThrowsLosesItsObjectThroughTheHostAndTheErrorStopsThere) {
  engine::Ref<engine::GameObject> star;
  Make([&](engine::GameObject* object) {
    star = engine::Ref<engine::GameObject>(object);
    throw std::runtime_error("no slot for the star");
  });
  EXPECT_EQ(host->calls, (Calls{"ShowLoading(false)", "DestroyObject(Star)"}));
  EXPECT_FALSE(star);
  EXPECT_EQ(log.Count("no slot for the star"), 1) << log.Joined();
  world.Step(kFrame);
  // After one more frame the content system has also let go of the destroyed instance, so a failed
  // handover leaves nothing tracked.
  EXPECT_EQ(content.system().TrackedInstanceCount(), 0u);
}

// The callback throws an int, which carries no message, so the log is matched by the helper's own
// wording. It also shows that catching only standard exceptions would not be enough.
TEST_F(PrefabMakerTest, WithoutAHostTheEngineDestroysAThrowingCallbacksObject) {
  LevelLoadingHost::Unregister(host);
  engine::Ref<engine::GameObject> star;
  Make([&](engine::GameObject* object) {
    star = engine::Ref<engine::GameObject>(object);
    throw 42;
  });
  EXPECT_FALSE(star);
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(log.Count("PrefabMaker callback"), 1) << log.Joined();
}

TEST_F(PrefabMakerTest, AnArrivalForARequesterThatIsGoneIsDestroyedAndNotHandedOver) {
  enum class Gone { DestroyedBeforeArrival, ObjectMarkedForDestroy, ParentMarkedForDestroy, ComponentDestroyed };
  struct Case {
    const char* name;
    Gone how;
  };
  for (const Case& c : {Case{"DestroyedBeforeArrival", Gone::DestroyedBeforeArrival},
                        Case{"ObjectMarkedForDestroy", Gone::ObjectMarkedForDestroy},
                        Case{"ParentMarkedForDestroy", Gone::ParentMarkedForDestroy},
                        Case{"ComponentDestroyed", Gone::ComponentDestroyed}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::Ref<engine::GameObject> levelRef(level);
    engine::GameObject* game = engine::GameObject::Create("Game");
    game->transform().SetParent(&level->transform());
    auto* asking = game->AddComponent<Requester>();
    host->calls.clear();
    int calls = 0;
    // Only the first case holds content back, so that a whole frame can pass and the level can be
    // gone before the star arrives.
    content.HoldAll(c.how == Gone::DestroyedBeforeArrival);
    PrefabMaker(engine::Ref<engine::Component>(asking), [&](engine::GameObject*) { ++calls; },
                engine::ContentReference("pieces/star"), {0, 0}, true);
    // Destroy only marks an object until the end of the frame, so in the two marked cases the
    // requester still exists when the star arrives. With the parent marked, the game object itself
    // carries no mark and its ancestors matter. In the last case the game object lives on and only
    // the component is gone.
    switch (c.how) {
      case Gone::DestroyedBeforeArrival:
        engine::Object::Destroy(level);
        world.Step(kFrame);  // held: the level goes at the end of this frame
        content.HoldAll(false);
        break;
      case Gone::ObjectMarkedForDestroy: engine::Object::Destroy(game); break;
      case Gone::ParentMarkedForDestroy: engine::Object::Destroy(level); break;
      case Gone::ComponentDestroyed: engine::Object::DestroyImmediate(asking); break;
    }
    world.Step(kFrame);  // the star arrives
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::GameObject::Find("Star"), nullptr);
    EXPECT_EQ(host->calls, Calls{"DestroyObject(Star)"})
        << "the loading screen is not touched for a level that is gone";
    engine::Object::Destroy(levelRef);  // what is left of the level (a Ref: it may be gone)
    world.Step(kFrame);
  }
}

// The keys are one that was never registered, an empty one and one with a space. The log is
// cleared on each pass, so the count of 1 holds per key and not in total.
TEST_F(PrefabMakerTest, AFailedInstantiationCallsNothingAndIsLogged) {
  for (const char* key : {"pieces/unknown", "", "two words"}) {
    SCOPED_TRACE(key);
    int calls = 0;
    host->calls.clear();
    log.Clear();
    Make([&](engine::GameObject*) { ++calls; }, true, std::nullopt, key);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(log.Count("PrefabMaker: could not instantiate"), 1) << log.Joined();
  }
}

// The empty reference is refused at the call itself: null is returned, and the step afterwards
// shows that no star was requested.
TEST_F(PrefabMakerTest, AskingWithoutALiveRequesterDoesNothing) {
  EXPECT_EQ(PrefabMaker({}, [](engine::GameObject*) {}, engine::ContentReference("pieces/star"), {0, 0}, true),
            nullptr);
  world.Step(kFrame);
  EXPECT_EQ(engine::GameObject::Find("Star"), nullptr);
  EXPECT_TRUE(log.Contains("no live component")) << log.Joined();
}

TEST_F(PrefabMakerTest, TheRegistryForgetsADestroyedHostAndUnregistersOnlyItsOwn) {
  EXPECT_EQ(LevelLoadingHost::Live(), host);
  auto* other = engine::GameObject::Create("Other")->AddComponent<LoadingHostStandIn>();
  LevelLoadingHost::Unregister(other);
  EXPECT_EQ(LevelLoadingHost::Live(), host) << "not the current host: ignored";
  // Registering a second host replaces the first without an unregister in between.
  LevelLoadingHost::Register(other);
  EXPECT_EQ(LevelLoadingHost::Live(), other);
  // This host is destroyed while still registered. The registry then reports none; it does not
  // fall back to the first host, although that one is still alive.
  engine::Object::Destroy(&other->gameObject());
  world.Step(kFrame);
  EXPECT_EQ(LevelLoadingHost::Live(), nullptr);

  int calls = 0;
  Make([&](engine::GameObject*) { ++calls; });
  EXPECT_EQ(calls, 1) << "no host: the arrival goes on without a loading screen";
}

}  // namespace
