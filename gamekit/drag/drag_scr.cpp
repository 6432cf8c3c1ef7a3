/*
 * Turns the first touch into begin, move and end calls on one receiver, with `dragging` carried
 * between frames so that an end can only follow a begin.
 */
#include "gamekit/drag/drag_scr.h"

#include "engine/camera.h"

void DragScr::Drags() {
  if (idrage == nullptr || engine::Input::touchCount() == 0) return;
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  touch = engine::Input::GetTouch(0);
  touchPos = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
  if (touch.phase != engine::TouchPhase::Began && !dragging) return;
  if (touch.phase == engine::TouchPhase::Began && !dragging) {
    dragging = true;
    idrage->BeginDrag(touchPos);
  }
  // Reached only during a drag, as the test above turned other moves away.
  if (touch.phase == engine::TouchPhase::Moved) idrage->MoveDrag(touchPos);
  if (dragging && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
    dragging = false;
    idrage->EndDrag(touchPos);
  }
}
