#pragma once
// The set-up, camera and sliding object of the sun-and-shadow lab, and its (empty) level handler.
//
// Memorize_ShadowGame_Part1 (on an object with a Canvas): when it starts it records the camera, turns the sun to a
// random tilt in -35 .. 34, places the receiver and then the caster at random on the ground (the caster drawn
// again while it falls in the band around the receiver, at most 100 draws, then the last is taken) and poses the
// shadows. ZoomInCamera() / ZoomOutCamera() glide the camera onto the receiver and back (each stops the other);
// the canvas renders in the world while zoomed and through the camera again once back. CheckColliderOnTarget()
// does nothing.
//
// Memorize_ShadowGame_DragObject: while CanDrag, a press on its child 0's box collider slides it sideways with the
// pointer, never closer to the view's edges than half its child 0 sprite's width.
//
// Memorize_ShadowGame_OnHandler: the level part's game component; its operations do nothing.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math/vector3.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"
#include "games/science/shadow/shadow_sun.h"

class Memorize_ShadowGame_Part1 : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_ShadowGame_Part1, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShadowGame_Part1>& t);

  void ZoomInCamera();
  void ZoomOutCamera();
  void RandomizeSun();
  void RandomizeReciver();
  void RandomizeShadowMaster();
  void CheckColliderOnTarget() {}

  engine::Ref<engine::GameObject> SunPoint;
  engine::Ref<engine::GameObject> ShadowMaster;
  engine::Ref<engine::GameObject> ShadowResever;
  engine::Ref<engine::GameObject> DownSide;
  engine::Ref<Memorize_ShadowGame_Sun> SunScript;
  bool ZoomOmtarget = false;
  engine::Vector3 FirstCamPos;
  float FirstCamOrthographicSize = 0.0f;
  engine::Ref<engine::Camera> cam;

 protected:
  void Start() override;

 private:
  struct ViewEdges {
    float left, right, bottom, groundTop;
  };
  bool Edges(ViewEdges& out) const;
  engine::Routine ZoomIn();
  engine::Routine ZoomOut();
};

class Memorize_ShadowGame_DragObject : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_ShadowGame_DragObject, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShadowGame_DragObject>& t);

  bool CanDrag = true;
  bool DragStart = false;
  engine::Vector3 mousePos;
  engine::Vector3 touchPos;
  engine::Ref<engine::BoxCollider2D> grabBox;
  engine::Vector3 LastDraagPos;

 protected:
  void Start() override;
  void Update() override;
};

class Memorize_ShadowGame_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memorize_ShadowGame_OnHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShadowGame_OnHandler>& /*t*/) {}

  void InitLevel(LevelAssetPtr /*data*/) override {}
  void StartGame() override {}
  void DragObjectDraggingEnded() {}
};
