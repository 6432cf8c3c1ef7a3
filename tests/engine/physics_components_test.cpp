// The 2D physics components over the service: the overlap pick, what queries skip and see, transform sync,
// contact and trigger messages, run-time switches, sprite-shaped polygons, scale and buoyancy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/buoyancy_effector2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace engine;

// Builds small scenes of colliders and bodies in a fresh world for each test, then either queries
// them at once or steps whole frames and looks at transforms and messages. Recorders on different
// objects write into one shared log, so a test can check the order of messages across objects as
// well as their content. Queries must see changes to transforms, switches and sorting orders
// without a step, while motion and messages need frames. Many expected values rest on the default
// shapes: a 1 x 1 box and a circle of radius 0.5.
constexpr double kStep = 0.02;  // one fixed step per frame

// Records every physics message it gets as "Name:Message(Other)".
class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder, engine::Behaviour)

 public:
  // Not owned. It must outlive the component's last message; while it is null, messages are not
  // recorded.
  std::vector<std::string>* log = nullptr;
  GameObject* destroyOnEnter = nullptr;
  bool throwOnEnter = false;

 protected:
  // A null collider is written as "-", so such a message shows up in the log instead of crashing
  // the test.
  void Add(const std::string& what, const Collider2D* other) {
    if (log != nullptr) log->push_back(name() + ":" + what + "(" + (other ? other->name() : "-") + ")");
  }
  // The entry is written before the destroy and the throw, so the log shows that the handler ran
  // even when it ends with an exception.
  void OnCollisionEnter2D(Collision2D& c) override {
    Add("CollisionEnter", c.collider);
    if (destroyOnEnter != nullptr) Object::Destroy(destroyOnEnter);
    if (throwOnEnter) throw std::runtime_error("boom");
  }
  void OnCollisionStay2D(Collision2D& c) override { Add("CollisionStay", c.collider); }
  void OnCollisionExit2D(Collision2D& c) override { Add("CollisionExit", c.collider); }
  void OnTriggerEnter2D(Collider2D* other) override {
    Add("TriggerEnter", other);
    if (destroyOnEnter != nullptr) Object::Destroy(destroyOnEnter);
  }
  void OnTriggerStay2D(Collider2D* other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Add("TriggerExit", other); }
};

// Keeps the log's entries that start with a prefix, without the stays (they repeat every step).
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& dropped) {
  // An entry is dropped when the text occurs anywhere in it, so "Stay" removes both CollisionStay
  // and TriggerStay. The rest keep their order.
  std::vector<std::string> out;
  for (const std::string& s : log) {
    if (s.find(dropped) == std::string::npos) out.push_back(s);
  }
  return out;
}

// Owns the world, the message log and the captured engine log of one test. The fixed time step is
// set equal to the frame time, so Frames(n) means n simulation steps; with other values the tests
// that count messages or predict distances would no longer hold.
class PhysicsComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::SetFixedDeltaTime(static_cast<float>(kStep)); }

  template <class C = BoxCollider2D>
  C* Collider(const char* name, Vector3 position = {}) {
    GameObject* go = world_.CreateGameObject(name);
    go->transform().SetPosition(position);
    return go->AddComponent<C>();
  }
  // The box comes first and the rigidbody second, so each use also makes an existing collider
  // attach to a body added later. The shape is a box whatever name the test gives the object.
  Rigidbody2D* Body(const char* name, Vector3 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    BoxCollider2D* box = Collider(name, position);
    Rigidbody2D* rb = box->gameObject().AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // Several recorders may sit on one object; each gets its own messages and they all append to the
  // same log_.
  Recorder* Record(GameObject& go) {
    Recorder* r = go.AddComponent<Recorder>();
    r->log = &log_;
    return r;
  }
  void Frames(int n) { world_.StepFrames(n, kStep); }

  // Declared before world_, so it is built first and destroyed last and covers the world's whole
  // life.
  LogCapture capture_;
  World world_;
  std::vector<std::string> log_;
};

// ---- The pick ----

struct PickCase {
  const char* name;
  int olderOrder;  // sortingOrder of the older collider's SpriteRenderer; kNone: no renderer
  int newerOrder;
  bool newerIsTrigger;
  const char* expected;
};
// A marker for "add no renderer", so no case may use it as a real sorting order.
constexpr int kNone = -1000;

class OverlapPick : public PhysicsComponentsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(OverlapPick, HighestSortingOrderThenNewest) {
  const PickCase& c = GetParam();
  BoxCollider2D* older = Collider("Older");
  // The older box spans x -0.5 to 0.5 and this one -0.3 to 0.7, so the query point at x 0.1 lies
  // in both and only the ranking decides.
  BoxCollider2D* newer = Collider("Newer", {0.2f, 0, 0});
  newer->SetIsTrigger(c.newerIsTrigger);
  if (c.olderOrder != kNone) older->gameObject().AddComponent<SpriteRenderer>()->SetSortingOrder(c.olderOrder);
  if (c.newerOrder != kNone) newer->gameObject().AddComponent<SpriteRenderer>()->SetSortingOrder(c.newerOrder);

  Collider2D* picked = Physics2D::OverlapPoint({0.1f, 0.0f});
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->name(), c.expected);
  const std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0.1f, 0.0f});
  ASSERT_EQ(all.size(), 2u);
  // The list has to be ranked by the same rule as the single pick, with the winner in front.
  EXPECT_EQ(all.front(), picked);
  EXPECT_EQ(Physics2D::OverlapCircle({0.1f, 0.0f}, 0.05f), picked);
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0.0f}, {0, 0}).collider, picked) << "a zero-length ray is a point query";
}

// The name in each row is the expected winner. A missing renderer ranks as order 0: in the fourth
// case the older box has none and beats the newer one at -1, while with equal orders the newer one
// wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapPick,
    ::testing::Values(PickCase{"NewestWinsWithoutRenderers", kNone, kNone, false, "Newer"},
                      PickCase{"NewestWinsAmongEqualOrders", 3, 3, false, "Newer"},
                      PickCase{"HigherOrderBeatsNewer", 5, 0, false, "Older"},
                      PickCase{"NoRendererCountsAsZero", kNone, -1, false, "Older"},
                      PickCase{"TriggerIsFoundAndPicked", 0, 1, true, "Newer"},
                      PickCase{"OrderChangedAfterCreationCounts", 0, 2, false, "Newer"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsComponentsTest, SortingOrderIsReadAtQueryTime) {
  BoxCollider2D* older = Collider("Older");
  Collider("Newer");
  SpriteRenderer* renderer = older->gameObject().AddComponent<SpriteRenderer>();
  // The older box's new renderer still has its starting order, which ties with the missing one on
  // the newer box, so age decides. After the change to 1 the older box wins with no step in
  // between.
  EXPECT_EQ(Physics2D::OverlapPoint({})->name(), "Newer");
  renderer->SetSortingOrder(1);
  EXPECT_EQ(Physics2D::OverlapPoint({})->name(), "Older");
}

// ---- What queries skip ----

TEST_F(PhysicsComponentsTest, QueriesSkipDisabledInactiveAndNonSimulated) {
  // Each case is a pair of switches that must undo each other, because all cases run in turn on
  // the same two objects.
  struct Case {
    const char* name;
    void (*hide)(Collider2D&);
    void (*show)(Collider2D&);
  };
  const Case cases[] = {
      {"disabled collider", [](Collider2D& c) { c.SetEnabled(false); }, [](Collider2D& c) { c.SetEnabled(true); }},
      {"inactive object", [](Collider2D& c) { c.gameObject().SetActive(false); },
       [](Collider2D& c) { c.gameObject().SetActive(true); }},
      {"inactive parent",
       [](Collider2D& c) { c.transform().parent()->gameObject().SetActive(false); },
       [](Collider2D& c) { c.transform().parent()->gameObject().SetActive(true); }},
      {"non-simulated body", [](Collider2D& c) { c.attachedRigidbody()->SetSimulated(false); },
       [](Collider2D& c) { c.attachedRigidbody()->SetSimulated(true); }},
  };
  // Top is created after Below and so wins while it is visible. It needs the parent for the
  // inactive parent case and the rigidbody for the non-simulated one.
  GameObject* parent = world_.CreateGameObject("Parent");
  BoxCollider2D* below = Collider("Below");
  BoxCollider2D* top = Collider("Top");
  top->transform().SetParent(&parent->transform());
  top->gameObject().AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Confirms that the case before has restored everything; otherwise a failure there would be
    // blamed on this case.
    ASSERT_EQ(Physics2D::OverlapPoint({}), top);
    c.hide(*top);
    EXPECT_EQ(Physics2D::OverlapPoint({}), below);
    EXPECT_EQ(Physics2D::OverlapPointAll({}).size(), 1u);
    EXPECT_FALSE(top->OverlapPoint({}));
    // The two boxes coincide, so the check only demands that the hit is not the hidden one.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}).collider == top);
    c.show(*top);
    EXPECT_EQ(Physics2D::OverlapPoint({}), top);
    EXPECT_TRUE(top->OverlapPoint({}));
  }
}

TEST_F(PhysicsComponentsTest, LayerMaskFiltersByObjectLayer) {
  BoxCollider2D* a = Collider("A");
  BoxCollider2D* b = Collider("B");
  b->gameObject().SetLayer(5);
  // Bit n of the mask selects layer n. B is newer and would win an unfiltered query, so finding A
  // here shows that the mask applies before the pick.
  EXPECT_EQ(Physics2D::OverlapPoint({}, 1u << 0), a);
  EXPECT_EQ(Physics2D::OverlapPoint({}, 1u << 5), b);
  EXPECT_EQ(Physics2D::OverlapPoint({}, 1u << 3), nullptr);
}

// ---- Moves are seen at once ----

TEST_F(PhysicsComponentsTest, MovedObjectsAreFoundWithoutAStep) {
  struct Case {
    const char* name;
    RigidbodyType2D type;
    bool withBody;
  };
  // The first row's type is not applied, since it has no rigidbody; a collider alone stands for
  // the static case.
  const Case cases[] = {{"static collider", RigidbodyType2D::Static, false},
                        {"kinematic", RigidbodyType2D::Kinematic, true},
                        {"dynamic", RigidbodyType2D::Dynamic, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = world_.CreateGameObject("Parent");
    BoxCollider2D* box = Collider("Box");
    box->transform().SetParent(&parent->transform());
    if (c.withBody) box->gameObject().AddComponent<Rigidbody2D>()->SetBodyType(c.type);
    EXPECT_EQ(Physics2D::OverlapPoint({}), box);

    // Moves only the transform. The next query has to bring the shape up to date by itself, both
    // to lose the old place and to find the new one.
    box->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);

    parent->transform().SetPosition({0, 20, 0});  // the parent carries it
    EXPECT_EQ(Physics2D::OverlapPoint({10, 20}), box);
    EXPECT_NEAR(box->bounds().center.y, 20.0f, 1e-4f);
    // Takes the child box with it, so the next round starts again with nothing at the origin.
    Object::DestroyImmediate(parent);
  }
}

TEST_F(PhysicsComponentsTest, ScaleAppliesAndRebuildsOnChange) {
  GameObject* parent = world_.CreateGameObject("Parent");
  CircleCollider2D* circle = Collider<CircleCollider2D>("Circle");
  circle->transform().SetParent(&parent->transform());
  circle->transform().SetLocalScale({2, 1, 1});  // circles take the larger axis
  // The y scale is 1, yet y 0.9 is inside because the radius becomes 0.5 * 2 = 1. Back at scale 1
  // it is outside, and the parent's scale of 3 gives radius 1.5, which takes in 1.4.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), circle);
  circle->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
  parent->transform().SetLocalScale({3, 3, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.4f}), circle);
  EXPECT_NEAR(circle->bounds().size().x, 3.0f, 1e-3f);
}

// ---- Sync with the simulation ----

TEST_F(PhysicsComponentsTest, DynamicBodyFallsAndItsTransformFollows) {
  // After 25 steps of 0.02 s the fall is about 0.5 * 9.81 * 0.25 = 1.23, which leaves y near 3.77.
  // The tolerance of 0.1 allows for motion computed in steps rather than by the exact formula.
  Rigidbody2D* rb = Body("Ball", {1, 5, 3});
  Frames(25);  // half a second
  const Vector3 p = rb->transform().position();
  EXPECT_NEAR(p.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.z, 3.0f) << "z is kept";
  EXPECT_NEAR(rb->position().y, p.y, 1e-5f);
  EXPECT_LT(rb->velocity().y, -4.0f);

  rb->transform().SetPosition({-4, 8, 3});  // game code teleports it, velocity kept
  EXPECT_EQ(Physics2D::OverlapPoint({-4, 8}), rb->GetComponent<Collider2D>());
  Frames(1);
  EXPECT_NEAR(rb->transform().position().x, -4.0f, 1e-4f);
  // At about 4.9 units a second one step moves it by about 0.1. Had the teleport reset the
  // velocity, the first step would move it only about 0.004, so the bound of 0.08 tells the two
  // apart.
  EXPECT_LT(rb->transform().position().y, 8.0f - 0.08f);
}

TEST_F(PhysicsComponentsTest, DynamicChildOfAMovedParentWritesItsWorldPose) {
  GameObject* water = world_.CreateGameObject("Water");
  water->transform().SetPosition({10, 0, 0});
  water->transform().SetLocalScale({2, 2, 1});
  // The parent sits at x 10 with scale 2, so the simulated world pose has to be converted on its
  // way back: world x 10 is local x 0. Written unconverted as a local position it would end up at
  // 10 + 2 * 10 = 30.
  Rigidbody2D* rb = Body("Piece", {10, 4, 0});
  rb->transform().SetParent(&water->transform());
  Frames(10);
  EXPECT_NEAR(rb->transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-4f);
  EXPECT_LT(rb->position().y, 4.0f);
}

TEST_F(PhysicsComponentsTest, KinematicChildrenFollowTheirMovingParents) {
  Collider("Slot", {5, 0, 0})->SetIsTrigger(true);
  Record(*GameObject::Find("Slot"));
  GameObject* hand = world_.CreateGameObject("Hand");
  Rigidbody2D* piece = Body("Piece", {0, 0, 0}, RigidbodyType2D::Kinematic);
  piece->transform().SetParent(&hand->transform());
  // A first frame with the piece far from the slot, to show that nothing is reported before they
  // meet.
  Frames(1);
  EXPECT_TRUE(log_.empty());
  for (int i = 1; i <= 5; ++i) {
    hand->transform().SetPosition({static_cast<float>(i), 0, 0});
    Frames(1);
    EXPECT_NEAR(piece->position().x, static_cast<float>(i), 1e-4f);
  }
  // The slot spans x 4.5 to 5.5 and the piece reaches half a unit to each side. However early the
  // overlap starts, it may be entered only once during the five moves.
  EXPECT_EQ(Without(log_, "Stay"), (std::vector<std::string>{"Slot:TriggerEnter(Piece)"}));
  EXPECT_FLOAT_EQ(piece->transform().localPosition().x, 0.0f) << "the kinematic body did not move its transform";
}

TEST_F(PhysicsComponentsTest, KinematicMovePositionSweepsToTheTarget) {
  Rigidbody2D* rb = Body("Mover", {0, 0, 0}, RigidbodyType2D::Kinematic);
  rb->MovePosition({1, 2});
  Frames(1);
  EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-4f);
  rb->MovePosition({40, 2});  // beyond what one step sweeps: placed there after the step
  Frames(1);
  EXPECT_NEAR(rb->transform().position().x, 40.0f, 1e-4f);
  // The way back from 40 is again longer than one sweep. The frames after it check that no
  // leftover velocity carries the body on.
  rb->MovePosition({1, 2});
  Frames(1);
  EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 2.0f, 1e-4f);
  Frames(3);
  EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-4f) << "the sweep lasts one step";
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsComponentsTest, BodyTypeAndTriggerSwitchAtRunTime) {
  // The top of the ground is at y -0.5, so a 1 x 1 box comes to rest with its centre at y 0.
  Collider("Ground", {0, -1, 0})->SetSize({20, 1});
  Rigidbody2D* rb = Body("Box", {0, 3, 0});
  Frames(5);
  const float falling = rb->transform().position().y;
  EXPECT_LT(falling, 3.0f);

  rb->SetBodyType(RigidbodyType2D::Static);
  Frames(5);
  EXPECT_FLOAT_EQ(rb->transform().position().y, falling) << "static: no fall";
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);

  // The body is static at this point, not kinematic; clearing the flag has to make it dynamic,
  // which the fall that follows proves.
  rb->SetIsKinematic(false);
  Frames(100);
  EXPECT_NEAR(rb->transform().position().y, 0.0f, 0.05f) << "dynamic again: rests on the ground";

  // Added only after the landing, so the log starts with the box already in contact and holds no
  // CollisionEnter for it.
  Record(rb->gameObject());
  // The pair keeps overlapping while its kind changes, so the collision must end before the
  // trigger contact begins. The 10 frames drop the box by about 0.2, enough for the bound of -0.1.
  rb->GetComponent<Collider2D>()->SetIsTrigger(true);
  Frames(10);
  const std::vector<std::string> events = Without(log_, "Stay");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "Box:CollisionExit(Ground)");
  EXPECT_EQ(events[1], "Box:TriggerEnter(Ground)");
  EXPECT_LT(rb->transform().position().y, -0.1f) << "a trigger falls through";
}

// ---- Contact and trigger messages ----

class Stepper : public Behaviour {
  ENGINE_COMPONENT(Stepper, engine::Behaviour)
 public:
  // Must be set before the first frame, because FixedUpdate writes through it without a null
  // check.
  std::vector<std::string>* log = nullptr;

 protected:
  void FixedUpdate() override { log->push_back("FixedUpdate"); }
};

TEST_F(PhysicsComponentsTest, CollisionMessagesReachBothObjectsAfterTheStepInOrder) {
  BoxCollider2D* ground = Collider("Ground", {0, -0.5f, 0});
  ground->SetSize({20, 1});
  Record(ground->gameObject());
  // A compound body: the rigidbody's object has no collider of its own; its child has the box.
  GameObject* crate = world_.CreateGameObject("Crate");
  // The lid's underside starts 0.02 above the ground and one step of falling closes only about
  // 0.004 of that. The test still expects the Enter in the first frame, so contact has to begin at
  // a small gap.
  crate->transform().SetPosition({0, 0.52f, 0});
  Rigidbody2D* rb = crate->AddComponent<Rigidbody2D>();
  Record(*crate);
  BoxCollider2D* lid = Collider("Lid", {0, 0.52f, 0});
  // Parenting is what ties the lid to the crate's rigidbody; the lid has none of its own.
  lid->transform().SetParent(&crate->transform());
  Record(lid->gameObject());
  EXPECT_EQ(lid->attachedRigidbody(), rb);
  crate->AddComponent<Stepper>()->log = &log_;

  Frames(1);
  ASSERT_GE(log_.size(), 4u);
  // FixedUpdate comes first because forces and moves made there have to be in place before the
  // step whose messages follow.
  EXPECT_EQ(log_[0], "FixedUpdate");
  // Per event: the older collider's side (Ground), then the other side, its collider's object first.
  EXPECT_EQ(log_[1], "Ground:CollisionEnter(Lid)");
  EXPECT_EQ(log_[2], "Lid:CollisionEnter(Ground)");
  EXPECT_EQ(log_[3], "Crate:CollisionEnter(Ground)");
  log_.clear();
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"FixedUpdate", "Ground:CollisionStay(Lid)", "Lid:CollisionStay(Ground)",
                                            "Crate:CollisionStay(Ground)"}));
  log_.clear();
  // Lifts the crate clear of the ground, so the next frame must report the end of the contact and
  // no further stay.
  rb->transform().SetPosition({0, 10, 0});
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"FixedUpdate", "Ground:CollisionExit(Lid)", "Lid:CollisionExit(Ground)",
                                            "Crate:CollisionExit(Ground)"}));
}

// What Collision2D carries, seen from each side.
class ContactProbe : public Behaviour {
  ENGINE_COMPONENT(ContactProbe, engine::Behaviour)
 public:
  bool got = false;
  Collision2D seen;

 protected:
  void OnCollisionEnter2D(Collision2D& c) override {
    // Keeps a copy of the first collision only; later ones must not overwrite the values the test
    // compares.
    if (!got) seen = c;
    got = true;
  }
};

TEST_F(PhysicsComponentsTest, CollisionDataIsFromEachReceiversSide) {
  BoxCollider2D* ground = Collider("Ground", {0, -0.5f, 0});
  ground->SetSize({20, 1});
  ContactProbe* groundProbe = ground->gameObject().AddComponent<ContactProbe>();
  // The underside is 0.05 above the ground and the speed of 3 covers 0.06 in one step, so the
  // impact falls in the first frame.
  Rigidbody2D* ball = Body("Ball", {0, 0.55f, 0});
  ball->SetVelocity({0, -3});
  ContactProbe* ballProbe = ball->gameObject().AddComponent<ContactProbe>();
  Frames(1);
  ASSERT_TRUE(groundProbe->got && ballProbe->got);
  EXPECT_EQ(ballProbe->seen.collider, ground);
  EXPECT_EQ(ballProbe->seen.otherRigidbody, ball);
  // In the data, collider and rigidbody describe the other party and otherRigidbody the receiver's
  // own body. The ground has no Rigidbody2D, so the ball sees null here.
  EXPECT_EQ(ballProbe->seen.rigidbody, nullptr);
  EXPECT_NEAR(ballProbe->seen.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
  EXPECT_NEAR(groundProbe->seen.GetContact(0).normal.y, -1.0f, 1e-3f);
  // The relative velocity is the other side's minus the receiver's own: 0 - (-3) = 3 for the ball
  // and -3 for the ground. The bound of 2.5 leaves room for what the step changes.
  EXPECT_GT(ballProbe->seen.relativeVelocity.y, 2.5f) << "the ground comes up at the ball";
  EXPECT_LT(groundProbe->seen.relativeVelocity.y, -2.5f);
  // Asking past the last contact must give an empty one, recognisable by its null collider.
  EXPECT_EQ(groundProbe->seen.GetContact(1).collider, nullptr) << "one contact only";
}

TEST_F(PhysicsComponentsTest, TriggerMessagesEnterStayExit) {
  Collider("Area")->SetIsTrigger(true);
  Record(*GameObject::Find("Area"));
  Rigidbody2D* piece = Body("Piece", {5, 0, 0}, RigidbodyType2D::Kinematic);
  Record(piece->gameObject());
  Frames(1);
  piece->transform().SetPosition({0.5f, 0, 0});
  // Two frames in place give exactly one Enter and one Stay; a third would add another Stay and
  // break the full comparison below.
  Frames(2);
  piece->transform().SetPosition({5, 0, 0});
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Area:TriggerEnter(Piece)", "Piece:TriggerEnter(Area)",
                                            "Area:TriggerStay(Piece)", "Piece:TriggerStay(Area)",
                                            "Area:TriggerExit(Piece)", "Piece:TriggerExit(Area)"}));
}

TEST_F(PhysicsComponentsTest, DisabledDestroyedAndFaultingReceivers) {
  BoxCollider2D* area = Collider("Area");
  area->SetIsTrigger(true);
  Recorder* disabled = Record(area->gameObject());
  disabled->SetEnabled(false);
  Rigidbody2D* a = Body("A", {0, 0, 0}, RigidbodyType2D::Kinematic);
  // B overlaps both the area and A, so messages for it would be due in the same step in which A's
  // handler destroys it.
  Rigidbody2D* b = Body("B", {0.3f, 0, 0}, RigidbodyType2D::Kinematic);
  // A is older than B; A's handler destroys B, so B's own handlers never run.
  Record(a->gameObject())->destroyOnEnter = &b->gameObject();
  Record(b->gameObject());
  // Refers to the object without keeping it alive, so it turns false once the object is gone.
  const Ref<GameObject> destroyed(&b->gameObject());
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A:TriggerEnter(Area)"}))
      << "disabled Area recorder gets nothing; B was destroyed by A's handler";
  EXPECT_FALSE(destroyed);

  // A throwing handler is logged with its object and ends only that call.
  log_.clear();
  BoxCollider2D* ground = Collider("Ground", {20, -0.5f, 0});
  ground->SetSize({4, 1});
  Recorder* thrower = Record(ground->gameObject());
  thrower->throwOnEnter = true;
  // A second recorder on the same object. Both Enter entries must appear, which shows that the
  // exception in the first handler does not keep the message from the next component.
  Record(ground->gameObject());
  Body("Ball", {20, 0.55f, 0})->SetVelocity({0, -1});
  Frames(5);
  EXPECT_TRUE(capture_.Contains("/Ground (Recorder.OnCollisionEnter2D): boom")) << capture_.Joined();
  EXPECT_EQ(Without(log_, "Stay"), (std::vector<std::string>{"Ground:CollisionEnter(Ball)", "Ground:CollisionEnter(Ball)",
                                                               }));
}

TEST_F(PhysicsComponentsTest, ADisabledColliderExitsButADestroyedOneIsNotHandedOn) {
  BoxCollider2D* area = Collider("Area");
  area->SetIsTrigger(true);
  Record(area->gameObject());
  Rigidbody2D* a = Body("A", {0, 0, 0}, RigidbodyType2D::Kinematic);
  Rigidbody2D* b = Body("B", {0.2f, 0, 0}, RigidbodyType2D::Kinematic);
  Frames(1);
  log_.clear();
  // The two colliders leave the area in different ways. A still exists and can be passed to
  // OnTriggerExit2D; B is gone, so its exit is left out rather than handed on as a dead pointer.
  a->GetComponent<Collider2D>()->SetEnabled(false);
  Object::DestroyImmediate(&b->gameObject());
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Area:TriggerExit(A)"}));
}

// ---- Colliders and their bodies ----

TEST_F(PhysicsComponentsTest, CollidersReattachWhenRigidbodiesComeAndGo) {
  BoxCollider2D* box = Collider("Box", {0, 5, 0});
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody2D* rb = box->gameObject().AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Frames(5);
  EXPECT_LT(box->transform().position().y, 5.0f) << "the collider's body now falls";
  // Without its rigidbody the collider must stay usable: it stops falling, keeps its place and can
  // still be found there.
  Object::DestroyImmediate(rb);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  const float y = box->transform().position().y;
  Frames(5);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box) << "back on a static body of its own";
}

TEST_F(PhysicsComponentsTest, PolygonColliderAddedAtRunTimeTakesTheSpriteOutline) {
  auto triangle = std::make_shared<Sprite>();
  triangle->width = 200;
  triangle->height = 200;
  // The slanted side is the line x + y = 0, so (-0.5, -0.5) is inside and (0.5, 0.5) outside,
  // although both lie within the 2 x 2 picture.
  triangle->outline = {{{-1, -1}, {1, -1}, {-1, 1}}};  // local units around the pivot
  auto plain = std::make_shared<Sprite>(*triangle);
  plain->outline.clear();

  GameObject* shaped = world_.CreateGameObject("Shaped");
  shaped->AddComponent<SpriteRenderer>()->SetSprite(triangle);
  // The sprite is set before the collider is added, because the collider takes its outline from
  // the renderer it finds at that moment.
  PolygonCollider2D* polygon = shaped->AddComponent<PolygonCollider2D>();
  ASSERT_EQ(polygon->pathCount(), 1);
  EXPECT_EQ(polygon->GetPath(0).size(), 3u);
  EXPECT_TRUE(polygon->OverlapPoint({-0.5f, -0.5f}));
  EXPECT_FALSE(polygon->OverlapPoint({0.5f, 0.5f})) << "inside the picture but outside the outline";

  GameObject* boxed = world_.CreateGameObject("Boxed");
  boxed->transform().SetPosition({10, 0, 0});
  boxed->AddComponent<SpriteRenderer>()->SetSprite(plain);
  PolygonCollider2D* box = boxed->AddComponent<PolygonCollider2D>();
  // The 200 pixels come out as 2 units, so the box around x 10 ends at 11, between the two points
  // tested.
  EXPECT_TRUE(box->OverlapPoint({10.9f, 0.9f})) << "no outline: the sprite's box";
  EXPECT_FALSE(box->OverlapPoint({11.1f, 0.0f}));

  EXPECT_EQ(polygon->GetPath(3).size(), 0u);
  EXPECT_TRUE(capture_.Contains("GetPath(3) out of range"));
}

TEST_F(PhysicsComponentsTest, BuoyancyEffectorFloatsABodyOfHalfTheDensity) {
  BoxCollider2D* water = Collider("Water", {0, -5, 0});
  water->SetSize({20, 10});
  water->SetIsTrigger(true);
  BuoyancyEffector2D* effector = water->gameObject().AddComponent<BuoyancyEffector2D>();
  effector->SetDensity(2.0f);
  effector->SetSurfaceLevel(5.0f);  // local units: the top of the 20 x 10 box
  effector->SetLinearDrag(5.0f);     // settles without bobbing for long
  Rigidbody2D* log = Body("Log", {0, 1, 0});
  log->GetComponent<Collider2D>()->SetDensity(1.0f);
  // Takes the mass from density and area. Floating half under depends on the ratio 1 to 2, which a
  // mass set apart from the density would not keep.
  log->SetUseAutoMass(true);
  log->SetFreezeRotation(true);  // a square at half density would tip over
  Frames(400);
  EXPECT_NEAR(log->transform().position().y, 0.0f, 0.06f) << "half of a 1 x 1 box under the surface at y 0";

  effector->SetEnabled(false);
  // In 0.6 s of free fall the box drops about 1.8, well past the bound.
  Frames(30);
  EXPECT_LT(log->transform().position().y, -1.0f) << "no fluid: it sinks";
}

TEST_F(PhysicsComponentsTest, GravityAndRaycasts) {
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
  BoxCollider2D* wall = Collider("Wall", {5, 0, 0});
  BoxCollider2D* far = Collider("Far", {8, 0, 0});
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The fraction is the distance over the length asked for, not over the distance to the last hit.
  EXPECT_NEAR(hit.fraction, 4.5f / 20.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  const std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(all.size(), 2u);
  // Hits are sorted by distance, so the farther box comes second.
  EXPECT_EQ(all[1].collider, far);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f)) << "too short";

  // A camera-like ray straight down the z axis finds what is under its x, y.
  const RaycastHit2D under = Physics2D::GetRayIntersection(Ray{{8.2f, 0.1f, -10.0f}, {0, 0, 1}});
  EXPECT_EQ(under.collider, far);
  // The ray starts at z -10 and meets the colliders' plane at z 0, hence the distance of 10.
  EXPECT_NEAR(under.distance, 10.0f, 1e-4f);

  // Set before the body is created, so no step pulls on it and its height can be compared without
  // a tolerance for falling.
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* floating = Body("Floating", {-10, 0, 0});
  Frames(10);
  EXPECT_FLOAT_EQ(floating->transform().position().y, 0.0f);
}

}  // namespace
