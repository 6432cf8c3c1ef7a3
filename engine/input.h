#pragma once
// Touch and mouse input, read from one snapshot per frame. Main thread only.
//
// Positions are screen pixels, origin at the bottom-left corner. Events are injected (by tests, the headless
// driver, or later a window backend) into a queue; nothing of the queue is visible until the frame loop calls
// BeginFrame() in its input-snapshot phase. Between two BeginFrame() calls every reader sees the same answers.
//
// Rules BeginFrame() applies to the queued events, per finger and in the order they were injected:
// - A touch down on a finger with no touch gives a touch in phase Began. Moves queued after it in the same frame
//   move it (still Began, deltaPosition zero).
// - On a touch that began in an earlier frame, the frame's moves add up into deltaPosition and give Moved (or
//   Stationary when the touch ends up where it was); an up gives Ended, a cancel Canceled (position kept).
// - A touch shows each of Began and Ended/Canceled for exactly one frame: an up or cancel queued in the frame the
//   touch begins waits for the next BeginFrame, and so does every later event of that finger; likewise a new down
//   queued after an up waits until the ended touch is gone. So a tap that went down and up between two frames is
//   seen Began in one frame and Ended in the next.
// - Ended and Canceled touches are removed at the next BeginFrame.
// - A move or up on a finger without a touch, and a down on a finger that already has one, are ignored with a
//   warning (a down is never turned into a move).
// - touches() keeps the order in which the touches began. tapCount is always 1 (no multi-tap counting).
// - Touch::deltaTime is the time since the touch last changed (began or moved), summed from the deltaTime
//   arguments of BeginFrame.
//
// Mouse: buttons 0 (left), 1 (right), 2 (middle). Button 0 is also emulated from touches: the "mouse touch" is the
// first touch (in touches() order) that begins while there is no mouse touch; the button goes down on its Began
// frame, is held while it lasts and goes up on its Ended/Canceled frame, and mousePosition follows it. Touches that
// begin while the mouse touch lasts are not followed. Real mouse events obey the same one-frame rule per button
// (a press and release between two frames are seen in two frames) and move mousePosition. A button reads down,
// held or up if either source says so.
//
// Reset() clears the queue, the snapshot and the mouse (a new World calls it).

#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame's snapshot
  TouchPhase phase = TouchPhase::Canceled;
  float deltaTime = 0.0f;  // seconds since the touch last changed
  int tapCount = 1;
};

class Input {
 public:
  // Reading the snapshot of this frame.
  static int touchCount();
  // The touch at `index` of touches(). Out of range: logs a warning and returns a default Touch (fingerId -1,
  // phase Canceled).
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // True on the frame the button went down / while it is held / on the frame it went up. Buttons outside 0..2
  // read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels; z is 0. Keeps its last value when nothing moves it.
  static Vector3 mousePosition();

  // Injection: queued, visible from the next BeginFrame().
  static void InjectTouchDown(int fingerId, Vector2 screenPosition);
  static void InjectTouchMove(int fingerId, Vector2 screenPosition);
  static void InjectTouchUp(int fingerId);
  static void InjectTouchCancel(int fingerId);
  static void InjectMouseDown(int button, Vector2 screenPosition);
  static void InjectMouseMove(Vector2 screenPosition);
  static void InjectMouseUp(int button);

  // The input-snapshot phase of the frame: builds this frame's snapshot from the queue. `deltaTime` is the time
  // since the previous call (it only feeds Touch::deltaTime).
  static void BeginFrame(float deltaTime = 0.0f);
  static void Reset();
};

}  // namespace engine
