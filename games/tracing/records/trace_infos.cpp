/*
 * Prepares a letter template's derived settings: Awake sets the number of passes from mode, and
 * Start turns the start points into offsets along the template's own axes. Both overwrite designer
 * values, but an offset whose start point is unset keeps its value.
 */
#include "games/tracing/records/trace_infos.h"

void TraceInfos::Describe(engine::TypeBuilder<TraceInfos>& t) {
  t.Field("isBegin", &TraceInfos::isBegin);
  t.Field("isEnd", &TraceInfos::isEnd);
  t.Field("blockedObjects", &TraceInfos::blockedObjects);
  t.Field("startPointWay1", &TraceInfos::startPointWay1);
  t.Field("startPointWay2", &TraceInfos::startPointWay2);
  t.Field("startOffset1", &TraceInfos::startOffset1);
  t.Field("startOffset2", &TraceInfos::startOffset2);
  t.Field("howManyTrace", &TraceInfos::howManyTrace);
  t.Field("mode", &TraceInfos::mode);
  t.Field("leftToRight", &TraceInfos::leftToRight);
  t.Field("nimDayere", &TraceInfos::nimDayere);
}

engine::Vector3 TraceInfos::GetRelativePosition(const engine::Transform& origin, engine::Vector3 position) {
  using engine::Vector3;
  // With the origin turned 90 degrees about z, d = (3, 4, 0) becomes (4, -3, 0). Normalizing the
  // axes keeps the result in world units.
  const Vector3 d = position - origin.position();
  return {Vector3::Dot(d, origin.right().normalized()), Vector3::Dot(d, origin.up().normalized()),
          Vector3::Dot(d, origin.forward().normalized())};
}

void TraceInfos::Awake() { howManyTrace = mode != doubleTrace::None ? 2 : 1; }

void TraceInfos::Start() {
  if (const engine::Transform* start = startPointWay1.Get()) {
    startOffset1 = GetRelativePosition(transform(), start->position());
  }
  if (const engine::Transform* start = startPointWay2.Get()) {
    startOffset2 = GetRelativePosition(transform(), start->position());
  }
}
