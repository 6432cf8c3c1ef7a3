#pragma once
// RescaleObjectDependent: shrinks (or grows) a designer-chosen object so that it spans half of this container
// object along the tighter axis. It acts once, in Start (before the first Update), through
// ScaleObjectInsideBloob(), which is also an entry point by name and may be called again later.
//
// ScaleObjectInsideBloob():
// 1. BloobBound starts as a 1 x 1 x 1 box centred on this object's position and grows over the world bounds of
//    every renderer on this object and its active descendants; the box is written to the engine log as
//    "BloobBound Center: (x, y, z), Extents: (x, y, z)".
// 2. ObjectBound starts the same way at Object's position and grows over the renderers of Object and its
//    active descendants; logged likewise as "ObjectBound ...".
// 3. sx = Object's local x scale x (BloobBound half-width x 0.5 / ObjectBound half-width), sy likewise for y.
// 4. Object's local scale becomes (s, s, 0) with s = min(sx, sy).
// Because each box starts as a unit box, anything smaller than one unit is measured as 1 x 1 (so the halves in
// step 3 are never zero). An empty Object changes nothing (a warning names this object); a non-finite result is
// refused the same way.
//
// Designer fields: Object. Main thread only.

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math/bounds.h"
#include "engine/ref.h"

class RescaleObjectDependent : public engine::Behaviour {
  ENGINE_COMPONENT(RescaleObjectDependent, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<RescaleObjectDependent>& t);

  void ScaleObjectInsideBloob();

  engine::Ref<engine::GameObject> Object;  // designer-set: the object to fit
  engine::Bounds BloobBound;              // the container's box of the last fit
  engine::Bounds ObjectBound;             // the fitted object's box of the last fit

 protected:
  void Start() override;
};
