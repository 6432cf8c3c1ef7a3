#pragma once
// Contact and trigger events of a PhysicsWorld (internal to engine/physics/).
//
// Box2D's BeginContact and EndContact keep the set of touching shape pairs (pieces of the same shape counted under
// one pair) sorted by the shapes' creation sequences, so a step never walks Box2D's whole contact list nor sorts the
// pairs: pairs that began since the last step are sorted among themselves and merged in, pairs whose last contact
// ended leave; a pair's touching contacts are a count of its beginnings less its ends, never matched by contact
// pointer. During b2World::Step BeginContact also copies the contact's point, normal and relative velocity into
// a buffer (no world change, as b2_world_callbacks.h requires). After the step, AfterStep adds the trigger pairs
// between a kinematic body and a static or kinematic one (which Box2D never makes contacts for) and compares the
// list with the previous step's: new pairs enter, kept pairs stay, missing pairs exit. Keys are the creation
// sequences, so destroyed shapes and reused slots never mix up. A step in which no pair began or ended, no pair's
// trigger flag or user data changed and no kinematic trigger pair exists (the settled steps) keeps the previous
// list as it is and only queues its stays. Stays of pairs whose shapes both turned them off
// (SetShapeStayEvents) are skipped with their contact data. All buffers are reused: no allocation per step once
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
  void EndContact(b2Contact* contact) override;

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
  // A touching shape pair: `count` touching Box2D contacts (several for pieces of one shape), `contact` the one
  // that comes first in Box2D's contact list (null or stale when `dirty`: worked out again after the step).
  struct Touching {
    Key key;
    std::uint32_t slotA = 0, slotB = 0;  // shape slots, in key order
    int count = 0;
    b2Contact* contact = nullptr;
    bool dirty = false;
  };
  struct EnterData {
    Key key;
    int pointCount = 0;
    Vector2 point, normal, relativeVelocity;
  };

  bool OrderedSlots(const b2Fixture* fixtureA, const b2Fixture* fixtureB, bool requireLive, Touching& out) const;
  void FillPair(std::uint32_t slotA, std::uint32_t slotB, Pair& pair) const;
  bool MakePair(b2Fixture* fixtureA, b2Fixture* fixtureB, Pair& pair) const;
  b2Contact* FirstTouchingContact(const Touching& touching) const;
  void MergeBegun();
  void CollectCurrent();
  void AddKinematicTriggerPairs();
  bool WantsStay(const Pair& pair) const;
  void QueueStay(const Pair& pair, b2Contact* contact);  // with its contact data
  void ContactData(const Pair& pair, b2Contact* contact, ContactEvent& event) const;
  ContactEvent MakeEvent(const Pair& pair, ContactPhase phase) const;

  PhysicsWorld::Impl& impl_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> sorted_;
  std::vector<Pair> kinematic_;
  std::vector<Touching> touching_;  // sorted by key
  std::vector<Touching> begun_;     // since the last step: one per contact begun (+1) or ended (-1) of a pair not
                                    // in touching_, unsorted
  std::vector<Touching> merged_;
  bool anyDirty_ = false;  // an entry of touching_ lost a contact since the last step
  bool previousHasKinematic_ = false;  // previous_ holds kinematic trigger pairs (it is not touching_ alone)
  std::uint64_t seenPairData_ = 0;     // the world's pairDataVersion when previous_ was filled
  std::vector<std::size_t> stayPairs_;  // entries of previous_ that get stays, while stayPairsValid_
  bool stayPairsValid_ = false;
  std::uint64_t seenStayChoices_ = 0;  // the world's stayChoiceVersion when stayPairs_ was made
  std::vector<EnterData> entered_;
  std::vector<ContactEvent> queue_;
  friend class KinematicTriggerQuery;
};

}  // namespace engine::physics
