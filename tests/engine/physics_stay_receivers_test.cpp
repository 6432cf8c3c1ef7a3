// Stay messages skipped for pairs nobody can receive them on: however a receiver appears between frames (added,
// enabled, in place of another component, on either side, on the collider's or on the rigidbody's object), its
// stays come from the next frame on, with the contact seen from its side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace engine;

constexpr double kStep = 0.02;

// Logs "Object:Stay(Other) ny" (the normal's y as seen by the receiver, rounded) for every stay it gets.
class StayLog : public Behaviour {
  ENGINE_COMPONENT(StayLog, engine::Behaviour)
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnCollisionStay2D(Collision2D& c) override {
    const float ny = c.GetContact(0).normal.y;
    log->push_back(name() + ":Stay(" + c.collider->name() + ") " + (ny > 0.5f ? "up" : ny < -0.5f ? "down" : "side"));
  }
  void OnTriggerStay2D(Collider2D* other) override { log->push_back(name() + ":TriggerStay(" + other->name() + ")"); }
};

// A behaviour with no physics messages.
class Idle : public Behaviour {
  ENGINE_COMPONENT(Idle, engine::Behaviour)
};

// A ground and a crate falling onto it: the crate's rigidbody on "Crate", its box on the child "Lid".
struct CratePile {
  CratePile() {
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    groundBox = ground->AddComponent<BoxCollider2D>();
    groundBox->SetSize({20, 1});
    crate = world.CreateGameObject("Crate");
    crate->transform().SetPosition({0, 0.5f, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<Idle>();
    lid = world.CreateGameObject("Lid");
    lid->transform().SetParent(&crate->transform());
    lid->transform().SetLocalPosition({});
    lid->AddComponent<BoxCollider2D>();
    lid->AddComponent<Idle>();
  }
  StayLog* Listen(GameObject& go) {
    StayLog* s = go.AddComponent<StayLog>();
    s->log = &log;
    return s;
  }
  void Frames(int n) { world.StepFrames(n, kStep); }

  World world;
  GameObject *ground, *crate, *lid;
  BoxCollider2D* groundBox;
  std::vector<std::string> log;
};

TEST(PhysicsStayReceivers, AReceiverGetsStaysFromTheFrameAfterItAppears) {
  struct Case {
    const char* name;
    std::function<void(CratePile&)> before;  // at the start, before anything touches
    std::function<void(CratePile&)> appear;  // once the crate has rested for a while
    std::vector<std::string> expected;                  // over the three frames after
  };
  const std::vector<std::string> groundGets{"Ground:Stay(Lid) down", "Ground:Stay(Lid) down", "Ground:Stay(Lid) down"};
  const std::vector<std::string> lidGets{"Lid:Stay(Ground) up", "Lid:Stay(Ground) up", "Lid:Stay(Ground) up"};
  const std::vector<std::string> crateGets{"Crate:Stay(Ground) up", "Crate:Stay(Ground) up", "Crate:Stay(Ground) up"};
  const std::vector<Case> cases = {
      {"added to the ground", nullptr, [](auto& t) { t.Listen(*t.ground); }, groundGets},
      {"added to the collider's object", nullptr, [](auto& t) { t.Listen(*t.lid); }, lidGets},
      {"added to the rigidbody's object", nullptr, [](auto& t) { t.Listen(*t.crate); }, crateGets},
      {"enabled on the ground", [](auto& t) { t.Listen(*t.ground)->SetEnabled(false); },
       [](auto& t) { t.ground->template GetComponent<StayLog>()->SetEnabled(true); }, groundGets},
      {"in place of another behaviour (same component count)", nullptr,
       [](auto& t) {
         Object::DestroyImmediate(t.lid->template GetComponent<Idle>());
         t.Listen(*t.lid);
       },
       lidGets},
      {"there from the start on one side", [](auto& t) { t.Listen(*t.ground); }, [](auto&) {}, groundGets},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CratePile t;
    if (c.before) c.before(t);
    t.Frames(40);  // landed long ago; every base handler that was going to run has run
    t.log.clear();
    c.appear(t);
    t.Frames(3);
    EXPECT_EQ(t.log, c.expected);
  }
}

TEST(PhysicsStayReceivers, TriggerStaysFollowTheirOwnReceivers) {
  CratePile t;
  t.groundBox->SetIsTrigger(true);
  t.crate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  t.crate->transform().SetPosition({0, 0, 0});
  t.Frames(20);
  t.Listen(*t.crate);
  t.Frames(2);
  EXPECT_EQ(t.log, (std::vector<std::string>{"Crate:TriggerStay(Ground)", "Crate:TriggerStay(Ground)"}));
}

// Not visible to a game, but the point of it: with nobody listening the settled steps make no events at all.
TEST(PhysicsStayReceivers, NoStaysAreMadeForPairsNobodyReceives) {
  CratePile t;
  t.Frames(40);
  physics::PhysicsWorld& service = PhysicsScene2D::Of(*t.ground).service();
  service.Step(static_cast<float>(kStep));
  EXPECT_EQ(service.PendingEventCount(), 0u);
  t.Listen(*t.lid);
  t.Frames(1);
  service.Step(static_cast<float>(kStep));
  EXPECT_EQ(service.PendingEventCount(), 1u);
}

}  // namespace
