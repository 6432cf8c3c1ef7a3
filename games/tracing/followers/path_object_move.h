#pragma once
// PathObjectMove: moves its own object along a curve's smoothed polyline, point by point, at `speed` world units
// per second (the tracing controllers' demonstration hand). Each reached point (within minReachOffset + the
// length of followOffset) raises onReachNewPointEvent, whose first listener is the follower's own NextPoint, so
// it moves on at once. With loop the hand jumps from the last point back to point 0 and goes on; MoveToStart puts
// it on the curve's first marker and, on a one-marker stroke, pulses it there (TransformScale) instead.
// The image is shown only while the follower moves. Without a curve nothing moves; MoveTo ignores indexes
// outside the polyline.
//
// Designer fields: curve, image, transformScale, moveOnStart, allowLook, target, speed, lookSpeed, reachedTarget,
// minReachOffset, followOffset, onReachNewPointEvent, current, pathObject, loop, reverse, isRunning.
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math/vector2.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/tracing/followers/transform_scale.h"
#include "games/tracing/model/curve.h"

class PathObjectMove : public engine::Behaviour {
  ENGINE_COMPONENT(PathObjectMove, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<PathObjectMove>& t);

  virtual void Init();
  void MoveToStart();
  void MoveTo(int index);
  virtual void Move();
  virtual void Stop();
  virtual void NextPoint();
  void Reverse();
  bool IsReversed() const { return reverse; }
  bool NearByTarget() const;
  float TotalOffset() const { return minReachOffset + followOffset.magnitude(); }
  void Reset();
  void Follow();

  engine::Ref<Curve> curve;
  engine::Ref<engine::Image> image;
  engine::Ref<TransformScale> transformScale;
  bool moveOnStart = false;
  bool allowLook = false;
  engine::Vector2 target;
  float speed = 3.0f;
  float lookSpeed = 5.0f;
  bool reachedTarget = false;
  float minReachOffset = 0.1f;
  engine::Vector2 followOffset{0, 0};
  engine::Event<> onReachNewPointEvent;
  int current = 0;
  engine::Ref<engine::Transform> pathObject;
  bool loop = true;
  bool reverse = false;
  bool isRunning = false;

 protected:
  void Start() override { Init(); }
  void Update() override;

  // Fills the unset references and the event's own listener (both followers).
  void SetUp();
  // The first two steps of MoveToStart: onto the first marker, pulse or not.
  void PlaceOnFirstMarker();
  int PolylineCount() const;

 private:
  bool listening_ = false;
};
