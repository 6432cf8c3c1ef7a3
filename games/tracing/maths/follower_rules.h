#pragma once
// The stepping rules of the path followers and of the scale pulse, apart from the components.
//
// Next polyline index: one step back (reverse) or forward. With loop, going back from 0 gives the last index and
// going forward past the last gives 0, which the hand (jumpToStart) reaches by a jump. Without loop the index
// runs past the ends and the caller stops there.
//
// Half-way mirror of the character: once, when the target index goes above half the polyline length (integer
// division), e.g. at 5 on 9 points.
//
// Pulse step: each pulsing axis moves towards the current end by at most maxDelta, the other axes copy the scale
// into the end. When the lengths of scale and end agree (approximately), the scale snaps to the end; without
// loop the pulse stops, with loop the end swaps between the target scale and the start scale.
#include "engine/math/vector3.h"

namespace tracing {

struct NextIndex {
  int index = 0;
  bool jumpedToStart = false;
};
NextIndex NextPolylineIndex(int current, bool reverse, bool loop, int pointCount);

bool MirrorsHalfWay(bool isNimDayere, int current, int pointCount);

struct PulseAxes {
  bool x = false;
  bool y = false;
  bool z = false;
};

struct PulseState {
  engine::Vector3 scale;
  engine::Vector3 end;  // the current end of the pulse (TransformScale::tepmTarget)
  bool running = true;
};

void PulseStep(PulseState& state, PulseAxes axes, engine::Vector3 targetScale, engine::Vector3 initialScale,
               float maxDelta, bool loop);

}  // namespace tracing
