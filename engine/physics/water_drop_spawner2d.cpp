/*
 * Pours drops from a pool that fills as it is first used. Spawn() starts the PourLoop() coroutine,
 * which calls PourOne() and then waits; PourOne() takes the slot at cursor_ and calls MakeDrop()
 * only when that slot has not been made yet. Update() works apart from the loop and merely
 * deactivates drops that are too old, leaving them in their slots for PourOne() to wake again.
 */
#include "engine/physics/water_drop_spawner2d.h"

#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"

#include <algorithm>

namespace engine {

void WaterDropSpawner2D::Describe(TypeBuilder<WaterDropSpawner2D>& t) {
  t.Field("isBreak", &WaterDropSpawner2D::isBreak)
      .Field("dropTag", &WaterDropSpawner2D::dropTag)
      .Field("dropRadius", &WaterDropSpawner2D::dropRadius)
      .Field("dropDensity", &WaterDropSpawner2D::dropDensity)
      .Field("spawnInterval", &WaterDropSpawner2D::spawnInterval)
      .Field("dropVelocity", &WaterDropSpawner2D::dropVelocity)
      .Field("spread", &WaterDropSpawner2D::spread)
      .Field("dropLifetime", &WaterDropSpawner2D::dropLifetime)
      .Field("maxDrops", &WaterDropSpawner2D::maxDrops)
      .Field("dropSprite", &WaterDropSpawner2D::dropSprite)
      .Field("dropSortingOrder", &WaterDropSpawner2D::dropSortingOrder);
  t.Method("Spawn", &WaterDropSpawner2D::Spawn);
  t.Method("SetBreak", &WaterDropSpawner2D::SetBreak);
}

void WaterDropSpawner2D::Spawn() {
  if (pouring_ || isBreak || maxDrops < 1) return;
  // PourLoop() clears this flag as it ends, so it has to be set before the loop starts.
  pouring_ = true;
  StartCoroutine(PourLoop());
}

Routine WaterDropSpawner2D::PourLoop() {
  // The flag is looked at only between waits. If it is set and cleared again within one wait, the
  // loop carries on as if nothing had happened.
  while (!isBreak) {
    PourOne();
    if (spawnInterval > 0.0f) {
      co_await WaitForSeconds(spawnInterval);
    } else {
      // An interval of 0 or less pours one drop a frame; without this wait the loop would never
      // hand back control.
      co_await NextFrame{};
    }
  }
  pouring_ = false;
}

WaterDropSpawner2D::Drop* WaterDropSpawner2D::MakeDrop() {
  if (holder_.Get() == nullptr) {
    GameObject* holder = GameObject::Create(gameObject().name() + " drops");
    holder_ = Ref<GameObject>(holder);
  }
  GameObject* object = GameObject::Create("WaterDrop");
  object->SetTag(dropTag);
  object->SetLayer(gameObject().layer());
  object->transform().SetParent(&holder_->transform(), false);
  auto* body = object->AddComponent<Rigidbody2D>();
  body->SetUseAutoMass(true);
  auto* circle = object->AddComponent<CircleCollider2D>();
  // Radius, density, tag, layer and sprite are applied only when a drop is made. Changing those
  // fields later leaves pooled drops as they are, while dropVelocity is read at every pour.
  circle->SetRadius(dropRadius);
  circle->SetDensity(dropDensity);
  if (dropSprite != nullptr) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(dropSprite);
    renderer->SetSortingOrder(dropSortingOrder);
  }
  pool_.push_back({Ref<GameObject>(object), Ref<Rigidbody2D>(body), 0.0f});
  // The pointer goes into a vector, so it holds only until the next push_back.
  return &pool_.back();
}

void WaterDropSpawner2D::PourOne() {
  const auto capacity = static_cast<std::size_t>(maxDrops);
  // Needed when maxDrops was lowered while pouring: a cursor of 150 with a new limit of 100 starts
  // again at 0.
  if (cursor_ >= capacity) cursor_ = 0;
  // With maxDrops 3, the first three pours make slots 0, 1 and 2, and the fourth reuses slot 0.
  Drop* drop = cursor_ < pool_.size() ? &pool_[cursor_] : MakeDrop();
  cursor_ = (cursor_ + 1) % capacity;
  GameObject* object = drop->object.Get();
  Rigidbody2D* body = drop->body.Get();
  if (object == nullptr || body == nullptr) return;  // destroyed from outside: the slot stays empty

  // A drop still in use leaves the world first, so its contacts end before it reappears at the spawner.
  if (object->activeSelf()) object->SetActive(false);
  const Vector3 from = transform().position();
  const float offset = spread > 0.0f ? Random::Range(-spread, spread) : 0.0f;
  object->transform().SetPosition({from.x + offset, from.y, from.z});
  object->SetActive(true);
  // Both velocities are set on every pour, so a reused drop does not keep those of its last fall.
  body->SetVelocity(dropVelocity);
  body->SetAngularVelocity(0.0f);
  drop->bornAt = Time::time();
  ++spawned_;
}

void WaterDropSpawner2D::Update() {
  // A lifetime of 0 or less turns ageing off; drops are then taken back only by the ring.
  if (dropLifetime <= 0.0f) return;
  const float now = Time::time();
  for (Drop& drop : pool_) {
    GameObject* object = drop.object.Get();
    if (object != nullptr && object->activeSelf() && now - drop.bornAt > dropLifetime) object->SetActive(false);
  }
}

int WaterDropSpawner2D::activeDrops() const {
  return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Drop& drop) {
    const GameObject* object = drop.object.Get();
    return object != nullptr && object->activeSelf();
  }));
}

void WaterDropSpawner2D::OnDestroy() {
  if (holder_.Get() != nullptr) Destroy(holder_.Get());
}

}  // namespace engine
