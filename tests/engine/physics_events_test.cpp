// Contact and trigger events: queued during the step, delivered after it, enter / stay / exit per pair.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace engine::physics;
using engine::Vector2;

constexpr float kDt = 1.0f / 50.0f;

// "Enter solid 1-2": phase, kind and the two shapes' user data.
std::string Describe(const ContactEvent& e) {
  const char* phase = e.phase == ContactPhase::Enter ? "Enter" : e.phase == ContactPhase::Stay ? "Stay" : "Exit";
  return std::string(phase) + (e.isTrigger ? " trigger " : " solid ") + std::to_string(e.shapeUserDataA) + "-" +
         std::to_string(e.shapeUserDataB);
}

class PhysicsEvents : public testing::Test {
 protected:
  PhysicsEvents() {
    ground = world.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    groundShape = world.CreateShape(ground, ShapeGeometry::Box({20, 1}), {.userData = 1});
  }
  // A dynamic ball (user data 2) resting on the ground, touching since at least one step.
  void RestBall(ShapeSettings settings = {.userData = 2}) {
    ball = world.CreateBody({.position = {0, 0.5f}});
    ballShape = world.CreateShape(ball, ShapeGeometry::Circle(0.5f), settings);
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    Drain();
  }
  std::vector<std::string> StepAndDrain(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(kDt);
    return Drain();
  }
  std::vector<std::string> Drain() {
    world.DrainEvents(events);
    std::vector<std::string> out;
    for (const ContactEvent& e : events) out.push_back(Describe(e));
    return out;
  }
  using Lines = std::vector<std::string>;

  PhysicsWorld world;
  BodyId ground, ball;
  ShapeId groundShape, ballShape;
  std::vector<ContactEvent> events;
};

TEST_F(PhysicsEvents, FallingBallEntersStaysOncePerStepAndExits) {
  ball = world.CreateBody({.position = {0, 1.0f}});
  ballShape = world.CreateShape(ball, ShapeGeometry::Circle(0.5f), {.userData = 2});
  EXPECT_EQ(world.PendingEventCount(), 0u);
  int steps = 0;
  Lines lines;
  while (lines.empty() && steps < 100) {
    lines = StepAndDrain();
    ++steps;
  }
  EXPECT_EQ(lines, Lines{"Enter solid 1-2"});
  EXPECT_GT(steps, 3);  // it fell first
  EXPECT_EQ(events[0].bodyA, ground);
  EXPECT_EQ(events[0].bodyB, ball);
  EXPECT_NEAR(events[0].normal.y, 1.0f, 1e-3f);           // from the ground towards the ball
  EXPECT_LT(events[0].relativeVelocity.y, -1.0f);         // the falling speed, before the bounce is solved
  EXPECT_NEAR(events[0].point.y, 0.0f, 0.02f);
  EXPECT_EQ(StepAndDrain(), Lines{"Stay solid 1-2"});
  EXPECT_EQ(StepAndDrain(3), (Lines{"Stay solid 1-2", "Stay solid 1-2", "Stay solid 1-2"}));
  world.SetTransform(ball, {0, 5}, 0);
  EXPECT_EQ(world.PendingEventCount(), 0u);  // nothing until the step
  EXPECT_EQ(StepAndDrain(), Lines{"Exit solid 1-2"});
  EXPECT_EQ(StepAndDrain(), Lines{});
}

TEST_F(PhysicsEvents, TriggerPairsReportTriggerEventsAndDoNotCollide) {
  struct Case {
    const char* name;
    bool groundTrigger, ballTrigger;
    bool expectTrigger;
  };
  const Case cases[] = {{"solid on solid", false, false, false},
                        {"ball is a trigger", false, true, true},
                        {"ground is a trigger", true, false, true},
                        {"both triggers", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    const BodyId floor = local.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    local.CreateShape(floor, ShapeGeometry::Box({20, 1}), {.isTrigger = c.groundTrigger, .userData = 1});
    const BodyId body = local.CreateBody({.position = {0, 0.6f}});
    local.CreateShape(body, ShapeGeometry::Circle(0.5f), {.isTrigger = c.ballTrigger, .userData = 2});
    std::vector<ContactEvent> all, drained;
    for (int i = 0; i < 50; ++i) {
      local.Step(kDt);
      local.DrainEvents(drained);
      all.insert(all.end(), drained.begin(), drained.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().phase, ContactPhase::Enter);
    for (const ContactEvent& e : all) EXPECT_EQ(e.isTrigger, c.expectTrigger);
    if (c.expectTrigger) {
      EXPECT_LT(local.GetPosition(body).y, -1.5f);  // fell through
      EXPECT_EQ(all.back().phase, ContactPhase::Exit);
      EXPECT_EQ(all.front().pointCount, 0);
    } else {
      EXPECT_NEAR(local.GetPosition(body).y, 0.5f, 0.02f);  // rests on the ground
      EXPECT_EQ(all.back().phase, ContactPhase::Stay);
      EXPECT_GT(all.back().pointCount, 0);
    }
  }
}

TEST_F(PhysicsEvents, SwitchingIsTriggerExitsTheOldKindAndEntersTheNew) {
  RestBall();
  world.SetTrigger(groundShape, true);
  EXPECT_EQ(StepAndDrain(), (Lines{"Exit solid 1-2", "Enter trigger 1-2"}));
  EXPECT_EQ(StepAndDrain(), Lines{"Stay trigger 1-2"});
  world.SetTrigger(groundShape, false);  // still overlapping: becomes solid again and pushes the ball out
  EXPECT_EQ(StepAndDrain(), (Lines{"Exit trigger 1-2", "Enter solid 1-2"}));
}

TEST_F(PhysicsEvents, PairsEndWithAnExitWhenTheirShapeStopsTakingPart) {
  struct Case {
    const char* name;
    void (*stop)(PhysicsWorld&, BodyId ball, ShapeId ballShape);
  };
  const Case cases[] = {
      {"shape destroyed", [](PhysicsWorld& w, BodyId, ShapeId s) { w.DestroyShape(s); }},
      {"body destroyed", [](PhysicsWorld& w, BodyId b, ShapeId) { w.DestroyBody(b); }},
      {"shape disabled", [](PhysicsWorld& w, BodyId, ShapeId s) { w.SetShapeEnabled(s, false); }},
      {"body not simulated", [](PhysicsWorld& w, BodyId b, ShapeId) { w.SetSimulated(b, false); }},
      {"layers stop colliding", [](PhysicsWorld& w, BodyId, ShapeId s) {
         w.SetShapeLayer(s, 4);
         w.SetLayersCollide(0, 4, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    const BodyId floor = local.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    local.CreateShape(floor, ShapeGeometry::Box({20, 1}), {.userData = 1});
    const BodyId body = local.CreateBody({.position = {0, 0.5f}, .userData = 20});
    const ShapeId shape = local.CreateShape(body, ShapeGeometry::Circle(0.5f), {.userData = 2});
    std::vector<ContactEvent> drained;
    for (int i = 0; i < 5; ++i) local.Step(kDt);
    local.DrainEvents(drained);
    c.stop(local, body, shape);
    local.Step(kDt);
    local.DrainEvents(drained);
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(Describe(drained[0]), "Exit solid 1-2");
    EXPECT_EQ(drained[0].bodyUserDataB, 20u);  // copied, readable after the body is gone
    EXPECT_EQ(drained[0].shapeB, shape);
    local.Step(kDt);
    local.DrainEvents(drained);
    EXPECT_TRUE(drained.empty());
  }
}

TEST_F(PhysicsEvents, DestroyingWhileReadingTheEventListIsSafe) {
  std::vector<BodyId> balls;
  for (int i = 0; i < 5; ++i) {
    balls.push_back(world.CreateBody({.position = {i * 2.0f, 0.5f}}));
    world.CreateShape(balls.back(), ShapeGeometry::Circle(0.5f), {.userData = 10u + i});
  }
  StepAndDrain(3);
  world.Step(kDt);
  world.DrainEvents(events);
  ASSERT_EQ(events.size(), 5u);
  for (const ContactEvent& e : events) {  // every handler destroys both bodies it is told about
    world.DestroyBody(e.bodyB);
    world.DestroyBody(e.bodyA);
    EXPECT_FALSE(world.IsValid(e.shapeB));
  }
  EXPECT_EQ(StepAndDrain().size(), 5u);  // five exits
}

TEST_F(PhysicsEvents, SwitchingBodyTypeKeepsAPairThatStillTouches) {
  RestBall();
  struct Case {
    BodyId* body;
    BodyType type;
    Lines expected;
  };
  // Dynamic ball on static ground. The ground becoming kinematic still touches a dynamic ball: the pair goes on.
  // The ball becoming static or kinematic against a static ground: Box2D makes no contact, so the pair exits.
  const Case cases[] = {{&ground, BodyType::Kinematic, {"Stay solid 1-2"}},
                        {&ground, BodyType::Static, {"Stay solid 1-2"}},
                        {&ball, BodyType::Static, {"Exit solid 1-2"}},
                        {&ball, BodyType::Dynamic, {"Enter solid 1-2"}},
                        {&ball, BodyType::Kinematic, {"Exit solid 1-2"}},
                        {&ball, BodyType::Dynamic, {"Enter solid 1-2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.body == &ball ? "ball -> " : "ground -> ") << static_cast<int>(c.type));
    world.SetBodyType(*c.body, c.type);
    EXPECT_EQ(world.GetBodyType(*c.body), c.type);
    EXPECT_EQ(StepAndDrain(), c.expected);
  }
}

TEST_F(PhysicsEvents, KinematicTriggerFindsStaticShapes) {
  // A piece dragged by the pointer (kinematic, trigger) over a static slot; Box2D alone makes no contact for it.
  const BodyId slot = world.CreateBody({.type = BodyType::Static, .position = {5, 5}});
  world.CreateShape(slot, ShapeGeometry::Box({1, 1}), {.userData = 3});
  const BodyId piece = world.CreateBody({.type = BodyType::Kinematic, .position = {0, 5}});
  world.CreateShape(piece, ShapeGeometry::Box({1, 1}), {.isTrigger = true, .userData = 4});
  EXPECT_EQ(StepAndDrain(), Lines{});
  world.SetTransform(piece, {5.6f, 5}, 0);
  EXPECT_EQ(StepAndDrain(), Lines{"Enter trigger 3-4"});
  EXPECT_EQ(StepAndDrain(), Lines{"Stay trigger 3-4"});
  world.SetTransform(piece, {7, 5}, 0);
  EXPECT_EQ(StepAndDrain(), Lines{"Exit trigger 3-4"});
}

TEST_F(PhysicsEvents, ConcaveShapePiecesMakeOnePair) {
  // A "W" resting on the ground touches it with several Box2D pieces: still one event per step.
  const BodyId w = world.CreateBody({.position = {0, 0.01f}});
  const ShapeId shape = world.CreateShape(
      w, ShapeGeometry::Polygon({{{-2, 0}, {-1, 0}, {-0.5f, 1}, {0, 0}, {0.5f, 1}, {1, 0}, {2, 0}, {2, 2}, {-2, 2}}}),
      {.userData = 5});
  ASSERT_GT(world.GetShapePieceCount(shape), 1);
  const Lines first = StepAndDrain(10);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "Enter solid 1-5");
  EXPECT_EQ(StepAndDrain(), Lines{"Stay solid 1-5"});
}

TEST_F(PhysicsEvents, AShapeRebuiltWhileTouchingStays) {
  // Rebuilding ends the old Box2D contact between steps and the next step begins a new one: the pair goes on.
  RestBall();
  world.SetShapeGeometry(ballShape, ShapeGeometry::Circle(0.5f));
  EXPECT_EQ(StepAndDrain(), Lines{"Stay solid 1-2"});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_GT(events[0].pointCount, 0);
  world.SetShapeScale(ballShape, {1.01f, 1.01f});
  EXPECT_EQ(StepAndDrain(), Lines{"Stay solid 1-2"});
}

TEST_F(PhysicsEvents, APileKeepsItsPairsInOrderThroughLandingsRemovalsAndRebuilds) {
  // 60 boxes (user data 2..61 in creation order) dropped in rows, some removed and some rebuilt on the way. Each
  // step: events in pair order, an Enter only for a pair that was not touching, a Stay or an Exit only for one that
  // was, and every touching solid pair with its contact point.
  std::vector<BodyId> boxes;
  std::vector<ShapeId> shapes;
  for (int i = 0; i < 60; ++i) {
    const Vector2 at{static_cast<float>(i % 10) * 1.1f - 5, 1 + static_cast<float>(i / 10) * 1.5f};
    boxes.push_back(world.CreateBody({.position = at}));
    shapes.push_back(
        world.CreateShape(boxes.back(), ShapeGeometry::Box({1, 1}), {.userData = static_cast<std::uint64_t>(i + 2)}));
  }
  std::map<std::pair<std::uint64_t, std::uint64_t>, bool> touching;
  int stays = 0;
  for (int step = 0; step < 200; ++step) {
    if (step == 80) {
      for (int i = 0; i < 60; i += 7) world.DestroyBody(boxes[i]);
    }
    if (step == 120) {
      for (int i = 3; i < 60; i += 7) world.SetShapeGeometry(shapes[i], ShapeGeometry::Box({0.9f, 0.9f}));
    }
    world.Step(kDt);
    world.DrainEvents(events);
    std::pair<std::uint64_t, std::uint64_t> last{0, 0};
    for (const ContactEvent& e : events) {
      SCOPED_TRACE(testing::Message() << "step " << step << ": " << Describe(e));
      const std::pair<std::uint64_t, std::uint64_t> key{e.shapeUserDataA, e.shapeUserDataB};
      EXPECT_LT(last, key);
      last = key;
      const bool was = touching.contains(key);
      EXPECT_EQ(was, e.phase != ContactPhase::Enter);
      if (e.phase == ContactPhase::Exit) {
        touching.erase(key);
      } else {
        touching[key] = true;
        EXPECT_GT(e.pointCount, 0);
      }
      stays += e.phase == ContactPhase::Stay ? 1 : 0;
    }
  }
  EXPECT_GT(stays, 1000);
}

}  // namespace

// Stays a caller turned off: a pair keeps them while either shape wants its kind; enters and exits always come; and
// stays turned back on carry the same data as in a world that never turned them off.
TEST_F(PhysicsEvents, StaysComeWhileEitherShapeWantsTheirKind) {
  struct Case {
    const char* name;
    bool groundTrigger;
    bool groundSolidStays, groundTriggerStays, ballSolidStays, ballTriggerStays;
    bool expectStays;
  };
  const Case cases[] = {{"solid pair, both off", false, false, false, false, false, false},
                        {"solid pair, only trigger stays wanted", false, false, true, false, true, false},
                        {"solid pair, the ground wants them", false, true, false, false, false, true},
                        {"solid pair, the ball wants them", false, false, false, true, false, true},
                        {"trigger pair, only solid stays wanted", true, true, false, true, false, false},
                        {"trigger pair, the ball wants them", true, false, false, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    const BodyId floor = local.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    const ShapeId floorShape =
        local.CreateShape(floor, ShapeGeometry::Box({20, 1}), {.isTrigger = c.groundTrigger, .userData = 1});
    const BodyId body = local.CreateBody({.position = {0, 0.45f}});
    const ShapeId bodyShape = local.CreateShape(body, ShapeGeometry::Circle(0.5f), {.userData = 2});
    local.SetShapeStayEvents(floorShape, c.groundSolidStays, c.groundTriggerStays);
    local.SetShapeStayEvents(bodyShape, c.ballSolidStays, c.ballTriggerStays);
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i) {
      local.Step(kDt);
      local.DrainEvents(events);
      for (const ContactEvent& e : events) lines.push_back(Describe(e));
    }
    local.DestroyShape(bodyShape);
    local.Step(kDt);
    local.DrainEvents(events);
    for (const ContactEvent& e : events) lines.push_back(Describe(e));
    const std::string kind = c.groundTrigger ? " trigger 1-2" : " solid 1-2";
    const Lines expected = c.expectStays ? Lines{"Enter" + kind, "Stay" + kind, "Stay" + kind, "Stay" + kind, "Exit" + kind}
                                         : Lines{"Enter" + kind, "Exit" + kind};
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(PhysicsEvents, StaysTurnedBackOnCarryTheCurrentContact) {
  // A tilted box lands and settles; one world has its stays off for the first 60 steps.
  auto build = [](PhysicsWorld& w) {
    const BodyId floor = w.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    const ShapeId floorShape = w.CreateShape(floor, ShapeGeometry::Box({20, 1}), {.userData = 1});
    const BodyId body = w.CreateBody({.position = {0.2f, 1.0f}, .angle = 0.3f});
    const ShapeId boxShape = w.CreateShape(body, ShapeGeometry::Box({1, 1}), {.userData = 2});
    return std::pair{floorShape, boxShape};
  };
  PhysicsWorld quiet, reference;
  const auto [quietFloor, quietBox] = build(quiet);
  build(reference);
  quiet.SetShapeStayEvents(quietFloor, false, false);
  quiet.SetShapeStayEvents(quietBox, false, true);  // trigger stays only: not this pair's kind
  std::vector<ContactEvent> referenceEvents;
  int compared = 0;
  for (int i = 0; i < 120; ++i) {
    if (i == 60) quiet.SetShapeStayEvents(quietFloor, true, false);
    quiet.Step(kDt);
    reference.Step(kDt);
    quiet.DrainEvents(events);
    reference.DrainEvents(referenceEvents);
    if (i < 60) {
      std::erase_if(referenceEvents, [](const ContactEvent& e) { return e.phase == ContactPhase::Stay; });
    } else {
      compared += static_cast<int>(referenceEvents.size());
    }
    ASSERT_EQ(events.size(), referenceEvents.size()) << "step " << i;
    for (std::size_t k = 0; k < events.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(Describe(events[k]), Describe(referenceEvents[k]));
      EXPECT_EQ(events[k].pointCount, referenceEvents[k].pointCount);
      EXPECT_EQ(events[k].point.x, referenceEvents[k].point.x);
      EXPECT_EQ(events[k].point.y, referenceEvents[k].point.y);
      EXPECT_EQ(events[k].normal.x, referenceEvents[k].normal.x);
      EXPECT_EQ(events[k].normal.y, referenceEvents[k].normal.y);
      EXPECT_EQ(events[k].relativeVelocity.x, referenceEvents[k].relativeVelocity.x);
      EXPECT_EQ(events[k].relativeVelocity.y, referenceEvents[k].relativeVelocity.y);
    }
  }
  EXPECT_EQ(compared, 60) << "the box rests on the ground from well before step 60: one stay a step";
}

// Settled steps reuse the previous step's pair list; what an event copies must still be today's.
TEST_F(PhysicsEvents, SettledPairsReportUserDataChangedSinceTheLastStep) {
  RestBall();
  EXPECT_EQ(StepAndDrain(3), (Lines{"Stay solid 1-2", "Stay solid 1-2", "Stay solid 1-2"}));
  world.SetShapeUserData(ballShape, 7);
  EXPECT_EQ(StepAndDrain(), Lines{"Stay solid 1-7"});
  world.SetBodyUserData(ball, 9);
  world.Step(kDt);
  world.DrainEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].bodyUserDataB, 9u);
  world.DestroyBody(ball);
  EXPECT_EQ(StepAndDrain(), Lines{"Exit solid 1-7"});
}

// A small box made deep inside three static circles (a level's piece arriving while the last level's pieces are
// still there) is pushed out by Box2D's time-of-impact passes, which begin and end the same contacts several times
// within the one step. Every pair that entered must exit once the circles go, and nothing may be left touching.
TEST(PhysicsEventsOverlap, ABodyPushedOutOfDeepOverlapExitsEveryPairWhenTheOthersGo) {
  PhysicsWorld world;
  std::vector<BodyId> circles;
  const Vector2 places[] = {{0.6f, 2.7f}, {0.1f, 1.1f}, {-0.6f, 1.3f}};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    circles.push_back(world.CreateBody({.type = BodyType::Static, .position = places[i]}));
    world.CreateShape(circles.back(), ShapeGeometry::Circle(0.7313f), {.userData = 10 + i});
  }
  const BodyId box = world.CreateBody({.position = {0, 1.9f}, .gravityScale = 0, .freezeRotation = true});
  world.CreateShape(box, ShapeGeometry::Box({0.3f, 0.3f}), {.userData = 1});

  std::map<std::pair<std::uint64_t, std::uint64_t>, int> open;  // entered less exited, per pair
  std::vector<ContactEvent> events;
  auto stepAndCount = [&] {
    world.Step(kDt);
    world.DrainEvents(events);
    for (const ContactEvent& e : events) {
      if (e.phase != ContactPhase::Stay) open[{e.shapeUserDataA, e.shapeUserDataB}] += e.phase == ContactPhase::Enter ? 1 : -1;
    }
  };
  stepAndCount();
  for (const BodyId circle : circles) world.DestroyBody(circle);
  stepAndCount();
  for (const auto& [pair, count] : open) EXPECT_EQ(count, 0) << pair.first << "-" << pair.second;
  stepAndCount();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world.BodyCount(), 1u);
}
