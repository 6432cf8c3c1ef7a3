#pragma once
// Contact and trigger events of a PhysicsWorld (internal to engine/physics/).
//
// During b2World::Step Box2D calls BeginContact; it only copies the contact's point, normal and relative velocity
// into a buffer (no world change, as b2_world_callbacks.h requires). After the step, AfterStep lists the touching
// shape pairs (Box2D's touching contacts, plus trigger pairs between a kinematic body and a static or kinematic one,
// which Box2D never makes contacts for), merges pieces of the same shape into one pair, and compares the list with
// the previous step's: new pairs enter, kept pairs stay, missing pairs exit. Pairs are keyed by the shapes' creation
// sequences, so destroyed shapes and reused slots never mix up. All buffers are reused: no allocation per step once
// they have grown.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

class ContactTracker final : public b2ContactListener {
 public:
  explicit ContactTracker(PhysicsWorld::Impl& impl) : impl_(impl) {}

  void BeginContact(b2Contact* contact) override;

  void BeforeStep();  // clears the enter-data buffer
  void AfterStep();   // queues this step's events
  void Drain(std::vector<ContactEvent>& out);
  std::size_t Pending() const { return queue_.size(); }

 private:
  struct Key {
    std::uint64_t a = 0, b = 0;  // creation sequences, a < b
    friend bool operator==(const Key&, const Key&) = default;
    friend bool operator<(const Key& l, const Key& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; }
  };
  struct Pair {
    Key key;
    bool isTrigger = false;
    ShapeId shapeA, shapeB;
    BodyId bodyA, bodyB;
    std::uint64_t shapeUserDataA = 0, shapeUserDataB = 0, bodyUserDataA = 0, bodyUserDataB = 0;
    b2Contact* contact = nullptr;  // this step only; null for pairs found by the kinematic trigger pass
  };
  struct OrderEntry {
    Key key;
    std::uint32_t index = 0;
    bool hasContact = false;
  };
  struct EnterData {
    Key key;
    int pointCount = 0;
    Vector2 point, normal, relativeVelocity;
  };

  bool MakePair(b2Fixture* fixtureA, b2Fixture* fixtureB, Pair& pair) const;
  void AddKinematicTriggerPairs();
  void ContactData(const Pair& pair, ContactEvent& event) const;
  ContactEvent MakeEvent(const Pair& pair, ContactPhase phase) const;

  PhysicsWorld::Impl& impl_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> sorted_;
  std::vector<OrderEntry> order_;
  std::vector<EnterData> entered_;
  std::vector<ContactEvent> queue_;
  friend class KinematicTriggerQuery;
};

}  // namespace engine::physics
