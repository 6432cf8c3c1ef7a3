#pragma once
// The two interfaces of the drag-to-place framework.
// - IDragScr: the receiver of the touch reader (DragScr): the touch as a world position.
// - IDragHandler: a drag game's callbacks: NextDrag(i) after piece i was placed, EndGame() once the placement
//   count has reached the number of pieces (at the end of every release from then on).

#include "engine/math/vector3.h"

class IDragScr {
 public:
  virtual ~IDragScr() = default;
  virtual void BeginDrag(engine::Vector3 touchPos) = 0;
  virtual void MoveDrag(engine::Vector3 touchPos) = 0;
  virtual void EndDrag(engine::Vector3 touchPos) = 0;
  virtual void CancelDrag(engine::Vector3 touchPos) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void EndGame() = 0;
  virtual void NextDrag(int i) = 0;
};
