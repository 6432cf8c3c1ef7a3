// The world's object table and lifecycle: creation, components, Awake / OnEnable / OnDisable, activation,
// destruction.
#include <algorithm>
#include <typeinfo>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine::detail {

namespace {
int nextInstanceId = 0;
constexpr double kTimeEpsilon = 1e-5;  // float seconds (0.1f) against double clocks
}  // namespace

// Reuses the most recently freed slot, or grows table.slots and owners together so that one index
// always serves both. The id takes the slot's current generation, which Release has moved on since
// the last occupant.
void WorldState::Register(Object* object, std::unique_ptr<Object> owner) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
    owners.emplace_back();
  }
  Slot& slot = table.slots[index];
  slot.object = object;
  owners[index] = std::move(owner);
  object->world_ = &world;
  object->id_ = ObjectId{index, slot.generation, worldId};
  object->instanceId_ = ++nextInstanceId;
  creationOrder.push_back(object->id_);
}

// Empties the slot but does not free the object: ownership moves to the graveyard, so loops over
// copied component lists can still read destroyed_ through their raw pointers.
void WorldState::Release(Object* object) {
  const std::uint32_t index = object->id_.index;
  Slot& slot = table.slots[index];
  slot.object = nullptr;
  // Ids given out for the old occupant now differ from the next one's. A counter that wraps to 0
  // goes on to 1, so a reused slot never carries generation 0.
  if (++slot.generation == 0) slot.generation = 1;
  graveyard.push_back(std::move(owners[index]));
  freeSlots.push_back(index);
  object->destroyed_ = true;
  object->destroying_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(object)) LeaveHandlerLists(b);
  ++staleIds;
}

GameObject* WorldState::CreateGameObject(std::string name) {
  auto* go = new GameObject(std::move(name));
  Register(go, std::unique_ptr<Object>(go));
  auto* t = new Transform();
  Register(t, std::unique_ptr<Object>(t));
  t->gameObject_ = go;
  go->transform_ = t;
  // The transform is the first component added; ReplaceTransform relies on finding it at index 0.
  go->components_.push_back(t);
  roots.Add(t);
  EnsureAwake(t);
  Sync(t);
  return go;
}

// Returns null when the object is dying or the transform is refused; the component passed in is
// then freed with its unique_ptr.
Component* WorldState::Attach(GameObject* go, std::unique_ptr<Component> component) {
  if (go->destroyed_ || go->destroying_) {
    Debug::LogWarning(go->Path() + ": AddComponent on an object being destroyed is ignored");
    return nullptr;
  }
  Component* c = component.get();
  if (auto* t = dynamic_cast<Transform*>(c)) {
    const bool plainNew = typeid(*t) == typeid(Transform);
    const bool plainOld = typeid(*go->transform_) == typeid(Transform);
    // A plain Transform is refused on any object. A derived one replaces a plain one; if the
    // object already has that exact type, the existing transform is returned, and a different
    // derived type is an error.
    if (plainNew || !plainOld) {
      if (!plainNew && typeid(*go->transform_) == typeid(*t)) return go->transform_;
      Debug::LogError(go->Path() + ": the object already has a transform of its own kind");
      return nullptr;
    }
    ReplaceTransform(go, t, std::move(component));
    return t;
  }
  Register(c, std::unique_ptr<Object>(component.release()));
  c->gameObject_ = go;
  go->components_.push_back(c);
  // Numbered before EnsureAwake, so the sequence is already set when Awake runs.
  if (auto* b = dynamic_cast<Behaviour*>(c)) b->creationSeq_ = ++behaviourSequence;
  EnsureAwake(c);
  Sync(c);
  return c;
}

// Swaps the transform in place: the new one takes over the pose, the parent, the old one's
// position among its siblings and the children, whose parent pointers are then redirected. The old
// one goes straight to Release, with no OnDisable or OnDestroy.
void WorldState::ReplaceTransform(GameObject* go, Transform* replacement, std::unique_ptr<Component> owner) {
  Transform* old = go->transform_;
  Register(replacement, std::unique_ptr<Object>(owner.release()));
  replacement->gameObject_ = go;
  replacement->localPosition_ = old->localPosition_;
  replacement->localRotation_ = old->localRotation_;
  replacement->localScale_ = old->localScale_;
  replacement->parent_ = old->parent_;
  (old->parent_ != nullptr ? old->parent_->children_ : roots).Replace(old, replacement);
  replacement->children_ = std::move(old->children_);
  old->children_ = {};
  replacement->children_.ForEach([replacement](Transform* child) { child->parent_ = replacement; });
  replacement->dirty_ = false;
  replacement->MarkDirty();
  go->transform_ = replacement;
  go->components_[0] = replacement;
  old->destroying_ = true;
  Release(old);
  replacement->OnTookPlaceOfPlainTransform();
  EnsureAwake(replacement);
  Sync(replacement);
}

// Awake runs at most once, and only on an active object; for an inactive one, ActivationChanged
// calls here again later. Inside a batch the component is queued once, and EndBatch wakes it.
void WorldState::EnsureAwake(Component* c) {
  if (c->awoken_ || c->destroyed_ || c->destroying_ || !c->gameObject_->activeInHierarchy_) return;
  if (batchDepth > 0) {
    if (!c->queuedForAwake_) {
      c->queuedForAwake_ = true;
      batchQueue.push_back(c->id_);
    }
    return;
  }
  // Set before the handler, so that a nested call made from Awake returns at once.
  c->awoken_ = true;
  Guarded(c, "Awake", [c] { c->Awake(); });
}

// Compares the state the component should have with the one last delivered and calls a handler
// only on a difference, so repeated calls are harmless. Call EnsureAwake first: a component that
// is not awoken is never enabled.
void WorldState::Sync(Component* c, bool forceOff) {
  if (c->destroyed_) return;
  const bool desired =
      !forceOff && c->awoken_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_;
  if (desired == c->enabledDelivered_) return;
  // Recorded before the handler runs: if OnEnable disables its own component, a nested Sync sees
  // the new state and delivers OnDisable.
  c->enabledDelivered_ = desired;
  if (desired) {
    if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && !b->started_) QueueStart(b);
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  } else {
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

// Needs batchDepth back at 0, or EnsureAwake would queue the same components again and the loop
// would not end. It repeats because an Awake may open another batch that fills the queue.
void WorldState::EndBatch() {
  while (!batchQueue.empty()) {
    std::vector<ObjectId> queue = std::move(batchQueue);
    batchQueue.clear();
    for (const ObjectId& id : queue) {
      auto* c = static_cast<Component*>(Resolve(id));
      if (c == nullptr) continue;
      c->queuedForAwake_ = false;
      EnsureAwake(c);
      Sync(c);
    }
  }
}

void WorldState::ActivationChanged(GameObject* root) {
  const Transform* parent = root->transform_->parent_;
  const bool parentActive = parent == nullptr || parent->gameObject_->activeInHierarchy_;
  std::vector<GameObject*> changed;
  // Walk and flip the flags top-down so that every handler below sees the final state of the whole subtree.
  struct Walker {
    static void Run(GameObject* go, bool parentActive, std::vector<GameObject*>& out) {
      const bool now = parentActive && go->activeSelf_;
      // An unchanged flag ends the walk here: when a parent is switched off, a child that was
      // already inactive by its own activeSelf_ is skipped with its whole subtree.
      if (now == go->activeInHierarchy_) return;
      go->activeInHierarchy_ = now;
      out.push_back(go);
      go->transform_->children_.ForEach([&](Transform* child) { Run(child->gameObject_, now, out); });
    }
  };
  Walker::Run(root, parentActive, changed);
  for (GameObject* go : changed) {
    if (go->destroyed_) continue;
    // A copy, since handlers may add or remove components during the loop.
    const std::vector<Component*> components = go->components_;
    for (Component* c : components) {
      if (go->activeInHierarchy_) {
        EnsureAwake(c);
        Sync(c);
      } else {
        Sync(c);
        // Checked again because OnDisable may have reactivated the object.
        if (!go->activeInHierarchy_) {
          if (auto* b = dynamic_cast<Behaviour*>(c)) StopAll(b);
        }
      }
    }
  }
}

// True also when only an ancestor is dying or pending. The object must be a GameObject or a
// Component, as the cast below is unchecked.
bool WorldState::IsDoomed(const Object* o) const {
  if (o->pendingDestroy_ || o->destroying_ || o->destroyed_) return true;
  const GameObject* go = dynamic_cast<const GameObject*>(o);
  if (go == nullptr) go = static_cast<const Component*>(o)->gameObject_;
  for (const Transform* t = go->transform_; t != nullptr; t = t->parent_) {
    const GameObject* g = t->gameObject_;
    if (g->pendingDestroy_ || g->destroying_ || g->destroyed_) return true;
  }
  return false;
}

void WorldState::ScheduleDestroy(Object* object, float delay) {
  if (object->destroyed_ || object->destroying_) return;
  if (auto* t = dynamic_cast<Transform*>(object); t != nullptr) {
    Debug::LogError(t->gameObject().Path() + ": a Transform cannot be destroyed; destroy its GameObject");
    return;
  }
  if (tearingDown) return;
  // Written as a negation so that NaN counts as no delay, like zero and negative values. Only
  // these mark the object pending at once; a delay of 2 at time 10 is due at 12 and leaves it
  // unmarked until then.
  if (!(delay > 0.0f)) {
    delay = 0.0f;
    object->pendingDestroy_ = true;
  }
  destroys.push_back({object->id_, clock.time + delay});
}

void WorldState::DestroyNow(Object* object) {
  if (object->destroyed_ || object->destroying_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(go);
    return;
  }
  auto* c = static_cast<Component*>(object);
  if (dynamic_cast<Transform*>(c) != nullptr) {
    Debug::LogError(c->gameObject().Path() + ": a Transform cannot be destroyed; destroy its GameObject");
    return;
  }
  DestroyComponentNow(c);
}

void WorldState::DestroyComponentNow(Component* c) {
  // Set first, so that Sync finds the component unwanted and delivers OnDisable if it was enabled.
  // OnDestroy follows, only for an awoken component, while it is still in its object's list.
  c->destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    StopAll(b);
    CancelInvokes(b, {}, true);
  }
  Sync(c);
  if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  std::vector<Component*>& list = c->gameObject_->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  Release(c);
}

void WorldState::DestroyGameObjectNow(GameObject* root) {
  // The subtree in pre-order, marked first so that handlers see every part of it as dying.
  std::vector<GameObject*> nodes;
  struct Collect {
    static void Run(GameObject* go, std::vector<GameObject*>& out) {
      out.push_back(go);
      go->transform_->children_.ForEach([&](Transform* child) { Run(child->gameObject_, out); });
    }
  };
  Collect::Run(root, nodes);
  for (GameObject* go : nodes) {
    go->destroying_ = true;
    for (Component* c : go->components_) c->destroying_ = true;
  }
  // OnDisable reaches the whole subtree before the first OnDestroy below.
  for (GameObject* go : nodes) {
    const std::vector<Component*> components = go->components_;
    for (Component* c : components) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopAll(b);
        CancelInvokes(b, {}, true);
      }
      Sync(c);
    }
  }
  for (GameObject* go : nodes) {
    const std::vector<Component*> components = go->components_;
    for (Component* c : components) {
      if (c->awoken_ && !c->destroyed_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  // Children made or moved in under the dying tree by the handlers go with it.
  for (GameObject* go : nodes) {
    if (go->transform_->children_.empty()) continue;
    for (Transform* child : go->transform_->children_.Snapshot()) {
      if (!child->gameObject_->destroying_ && !child->gameObject_->destroyed_) {
        DestroyGameObjectNow(child->gameObject_);
      }
    }
  }
  // Unlinked only after the handlers, which can therefore still walk up to the parent.
  Transform* t = root->transform_;
  (t->parent_ != nullptr ? t->parent_->children_ : roots).Remove(t);
  if (t->parent_ != nullptr) t->parent_->OnChildrenChanged();
  for (GameObject* go : nodes) {
    for (Component* c : go->components_) {
      if (!c->destroyed_) Release(c);
    }
    Release(go);
  }
}

void WorldState::RunDeferredDestroys() {
  if (destroys.empty()) return;
  // 0.1f is slightly more than the double 0.1, so without the margin a clock standing at 0.1 would
  // miss that entry.
  const double now = clock.time + kTimeEpsilon;
  for (std::size_t i = 0; i < destroys.size(); ++i) {  // may grow while it runs: later entries run too
    // Copied, because a handler that schedules another destroy may reallocate the vector.
    const DeferredDestroy entry = destroys[i];
    if (entry.target.IsNull() || entry.due > now) continue;
    // Cleared before the destroy, so that a nested run skips this entry and the final erase drops
    // it.
    destroys[i].target = {};
    if (Object* o = Resolve(entry.target)) {
      o->pendingDestroy_ = true;
      DestroyNow(o);
    }
  }
  std::erase_if(destroys, [](const DeferredDestroy& d) { return d.target.IsNull(); });
}

}  // namespace engine::detail
