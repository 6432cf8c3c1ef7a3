#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine::physics {

// Finds trigger overlaps of one kinematic fixture against static and kinematic fixtures.
class KinematicTriggerQuery final : public b2QueryCallback {
 public:
  KinematicTriggerQuery(ContactTracker& tracker, b2Fixture* fixture, int child)
      : tracker_(tracker), fixture_(fixture), child_(child) {}

  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = fixture_->GetBody();
    b2Body* otherBody = other->GetBody();
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own contacts
    if (!fixture_->IsSensor() && !other->IsSensor()) return true;
    if (!tracker_.impl_.filter.ShouldCollide(fixture_, other)) return true;
    for (int c = 0; c < other->GetShape()->GetChildCount(); ++c) {
      if (!b2TestOverlap(fixture_->GetShape(), child_, other->GetShape(), c, body->GetTransform(),
                         otherBody->GetTransform())) {
        continue;
      }
      ContactTracker::Pair pair;
      if (tracker_.MakePair(fixture_, other, pair)) tracker_.current_.push_back(pair);
      break;
    }
    return true;
  }

 private:
  ContactTracker& tracker_;
  b2Fixture* fixture_;
  int child_;
};

bool ContactTracker::MakePair(b2Fixture* fixtureA, b2Fixture* fixtureB, Pair& pair) const {
  std::uint32_t slotA = PhysicsWorld::Impl::ShapeSlotOf(fixtureA);
  std::uint32_t slotB = PhysicsWorld::Impl::ShapeSlotOf(fixtureB);
  if (slotA >= impl_.shapes.size() || slotB >= impl_.shapes.size() || slotA == slotB) return false;
  const ShapeSlot* a = &impl_.shapes[slotA];
  const ShapeSlot* b = &impl_.shapes[slotB];
  if (!a->live || !b->live) return false;
  if (a->sequence > b->sequence) {
    std::swap(a, b);
    std::swap(slotA, slotB);
  }
  pair.key = {a->sequence, b->sequence};
  pair.isTrigger = a->settings.isTrigger || b->settings.isTrigger;
  pair.shapeA = impl_.ShapeHandle(slotA);
  pair.shapeB = impl_.ShapeHandle(slotB);
  pair.bodyA = impl_.BodyHandle(a->bodySlot);
  pair.bodyB = impl_.BodyHandle(b->bodySlot);
  pair.shapeUserDataA = a->settings.userData;
  pair.shapeUserDataB = b->settings.userData;
  pair.bodyUserDataA = impl_.bodies[a->bodySlot].userData;
  pair.bodyUserDataB = impl_.bodies[b->bodySlot].userData;
  pair.contact = nullptr;
  return true;
}

void ContactTracker::ContactData(const Pair& pair, ContactEvent& event) const {
  b2Contact* contact = pair.contact;
  if (contact == nullptr || pair.isTrigger) return;
  const int count = contact->GetManifold()->pointCount;
  if (count <= 0) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  b2Vec2 point(0.0f, 0.0f);
  for (int i = 0; i < count; ++i) point += manifold.points[i];
  point *= 1.0f / static_cast<float>(count);
  b2Vec2 normal = manifold.normal;
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  if (PhysicsWorld::Impl::ShapeSlotOf(contact->GetFixtureA()) != pair.shapeA.index1 - 1) {
    normal = -normal;
    std::swap(bodyA, bodyB);
  }
  const b2Vec2 relative = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
  event.pointCount = count;
  event.point = {point.x, point.y};
  event.normal = {normal.x, normal.y};
  event.relativeVelocity = {relative.x, relative.y};
}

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
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
  Pair pair;
  if (!MakePair(contact->GetFixtureA(), contact->GetFixtureB(), pair)) return;
  pair.contact = contact;
  ContactEvent event;
  ContactData(pair, event);
  entered_.push_back({pair.key, event.pointCount, event.point, event.normal, event.relativeVelocity});
}

void ContactTracker::BeforeStep() { entered_.clear(); }

void ContactTracker::AddKinematicTriggerPairs() {
  for (BodySlot& slot : impl_.bodies) {
    b2Body* body = slot.body;
    if (body == nullptr || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (std::uint32_t shapeSlot : slot.shapes) {
      for (b2Fixture* fixture : impl_.shapes[shapeSlot].fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
          KinematicTriggerQuery query(*this, fixture, child);
          impl_.world.QueryAABB(&query, fixture->GetAABB(child));
        }
      }
    }
  }
}

void ContactTracker::AfterStep() {
  current_.clear();
  for (b2Contact* contact = impl_.world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    Pair pair;
    if (!MakePair(contact->GetFixtureA(), contact->GetFixtureB(), pair)) continue;
    pair.contact = contact;
    current_.push_back(pair);
  }
  AddKinematicTriggerPairs();

  // One pair per shape pair (a decomposed polygon has several pieces); prefer an entry with a Box2D contact.
  // Sort small (key, index) entries rather than the pairs themselves.
  order_.clear();
  for (std::size_t k = 0; k < current_.size(); ++k) {
    order_.push_back({current_[k].key, static_cast<std::uint32_t>(k), current_[k].contact != nullptr});
  }
  std::sort(order_.begin(), order_.end(), [](const OrderEntry& l, const OrderEntry& r) {
    if (!(l.key == r.key)) return l.key < r.key;
    if (l.hasContact != r.hasContact) return l.hasContact;
    return l.index < r.index;
  });
  sorted_.clear();
  for (std::size_t k = 0; k < order_.size(); ++k) {
    if (k > 0 && order_[k].key == order_[k - 1].key) continue;
    sorted_.push_back(current_[order_[k].index]);
  }
  current_.swap(sorted_);
  std::sort(entered_.begin(), entered_.end(), [](const EnterData& l, const EnterData& r) { return l.key < r.key; });

  auto enter = [&](const Pair& pair) {
    ContactEvent event = MakeEvent(pair, ContactPhase::Enter);
    if (!pair.isTrigger) {
      auto found = std::lower_bound(entered_.begin(), entered_.end(), pair.key,
                                    [](const EnterData& data, const Key& key) { return data.key < key; });
      if (found != entered_.end() && found->key == pair.key) {
        event.pointCount = found->pointCount;
        event.point = found->point;
        event.normal = found->normal;
        event.relativeVelocity = found->relativeVelocity;
      } else {
        ContactData(pair, event);
      }
    }
    queue_.push_back(event);
  };

  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      queue_.push_back(MakeEvent(previous_[i++], ContactPhase::Exit));
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      enter(current_[j++]);
    } else {
      if (previous_[i].isTrigger != current_[j].isTrigger) {
        queue_.push_back(MakeEvent(previous_[i], ContactPhase::Exit));
        enter(current_[j]);
      } else {
        ContactEvent event = MakeEvent(current_[j], ContactPhase::Stay);
        ContactData(current_[j], event);
        queue_.push_back(event);
      }
      ++i;
      ++j;
    }
  }
  for (Pair& pair : current_) pair.contact = nullptr;  // contacts are not kept past the step
  previous_.swap(current_);
}

void ContactTracker::Drain(std::vector<ContactEvent>& out) {
  out.clear();
  out.swap(queue_);
}

}  // namespace engine::physics
