/*
 * Moves the object towards one polyline point at a time and lets its own event drive the sequence.
 * Follow steps towards target and raises onReachNewPointEvent on arrival. The listener added in
 * SetUp calls the virtual NextPoint, which picks the next index and hands it to MoveTo, and that
 * re-arms the walk. Update moves the object only while isRunning is set and reachedTarget is
 * clear.
 */
#include "games/tracing/followers/path_object_move.h"

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/time.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/maths/follower_rules.h"

#include <cmath>
#include <cstddef>

void PathObjectMove::Describe(engine::TypeBuilder<PathObjectMove>& t) {
  t.Field("curve", &PathObjectMove::curve);
  t.Field("image", &PathObjectMove::image);
  t.Field("transformScale", &PathObjectMove::transformScale);
  t.Field("moveOnStart", &PathObjectMove::moveOnStart);
  t.Field("allowLook", &PathObjectMove::allowLook);
  t.Field("target", &PathObjectMove::target);
  t.Field("speed", &PathObjectMove::speed);
  t.Field("lookSpeed", &PathObjectMove::lookSpeed);
  t.Field("reachedTarget", &PathObjectMove::reachedTarget);
  t.Field("minReachOffset", &PathObjectMove::minReachOffset);
  t.Field("followOffset", &PathObjectMove::followOffset);
  t.Field("onReachNewPointEvent", &PathObjectMove::onReachNewPointEvent);
  t.Field("current", &PathObjectMove::current);
  t.Field("pathObject", &PathObjectMove::pathObject);
  t.Field("loop", &PathObjectMove::loop);
  t.Field("reverse", &PathObjectMove::reverse);
  t.Field("isRunning", &PathObjectMove::isRunning);
  t.Method("MoveToStart", &PathObjectMove::MoveToStart);
  t.Method("MoveTo", &PathObjectMove::MoveTo);
  t.Method("Move", &PathObjectMove::Move);
  t.Method("Stop", &PathObjectMove::Stop);
  t.Method("NextPoint", &PathObjectMove::NextPoint);
  t.Method("Reverse", &PathObjectMove::Reverse);
  t.Method("Reset", &PathObjectMove::Reset);
}

void PathObjectMove::SetUp() {
  if (curve.Get() == nullptr) curve = engine::Ref<Curve>(GetComponent<Curve>());
  if (image.Get() == nullptr) image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (transformScale.Get() == nullptr) {
    transformScale = engine::Ref<TransformScale>(GetComponent<TransformScale>());
  }
  if (pathObject.Get() == nullptr) pathObject = engine::Ref<engine::Transform>(&transform());
  // Distances are not negative, so a negative reach could make the arrival test impossible to
  // meet.
  minReachOffset = std::fabs(minReachOffset);
  reachedTarget = false;
  // Init may run more than once; a second listener would advance two points for one arrival.
  if (!listening_) {
    onReachNewPointEvent.AddListener(engine::Ref<engine::Object>(this), [this] { NextPoint(); });
    listening_ = true;
  }
  current = 0;
}

void PathObjectMove::Init() {
  SetUp();
  if (moveOnStart) Move();
  else Stop();
}

void PathObjectMove::Update() {
  if (isRunning && !reachedTarget && curve.Get() != nullptr) Follow();
}

int PathObjectMove::PolylineCount() const {
  const Curve* own = curve.Get();
  return own == nullptr ? 0 : own->GetBezierPointsCount();
}

void PathObjectMove::PlaceOnFirstMarker() {
  const Curve* own = curve.Get();
  if (own == nullptr) return;
  if (const engine::Transform* first = own->GetFirstPoint()) transform().SetPosition(first->position());
  if (TransformScale* pulse = transformScale.Get()) {
    if (own->PointCount() == 1) pulse->Run();
    else if (own->PointCount() >= 2) pulse->Stop();
  }
}

// MoveTo leaves current alone, so the walk continues from the index that SetUp, Stop or the last
// NextPoint left there.
void PathObjectMove::MoveToStart() {
  PlaceOnFirstMarker();
  MoveTo(0);
}

void PathObjectMove::MoveTo(int index) {
  const Curve* own = curve.Get();
  if (own == nullptr || index < 0 || index >= own->GetBezierPointsCount()) return;
  isRunning = false;
  reachedTarget = false;
  // The index was checked just above, so the cast and the access stay inside the polyline.
  const engine::Vector3 point = own->GetBezierPoints()[static_cast<std::size_t>(index)];
  target = {point.x, point.y};
  Move();
}

void PathObjectMove::Move() {
  if (engine::Image* picture = image.Get()) picture->SetEnabled(true);
  isRunning = true;
}

void PathObjectMove::Stop() {
  if (engine::Image* picture = image.Get()) picture->SetEnabled(false);
  isRunning = false;
  reachedTarget = false;
  current = 0;
}

void PathObjectMove::NextPoint() {
  const int count = PolylineCount();
  const tracing::NextIndex next = tracing::NextPolylineIndex(current, reverse, loop, count);
  current = next.index;
  // On a jump the object is put on point 0 directly, so it does not glide back across the shape.
  // An index MoveTo rejects leaves reachedTarget set, and Update then stops following.
  if (next.jumpedToStart && count > 0) transform().SetPosition(curve.Get()->GetBezierPoints()[0]);
  MoveTo(current);
}

// Advancing at once makes the new direction take effect now, without first reaching the old
// target.
void PathObjectMove::Reverse() {
  reverse = !reverse;
  NextPoint();
}

// Compares in x and y only. With a reach of 0.1 and a followOffset of (3, 4), whose length is 5,
// the point counts as reached from 5.1 units away.
bool PathObjectMove::NearByTarget() const {
  const engine::Vector3 p = transform().position();
  return engine::Vector2::Distance(target, {p.x, p.y}) <= TotalOffset();
}

void PathObjectMove::Reset() {
  isRunning = false;
  reachedTarget = false;
}

void PathObjectMove::Follow() {
  engine::Transform& own = transform();
  const engine::Vector3 p = own.position();
  // At speed 3 and a frame of 0.02 s the step is 0.06 units; MoveTowards stops at the target
  // instead of passing it.
  const engine::Vector2 moved =
      engine::Vector2::MoveTowards({p.x, p.y}, target, speed * engine::Time::deltaTime());
  own.SetPosition({moved.x, moved.y, 0.0f});
  if (allowLook) {
    // The vector points from the target back to the object, and the 90 degrees turn the object's
    // up axis towards the target. For a target straight to the right, 180 + 90 = 270, which is the
    // same as -90.
    const float look = std::atan2(moved.y - target.y, moved.x - target.x) * tracing::kDegrees + 90.0f;
    engine::Vector3 euler = own.eulerAngles();
    euler.z = engine::Mathf::LerpAngle(euler.z, look, lookSpeed * engine::Time::smoothDeltaTime());
    own.SetEulerAngles(euler);
  }
  if (NearByTarget()) {
    // Must be set before the event: the listener's MoveTo clears it again, and setting it
    // afterwards would freeze the follower.
    reachedTarget = true;
    onReachNewPointEvent.Invoke();
  }
}
