/*
 * Stateless stepping rules: the caller keeps the index or the PulseState and passes it in again
 * for the next step.
 */
#include "games/tracing/maths/follower_rules.h"

#include "engine/math/mathf.h"

namespace tracing {

NextIndex NextPolylineIndex(int current, bool reverse, bool loop, int pointCount) {
  NextIndex next{current + (reverse ? -1 : 1), false};
  if (!loop) return next;
  // Wrapping backwards leaves jumpedToStart false; only the forward wrap reports a jump.
  if (reverse && next.index < 0) next.index = pointCount - 1;
  if (!reverse && next.index >= pointCount) {
    next.index = 0;
    next.jumpedToStart = true;
  }
  return next;
}

bool MirrorsHalfWay(bool isNimDayere, int current, int pointCount) {
  // This stays true for all later indices too, so doing the mirroring just once is up to the
  // caller.
  return isNimDayere && current > pointCount / 2;
}

void PulseStep(PulseState& state, PulseAxes axes, engine::Vector3 targetScale, engine::Vector3 initialScale,
               float maxDelta, bool loop) {
  using engine::Mathf;
  engine::Vector3 s = state.scale;
  engine::Vector3& end = state.end;
  if (axes.x) s.x = Mathf::MoveTowards(s.x, end.x, maxDelta);
  else end.x = s.x;
  if (axes.y) s.y = Mathf::MoveTowards(s.y, end.y, maxDelta);
  else end.y = s.y;
  if (axes.z) s.z = Mathf::MoveTowards(s.z, end.z, maxDelta);
  else end.z = s.z;
  state.scale = s;
  if (!Mathf::Approximately(s.magnitude(), end.magnitude())) return;
  state.scale = end;
  if (!loop) {
    state.running = false;
    return;
  }
  // The scale has just snapped to an end, so its length tells which one: at the start scale the
  // pulse heads for the target, otherwise back to the start.
  end = Mathf::Approximately(state.scale.magnitude(), initialScale.magnitude()) ? targetScale : initialScale;
}

}  // namespace tracing
