/*
 * Turns Box2D's contact callbacks into a queue of Enter, Stay and Exit events per shape pair. The
 * callbacks only record: ends of known pairs lower a count in touching_, everything else goes to
 * begun_. AfterStep then folds begun_ into touching_, builds current_ from it plus the kinematic
 * trigger pairs, and walks it against previous_ to queue the events, which wait until Drain.
 * BeforeStep must run ahead of the step and AfterStep behind it. The binary searches and merges
 * rely on touching_, current_ and previous_ staying sorted by key.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/physics_world_impl.h"

namespace engine::physics {

// Finds trigger overlaps of one kinematic fixture against static and kinematic fixtures.
class KinematicTriggerQuery final : public b2QueryCallback {
 public:
  KinematicTriggerQuery(ContactTracker& tracker, b2Fixture* fixture, int child)
      : tracker_(tracker), fixture_(fixture), child_(child) {}

  // Called for fixtures whose broad-phase boxes meet the query box, which is a rough match, so the
  // exact overlap is tested below. Returning true keeps the query going; false would end it before
  // the remaining fixtures were reported.
  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = fixture_->GetBody();
    b2Body* otherBody = other->GetBody();
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own contacts
    // At least one side must be a sensor, since two solid fixtures here make no trigger pair.
    if (!fixture_->IsSensor() && !other->IsSensor()) return true;
    if (!tracker_.impl_.filter.ShouldCollide(fixture_, other)) return true;
    for (int c = 0; c < other->GetShape()->GetChildCount(); ++c) {
      if (!b2TestOverlap(fixture_->GetShape(), child_, other->GetShape(), c, body->GetTransform(),
                         otherBody->GetTransform())) {
        continue;
      }
      ContactTracker::Pair pair;
      if (tracker_.MakePair(fixture_, other, pair)) tracker_.kinematic_.push_back(pair);
      // One overlapping child is enough; further children would only add the same pair again.
      break;
    }
    return true;
  }

 private:
  ContactTracker& tracker_;
  b2Fixture* fixture_;
  int child_;
};

// Puts two fixtures in key order, older shape first, whichever way Box2D passes them. With
// sequence 9 in slot 2 and sequence 4 in slot 5, the key is {4, 9}, slotA is 5 and slotB is 2.
// Fails when a slot is out of range, when both fixtures belong to one shape, or when requireLive
// is set and a shape is dead.
bool ContactTracker::OrderedSlots(const b2Fixture* fixtureA, const b2Fixture* fixtureB, bool requireLive,
                                  Touching& out) const {
  std::uint32_t slotA = PhysicsWorld::Impl::ShapeSlotOf(fixtureA);
  std::uint32_t slotB = PhysicsWorld::Impl::ShapeSlotOf(fixtureB);
  if (slotA >= impl_.shapes.size() || slotB >= impl_.shapes.size() || slotA == slotB) return false;
  const ShapeSlot* a = &impl_.shapes[slotA];
  const ShapeSlot* b = &impl_.shapes[slotB];
  if (requireLive && (!a->live || !b->live)) return false;
  if (a->sequence > b->sequence) {
    std::swap(a, b);
    std::swap(slotA, slotB);
  }
  out.key = {a->sequence, b->sequence};
  out.slotA = slotA;
  out.slotB = slotB;
  return true;
}

// Expects the slots already in key order. Handles and user data are copied, so an Exit can be
// built later from the pair alone, even if its shapes are gone by then.
void ContactTracker::FillPair(std::uint32_t slotA, std::uint32_t slotB, Pair& pair) const {
  const ShapeSlot& a = impl_.shapes[slotA];
  const ShapeSlot& b = impl_.shapes[slotB];
  pair.key = {a.sequence, b.sequence};
  pair.isTrigger = a.settings.isTrigger || b.settings.isTrigger;
  pair.shapeA = impl_.ShapeHandle(slotA);
  pair.shapeB = impl_.ShapeHandle(slotB);
  pair.bodyA = impl_.BodyHandle(a.bodySlot);
  pair.bodyB = impl_.BodyHandle(b.bodySlot);
  pair.shapeUserDataA = a.settings.userData;
  pair.shapeUserDataB = b.settings.userData;
  pair.bodyUserDataA = impl_.bodies[a.bodySlot].userData;
  pair.bodyUserDataB = impl_.bodies[b.bodySlot].userData;
  pair.contact = nullptr;
}

bool ContactTracker::MakePair(b2Fixture* fixtureA, b2Fixture* fixtureB, Pair& pair) const {
  Touching slots;
  if (!OrderedSlots(fixtureA, fixtureB, true, slots)) return false;
  FillPair(slots.slotA, slots.slotB, pair);
  return true;
}

// Leaves the event untouched for triggers, for a null contact and for a manifold without points.
void ContactTracker::ContactData(const Pair& pair, b2Contact* contact, ContactEvent& event) const {
  if (contact == nullptr || pair.isTrigger) return;
  const int count = contact->GetManifold()->pointCount;
  if (count <= 0) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  b2Vec2 point(0.0f, 0.0f);
  for (int i = 0; i < count; ++i) point += manifold.points[i];
  // The mean of the manifold points: (0, 0) and (2, 0) give (1, 0).
  point *= 1.0f / static_cast<float>(count);
  b2Vec2 normal = manifold.normal;
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  // Box2D's normal points from its fixture A to its fixture B, which need not be the pair's order.
  // When they differ, the normal is flipped and the bodies swapped, so both results read from
  // shapeA to shapeB. Shape handles hold the slot plus one, hence the subtraction.
  if (PhysicsWorld::Impl::ShapeSlotOf(contact->GetFixtureA()) != pair.shapeA.index1 - 1) {
    normal = -normal;
    std::swap(bodyA, bodyB);
  }
  // Velocity of B as seen from A at the contact point: B moving at (0, -3) and A at (0, 1) give
  // (0, -4).
  const b2Vec2 relative = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
  event.pointCount = count;
  event.point = {point.x, point.y};
  event.normal = {normal.x, normal.y};
  event.relativeVelocity = {relative.x, relative.y};
}

// Uses the copied fields and never pair.contact, so it also serves pairs kept from the previous
// step. Contact data is added separately by the callers that have it.
ContactEvent ContactTracker::MakeEvent(const Pair& pair, ContactPhase phase) const {
  ContactEvent event;
  event.phase = phase;
  event.isTrigger = pair.isTrigger;
  event.shapeA = pair.shapeA;
  event.shapeB = pair.shapeB;
  event.bodyA = pair.bodyA;
  event.bodyB = pair.bodyB;
  event.shapeUserDataA = pair.shapeUserDataA;
  event.shapeUserDataB = pair.shapeUserDataB;
  event.bodyUserDataA = pair.bodyUserDataA;
  event.bodyUserDataB = pair.bodyUserDataB;
  return event;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  // Called inside b2World::Step: read only. Keeps the point and the velocities from before the collision response.
  Touching touching;
  if (!OrderedSlots(contact->GetFixtureA(), contact->GetFixtureB(), true, touching)) return;
  touching.count = 1;
  touching.contact = contact;
  // Recorded even when the pair is already in touching_, as happens when another piece of the same
  // shape starts to touch; the merge adds the counts.
  begun_.push_back(touching);
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
  Pair pair;
  FillPair(touching.slotA, touching.slotB, pair);
  pair.contact = contact;
  ContactEvent event;
  ContactData(pair, contact, event);
  // Several pieces of one shape may each leave an entry under the same key. AfterStep takes one of
  // them for the Enter.
  entered_.push_back({pair.key, event.pointCount, event.point, event.normal, event.relativeVelocity});
}

void ContactTracker::EndContact(b2Contact* contact) {
  // Inside the step, or when a fixture or body is destroyed (its shape may already be marked dead).
  Touching ended;
  // Liveness is not required here: refusing a dead shape would leave the count too high, and the
  // pair would never exit.
  if (!OrderedSlots(contact->GetFixtureA(), contact->GetFixtureB(), false, ended)) return;
  auto found = std::lower_bound(touching_.begin(), touching_.end(), ended.key,
                                [](const Touching& t, const Key& key) { return t.key < key; });
  if (found != touching_.end() && found->key == ended.key) {
    --found->count;  // may go below zero when the ended contact is still in begun_; the merge sums them
    found->dirty = true;
    anyDirty_ = true;
    return;
  }
  // A pair that began in this step: its end is counted beside its beginnings and the merge sums them. Within one
  // step Box2D's time-of-impact passes may begin and end the same contact several times (a body pushed out of
  // deep overlap), and a freed contact's memory is reused for the next one, so the contact pointer tells nothing.
  ended.count = -1;
  ended.contact = nullptr;
  begun_.push_back(ended);
}

// Finds the contact a pair should report after its set of contacts changed. Walking slotA's body
// is enough, because a contact is linked into the lists of both its bodies. Gives null when none
// of the pair's contacts is touching.
b2Contact* ContactTracker::FirstTouchingContact(const Touching& touching) const {
  // A body's contact edges are in the order of Box2D's contact list (both put new contacts first).
  b2Body* body = impl_.bodies[impl_.shapes[touching.slotA].bodySlot].body;
  for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (!contact->IsTouching()) continue;
    const std::uint32_t a = PhysicsWorld::Impl::ShapeSlotOf(contact->GetFixtureA());
    const std::uint32_t b = PhysicsWorld::Impl::ShapeSlotOf(contact->GetFixtureB());
    if ((a == touching.slotA && b == touching.slotB) || (a == touching.slotB && b == touching.slotA)) return contact;
  }
  return nullptr;
}

// Adds up the counts per key. A pair at count 1 whose contact ended stands at 0 in touching_; if
// another contact began in the same step, its +1 brings the sum back to 1 and the pair stays
// without an Exit and Enter.
void ContactTracker::MergeBegun() {
  // Pairs begun since the last step join the sorted list; pairs with no touching contact left leave it.
  std::sort(begun_.begin(), begun_.end(), [](const Touching& l, const Touching& r) { return l.key < r.key; });
  merged_.clear();
  auto take = [&](const Touching& next) {
    if (!merged_.empty() && merged_.back().key == next.key) {
      merged_.back().count += next.count;
      // The contact held by the first entry may have ended, so it has to be looked up again.
      merged_.back().dirty = true;
    } else {
      merged_.push_back(next);
    }
  };
  std::size_t i = 0, j = 0;
  while (i < touching_.size() || j < begun_.size()) {
    // On equal keys the touching_ entry goes first, and the begun_ entries that follow are summed
    // into it.
    if (j == begun_.size() || (i < touching_.size() && !(begun_[j].key < touching_[i].key))) {
      take(touching_[i++]);
    } else {
      take(begun_[j++]);
    }
  }
  begun_.clear();
  touching_.clear();
  for (Touching& touching : merged_) {
    // A pair that began and ended since the last merge sums to 0 and is dropped here, so it gives
    // no events at all.
    if (touching.count <= 0) continue;
    if (touching.dirty) {
      touching.contact = FirstTouchingContact(touching);
      touching.dirty = false;
    }
    touching_.push_back(touching);
  }
}

// Clears the enter data alone. Ends reported between steps, when a fixture or body is destroyed,
// sit in begun_ and anyDirty_ and must survive until AfterStep.
void ContactTracker::BeforeStep() { entered_.clear(); }

void ContactTracker::AddKinematicTriggerPairs() {
  if (impl_.kinematicBodies == 0) return;
  for (BodySlot& slot : impl_.bodies) {
    b2Body* body = slot.body;
    if (body == nullptr || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (std::uint32_t shapeSlot : slot.shapes) {
      for (b2Fixture* fixture : impl_.shapes[shapeSlot].fixtures) {
        // Each child of a shape has its own box in the broad phase, so each is queried by itself.
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
          KinematicTriggerQuery query(*this, fixture, child);
          impl_.world.QueryAABB(&query, fixture->GetAABB(child));
        }
      }
    }
  }
}

// One interested shape is enough for the pair to get its stays.
bool ContactTracker::WantsStay(const Pair& pair) const {
  const ShapeSlot& a = impl_.shapes[pair.shapeA.index1 - 1];
  const ShapeSlot& b = impl_.shapes[pair.shapeB.index1 - 1];
  return pair.isTrigger ? a.stayTrigger || b.stayTrigger : a.staySolid || b.staySolid;
}

void ContactTracker::QueueStay(const Pair& pair, b2Contact* contact) {
  ContactEvent event = MakeEvent(pair, ContactPhase::Stay);
  ContactData(pair, contact, event);
  queue_.push_back(event);
}

// Rebuilds the sorted list of pairs. They are filled anew from the shape slots rather than copied
// from previous_, so a changed trigger flag or user data shows up.
void ContactTracker::CollectCurrent() {
  if (!begun_.empty() || anyDirty_) MergeBegun();
  anyDirty_ = false;
  current_.clear();
  for (const Touching& touching : touching_) {
    Pair& pair = current_.emplace_back();
    FillPair(touching.slotA, touching.slotB, pair);
    pair.contact = touching.contact;
  }
  if (kinematic_.empty()) return;
  // Never the key of a Box2D contact (Box2D makes none without a dynamic body); one per shape pair (its pieces
  // give the same pair).
  auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
  std::sort(kinematic_.begin(), kinematic_.end(), byKey);
  // Two kinematic bodies find each other from both sides, which also gives the same key twice.
  kinematic_.erase(std::unique(kinematic_.begin(), kinematic_.end(),
                               [](const Pair& l, const Pair& r) { return l.key == r.key; }),
                   kinematic_.end());
  sorted_.clear();
  // Merging two sorted lists keeps the key order that the walk in AfterStep depends on.
  std::merge(current_.begin(), current_.end(), kinematic_.begin(), kinematic_.end(), std::back_inserter(sorted_),
             byKey);
  current_.swap(sorted_);
}

void ContactTracker::AfterStep() {
  kinematic_.clear();
  AddKinematicTriggerPairs();
  // The trigger pass must come first, as its result is part of this test. The size check guards
  // the shared indexing below, where entry k of previous_ and of touching_ must be the same pair.
  const bool unchanged = begun_.empty() && !anyDirty_ && kinematic_.empty() && !previousHasKinematic_ &&
                         seenPairData_ == impl_.pairDataVersion && previous_.size() == touching_.size();
  if (unchanged) {
    // The same pairs as the previous step, in the same order, each still on its first touching contact.
    if (!stayPairsValid_ || seenStayChoices_ != impl_.stayChoiceVersion) {
      // Holds indexes, not pairs, and is rebuilt only when the previous list or a shape's stay
      // choice has changed.
      stayPairs_.clear();
      for (std::size_t k = 0; k < previous_.size(); ++k) {
        if (WantsStay(previous_[k])) stayPairs_.push_back(k);
      }
      stayPairsValid_ = true;
      seenStayChoices_ = impl_.stayChoiceVersion;
    }
    for (std::size_t k : stayPairs_) QueueStay(previous_[k], touching_[k].contact);
    return;
  }
  stayPairsValid_ = false;
  previousHasKinematic_ = !kinematic_.empty();
  seenPairData_ = impl_.pairDataVersion;
  CollectCurrent();
  // Sorted for the binary search in enter.
  std::sort(entered_.begin(), entered_.end(), [](const EnterData& l, const EnterData& r) { return l.key < r.key; });

  auto enter = [&](const Pair& pair) {
    ContactEvent event = MakeEvent(pair, ContactPhase::Enter);
    if (!pair.isTrigger) {
      // Prefers the data saved when the contact began, since by now the collision response has
      // changed the velocities. Without a saved entry, the contact is read as it stands after the
      // step.
      auto found = std::lower_bound(entered_.begin(), entered_.end(), pair.key,
                                    [](const EnterData& data, const Key& key) { return data.key < key; });
      if (found != entered_.end() && found->key == pair.key) {
        event.pointCount = found->pointCount;
        event.point = found->point;
        event.normal = found->normal;
        event.relativeVelocity = found->relativeVelocity;
      } else {
        ContactData(pair, pair.contact, event);
      }
    }
    queue_.push_back(event);
  };

  // Walks both sorted lists together. With previous keys {1, 2}, {1, 5} and current keys {1, 5},
  // {2, 3}, the first exits, {1, 5} stays and {2, 3} enters.
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      queue_.push_back(MakeEvent(previous_[i++], ContactPhase::Exit));
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      enter(current_[j++]);
    } else {
      // A pair that switched between trigger and solid ends as the old kind and begins as the new
      // one, so Enter and Exit match up for both kinds.
      if (previous_[i].isTrigger != current_[j].isTrigger) {
        queue_.push_back(MakeEvent(previous_[i], ContactPhase::Exit));
        enter(current_[j]);
      } else if (WantsStay(current_[j])) {
        QueueStay(current_[j], current_[j].contact);
      }
      ++i;
      ++j;
    }
  }
  for (Pair& pair : current_) pair.contact = nullptr;  // contacts are not kept past the step
  previous_.swap(current_);
}

// Swaps buffers instead of copying: the caller gets the events in queue order and the queue takes
// over the caller's emptied storage. Events of several steps pile up until this is called.
void ContactTracker::Drain(std::vector<ContactEvent>& out) {
  out.clear();
  out.swap(queue_);
}

}  // namespace engine::physics
