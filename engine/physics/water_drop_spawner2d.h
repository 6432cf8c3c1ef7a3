#pragma once
// WaterDropSpawner2D: pours water drops from its object's position. Spawn() starts a loop that makes one drop every
// spawnInterval seconds (game time) until the break flag (isBreak) is set; a second Spawn() while the loop runs
// does nothing. A drop is a small engine object tagged dropTag with a dynamic Rigidbody2D and a CircleCollider2D
// (radius dropRadius, density dropDensity), placed at the spawner's world x (plus a random offset of at most
// spread either way) and y, moving at dropVelocity. Drops are roots under one holder object named
// "<spawner> drops", not children of the spawner, so they fall freely when the spawner moves.
//
// Drops are pooled: at most maxDrops objects are ever made. Slots are used in a ring, so once the pool is full the
// next drop reuses the oldest one (taken out of the world and put back at the spawner, its contacts ending first);
// a drop older than dropLifetime seconds goes back to the pool (inactive) on its own. A long pour therefore keeps
// its memory: after the pool is full no object, component or body is made. The holder and its drops go with the
// spawner.
//
// A drop is drawn when dropSprite is set: a SpriteRenderer with that sprite (at its own size) at dropSortingOrder.
//
// Designer fields: isBreak, dropTag, dropRadius, dropDensity, spawnInterval, dropVelocity, spread, dropLifetime,
// maxDrops, dropSprite, dropSortingOrder. Entry points: Spawn, SetBreak. Main thread only.
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/routine.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Rigidbody2D;

class WaterDropSpawner2D : public Behaviour {
  ENGINE_COMPONENT(WaterDropSpawner2D, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<WaterDropSpawner2D>& t);

  void Spawn();
  void SetBreak(bool value) { isBreak = value; }
  bool breakSet() const { return isBreak; }
  bool pouring() const { return pouring_; }

  int poolSize() const { return static_cast<int>(pool_.size()); }  // drops made so far; never above maxDrops
  int activeDrops() const;
  int dropsSpawned() const { return spawned_; }                     // every drop poured, reused ones included
  GameObject* holder() const { return holder_.Get(); }

  bool isBreak = false;
  std::string dropTag = "Water";
  float dropRadius = 0.08f;
  float dropDensity = 1.0f;
  float spawnInterval = 0.05f;
  Vector2 dropVelocity{0.0f, -1.0f};
  float spread = 0.05f;
  float dropLifetime = 6.0f;
  int maxDrops = 200;
  SpriteRef dropSprite;
  int dropSortingOrder = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Drop {
    Ref<GameObject> object;
    Ref<Rigidbody2D> body;
    float bornAt = 0.0f;
  };

  Routine PourLoop();
  void PourOne();
  Drop* MakeDrop();

  std::vector<Drop> pool_;
  std::size_t cursor_ = 0;  // the ring slot the next drop takes
  Ref<GameObject> holder_;
  bool pouring_ = false;
  int spawned_ = 0;
};

}  // namespace engine
