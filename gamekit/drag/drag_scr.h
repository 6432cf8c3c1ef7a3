#pragma once
// DragScr: the touch reader of the drag framework, owned by the drag base. Drags() reads the first touch once per
// frame (touch only, no mouse) and converts it to the world through the main camera at screen depth 0:
// - Began while no drag runs: BeginDrag, and a drag is under way;
// - Moved: MoveDrag (Stationary frames send nothing);
// - Ended or Canceled while a drag runs: EndDrag, and the drag is over.
// A touch whose first seen phase is not Began is ignored to its end. CancelDrag is never called by the reader.
// No touch, or no main camera: nothing.

#include "engine/input.h"
#include "engine/math/vector3.h"
#include "gamekit/drag/drag_interfaces.h"

class DragScr {
 public:
  explicit DragScr(IDragScr* idrage) : idrage(idrage) {}

  void Drags();

  IDragScr* idrage;  // the receiver (the drag base that owns this reader)
  engine::Touch touch;
  engine::Vector3 touchPos;
  bool dragging = false;
};
