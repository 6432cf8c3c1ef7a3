// Instantiate from live objects: serialise + rebuild through the field registry, references inside the copy
// remapped, references outside kept, "(Clone)" naming, Awake at once and Start at the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/instantiate.h"

namespace {

// Not a component itself. It lets Body hold a reference by interface, which must be remapped like
// one to the concrete type.
class IHand {
 public:
  virtual ~IHand() = default;
};

class Hand : public engine::Behaviour, public IHand {
  ENGINE_COMPONENT(Hand, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Hand>& t) {
    // Only registered fields are carried into a copy. grabs is left out, so a copy starts at 0,
    // and Grab is registered so that a persistent call can find it by name.
    t.Field("grip", &Hand::grip);
    t.Method("Grab", &Hand::Grab);
  }
  void Grab() { ++grabs; }
  float grip = 0.0f;
  int grabs = 0;
};

// A plain record held in a list, which puts references one level below the component's own fields.
// Remapping has to reach them there too.
struct Link {
  engine::Ref<engine::GameObject> object;
  engine::Ref<Hand> hand;
  static void Describe(engine::RecordBuilder<Link>& r) { r.Field("object", &Link::object).Field("hand", &Link::hand); }
};

class Body : public engine::Behaviour {
  ENGINE_COMPONENT(Body, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Body>& t) {
    // This list decides what a copy receives. The counters and speedAtAwake are not in it and
    // therefore start from their initialisers in a copy.
    t.Field("speed", &Body::speed)
        .Field("self", &Body::self)
        .Field("arm", &Body::arm)
        .Field("hand", &Body::hand)
        .Field("anyHand", &Body::anyHand)
        .Field("outside", &Body::outside)
        .Field("outsideHand", &Body::outsideHand)
        .Field("links", &Body::links)
        .Field("sprite", &Body::sprite)
        .Field("onTap", &Body::onTap)
        .Field("tint", &Body::tint);
    // InvokeRepeating looks the method up by this name.
    t.Method("Tick", &Body::Tick);
  }
  void Awake() override {
    ++awakes;
    // Keeps the speed seen during Awake. A copy that woke before its fields were set would record
    // the default 1 instead of the original's 3.
    speedAtAwake = speed;
  }
  void Start() override { ++starts; }
  void Tick() { ++ticks; }
  // Does not finish by itself, so it still counts as a running routine when a test takes its copy.
  engine::Routine Forever() {
    for (;;) co_await engine::NextFrame{};
  }

  float speed = 1.0f;
  engine::Ref<engine::GameObject> self;
  engine::Ref<engine::GameObject> arm;
  engine::Ref<Hand> hand;
  engine::Ref<IHand> anyHand;
  engine::Ref<engine::GameObject> outside;
  engine::Ref<Hand> outsideHand;
  std::vector<Link> links;
  engine::SpriteRef sprite;
  engine::Event<> onTap;
  engine::Color tint = engine::Color::white;

  int awakes = 0, starts = 0, ticks = 0;
  float speedAtAwake = -1.0f;
};

class ContentInstantiate : public ::testing::Test {
 protected:
  // Builds Robot with the children Arm, which carries a Hand, and Sleeping, which is inactive,
  // plus a separate Other with its own Hand. Body refers to both sides, so that each test can tell
  // a remapped reference from a kept one.
  void SetUp() override {
    other = engine::GameObject::Create("Other");
    otherHand = other->AddComponent<Hand>();
    original = engine::GameObject::Create("Robot");
    original->SetTag("Player");
    original->SetLayer(4);
    original->transform().SetPosition({1, 2, 0});
    arm = engine::GameObject::Create("Arm");
    arm->transform().SetParent(&original->transform(), false);
    arm->transform().SetLocalPosition({0, 1, 0});
    hand = arm->AddComponent<Hand>();
    hand->grip = 0.75f;
    hand->SetEnabled(false);
    auto* sleeping = engine::GameObject::Create("Sleeping");
    sleeping->transform().SetParent(&original->transform(), false);
    sleeping->SetActive(false);
    body = original->AddComponent<Body>();
    body->speed = 3.0f;
    body->self = original;
    body->arm = arm;
    body->hand = hand;
    body->anyHand = engine::Ref<IHand>(hand);
    body->outside = other;
    body->outsideHand = otherHand;
    // One link points inside the copied tree and one outside, so both outcomes are checked within
    // the same list.
    body->links = {{arm, hand}, {other, otherHand}};
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "robot";
    body->sprite = sprite;
    body->tint = engine::Color(2.0f, 0.5f, 0.0f, 1.0f);  // outside [0, 1]: a live value is copied as it is
    body->onTap.AddPersistentCall({engine::Ref<engine::Object>(hand), "Grab", {}, false});
    body->onTap.AddPersistentCall({engine::Ref<engine::Object>(otherHand), "Grab", {}, false});
    // The routine and the repeating call give the original runtime state, and the step lets it
    // run, so that a copy which wrongly took it over would show.
    body->StartCoroutine(body->Forever());
    body->InvokeRepeating("Tick", 0.0f, 0.01f);
    world.Step(0.02);
  }

  // Members are destroyed in reverse order, so the log outlives the world and is still there
  // during its teardown.
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* other = nullptr;
  Hand* otherHand = nullptr;
  engine::GameObject* original = nullptr;
  engine::GameObject* arm = nullptr;
  Hand* hand = nullptr;
  Body* body = nullptr;
};

TEST_F(ContentInstantiate, ReferencesInsideTheCopyAreRemappedAndOutsideOnesKept) {
  engine::GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr) << log.Joined();
  EXPECT_EQ(copy->name(), "Robot(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer(), 4);
  EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 0)) << "the original's world pose";
  ASSERT_EQ(copy->transform().childCount(), 2);
  engine::GameObject* copyArm = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyArm->name(), "Arm") << "children keep their names";
  EXPECT_EQ(copyArm->transform().localPosition(), engine::Vector3(0, 1, 0));
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject().activeSelf());

  auto* copyBody = copy->GetComponent<Body>();
  auto* copyHand = copyArm->GetComponent<Hand>();
  ASSERT_NE(copyBody, nullptr);
  ASSERT_NE(copyHand, nullptr);
  EXPECT_NE(copyBody, body);
  EXPECT_FLOAT_EQ(copyHand->grip, 0.75f);
  EXPECT_FALSE(copyHand->enabled()) << "enabled flags are copied";

  EXPECT_EQ(copyBody->self.Get(), copy);
  EXPECT_EQ(copyBody->arm.Get(), copyArm);
  EXPECT_EQ(copyBody->hand.Get(), copyHand);
  // The interface is a second base of Hand, so the pointers are compared as IHand pointers.
  EXPECT_EQ(copyBody->anyHand.Get(), static_cast<IHand*>(copyHand));
  EXPECT_EQ(copyBody->outside.Get(), other) << "references outside the copied subtree are kept";
  EXPECT_EQ(copyBody->outsideHand.Get(), otherHand);
  ASSERT_EQ(copyBody->links.size(), 2u);
  EXPECT_EQ(copyBody->links[0].object.Get(), copyArm);
  EXPECT_EQ(copyBody->links[0].hand.Get(), copyHand);
  EXPECT_EQ(copyBody->links[1].object.Get(), other);
  EXPECT_EQ(copyBody->links[1].hand.Get(), otherHand);
  EXPECT_EQ(copyBody->sprite, body->sprite) << "assets are shared";
  EXPECT_EQ(copyBody->tint, body->tint);

  // Both calls run: the first was remapped to the copied hand, the second still goes to the
  // outside one. The copied hand is disabled, which does not stop a persistent call.
  copyBody->onTap.Invoke();
  EXPECT_EQ(copyHand->grabs, 1) << "a persistent call into the subtree goes to the copy";
  EXPECT_EQ(hand->grabs, 0);
  EXPECT_EQ(otherHand->grabs, 1);

  // The original is untouched.
  EXPECT_EQ(body->hand.Get(), hand);
  EXPECT_EQ(body->self.Get(), original);
}

TEST_F(ContentInstantiate, AwakeRunsInsideTheCallStartNextFrameAndRoutinesAreNotCopied) {
  const int routinesBefore = world.RoutineCount();
  const int ticksBefore = body->ticks;
  // Passing a component copies its whole object and returns the matching component of the copy.
  auto* copyBody = engine::Instantiate(body);
  ASSERT_NE(copyBody, nullptr) << log.Joined();
  EXPECT_EQ(copyBody->gameObject().name(), "Robot(Clone)");
  EXPECT_EQ(copyBody->awakes, 1);
  EXPECT_FLOAT_EQ(copyBody->speedAtAwake, 3.0f) << "fields are set before Awake";
  EXPECT_EQ(copyBody->starts, 0);
  // The copy has woken once and not ticked, although the original had already run for a step.
  EXPECT_EQ(copyBody->awakes + copyBody->ticks, 1) << "runtime state is not copied";
  EXPECT_EQ(world.RoutineCount(), routinesBefore);
  EXPECT_FALSE(copyBody->IsInvoking());

  // The copy gets its Start in this step. Its ticks stay at 0 while the original's go on, so the
  // repeating call was not inherited.
  world.Step(0.02);
  EXPECT_EQ(copyBody->starts, 1);
  EXPECT_EQ(copyBody->ticks, 0);
  EXPECT_GT(body->ticks, ticksBefore);
}

TEST_F(ContentInstantiate, PlacementUnderAParentAndAtAPosition) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform().SetPosition({10, 0, 0});
  // With false, the original's local pose is used under the holder, so the world position would be
  // (11, 2, 0). With true, the copy below stays at world (1, 2, 0) instead.
  engine::GameObject* local = engine::Instantiate(original, &holder->transform(), false);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &holder->transform());
  EXPECT_EQ(local->transform().localPosition(), engine::Vector3(1, 2, 0));
  engine::GameObject* kept = engine::Instantiate(original, &holder->transform(), true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->transform().position(), engine::Vector3(1, 2, 0));
  // The given position and rotation replace the original's, and the copy has no parent.
  engine::GameObject* placed = engine::Instantiate(original, engine::Vector3(5, 5, 0), engine::Quaternion::Euler(0, 0, 90));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().position(), engine::Vector3(5, 5, 0));
  EXPECT_NEAR(placed->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(placed->transform().parent(), nullptr);
}

TEST_F(ContentInstantiate, ACopyOfACopyAndOfADestroyedOriginal) {
  engine::GameObject* first = engine::Instantiate(original);
  engine::GameObject* second = engine::Instantiate(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "Robot(Clone)(Clone)");
  // The reference must follow the newest copy and not stop at the first one.
  EXPECT_EQ(second->GetComponent<Body>()->self.Get(), second);

  const int objects = world.ObjectCount();
  engine::Object::DestroyImmediate(original);
  EXPECT_EQ(engine::Instantiate(original), nullptr);
  // Three objects, their three transforms, Body and Hand make 8. The count also shows that the
  // failed Instantiate left nothing behind.
  EXPECT_EQ(world.ObjectCount(), objects - 8) << "Robot, Arm and Sleeping with their transforms, Body, Hand";
  EXPECT_TRUE(log.Contains("destroyed"));
  // An empty handle gives null as well.
  EXPECT_EQ(engine::Instantiate(engine::Prefab()), nullptr);
}

}  // namespace
