/*
 * Runs a scale pulse by passing the object's present scale, end point and running flag through
 * PulseStep once per frame and storing the result. Start must come first, because it records the
 * scale that a looping pulse returns to.
 */
#include "games/tracing/followers/transform_scale.h"

#include "engine/time.h"
#include "engine/transform.h"
#include "games/tracing/maths/follower_rules.h"

void TransformScale::Describe(engine::TypeBuilder<TransformScale>& t) {
  t.Field("runOnStart", &TransformScale::runOnStart);
  t.Field("isRunning", &TransformScale::isRunning);
  t.Field("speed", &TransformScale::speed);
  t.Field("scaleX", &TransformScale::scaleX);
  t.Field("scaleY", &TransformScale::scaleY);
  t.Field("scaleZ", &TransformScale::scaleZ);
  t.Field("targetScale", &TransformScale::targetScale);
  t.Field("initalScale", &TransformScale::initalScale);
  t.Field("tempScale", &TransformScale::tempScale);
  t.Field("tepmTarget", &TransformScale::tepmTarget);
  t.Field("loop", &TransformScale::loop);
  t.Method("Run", &TransformScale::Run);
  t.Method("Stop", &TransformScale::Stop);
}

void TransformScale::Start() {
  initalScale = transform().localScale();
  tepmTarget = targetScale;
  // This overwrites isRunning, so a Run made before Start does not last unless runOnStart is set.
  isRunning = runOnStart;
}

void TransformScale::Update() {
  if (isRunning) Scale();
}

void TransformScale::Stop() {
  isRunning = false;
  tepmTarget = targetScale;
}

void TransformScale::Scale() {
  // The state begins from the live scale, so a stopped pulse resumes where it stood; all three
  // results are copied back for the next frame.
  tracing::PulseState state{transform().localScale(), tepmTarget, isRunning};
  tracing::PulseStep(state, {scaleX, scaleY, scaleZ}, targetScale, initalScale, speed * engine::Time::deltaTime(),
                     loop);
  tempScale = state.scale;
  tepmTarget = state.end;
  isRunning = state.running;
  transform().SetLocalScale(state.scale);
}
