/*
 * Turns injected touch and mouse events into one stable view per frame. The Inject functions
 * validate and append to a queue in a single static InputState. BeginFrame ages the previous
 * state, applies the queue through ApplyTouchEvent and ApplyMouseEvent, and keeps back events for
 * which they return false. It then works out movement, timing and the emulated button 0, and
 * copies the live touches into the snapshot. Readers look at the results and not at the queue.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/log.h"

namespace engine {
namespace {

// Sizes realButtons and is the bound for every button check, so the two cannot drift apart.
constexpr int kMouseButtons = 3;

enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp };

struct Event {
  EventKind kind;
  int id;  // finger or mouse button
  Vector2 position;
};

struct LiveTouch {
  Touch touch;
  Vector2 frameStart;       // position at the start of this frame's snapshot
  float sinceChange = 0.0f;  // seconds since it began or last moved
};

// down and up last one frame, while held stays set on a real button until its release is applied.
struct ButtonState {
  bool down = false;
  bool held = false;
  bool up = false;
};

struct InputState {
  std::vector<Event> queue;
  std::vector<LiveTouch> live;  // in the order the touches began
  std::vector<Touch> snapshot;
  ButtonState realButtons[kMouseButtons];
  ButtonState emulatedButton0;
  bool hasMouseTouch = false;
  // Meaningful only while hasMouseTouch is true.
  int mouseTouchFinger = -1;
  Vector2 mousePosition;
};

InputState& State() {
  static InputState state;
  return state;
}

bool IsFinite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool IsEnded(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The pointer goes into the live vector, so adding or erasing a touch invalidates it.
LiveTouch* FindLive(int fingerId) {
  for (LiveTouch& t : State().live) {
    if (t.touch.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Queue(EventKind kind, int id, Vector2 position, const char* what) {
  // Rejected before queuing, because a NaN or infinite position would carry over into
  // deltaPosition and mousePosition.
  if (!IsFinite(position)) {
    Debug::LogWarning(std::string("Input.") + what + ": ignored a position that is not a finite number");
    return;
  }
  State().queue.push_back({kind, id, position});
}

// Must pass before a button event is queued, since ApplyMouseEvent indexes realButtons with the id
// unchecked.
bool CheckedButton(int button, const char* what) {
  if (button >= 0 && button < kMouseButtons) return true;
  Debug::LogWarning(std::string("Input.") + what + ": ignored mouse button " + std::to_string(button));
  return false;
}

void IgnoredEvent(const char* what, int fingerId) {
  Debug::LogWarning(std::string("Input: ignored ") + what + " for finger " + std::to_string(fingerId));
}

// Applies one touch event to the live touches. False when it must wait for the next frame.
bool ApplyTouchEvent(const Event& e) {
  InputState& state = State();
  LiveTouch* live = FindLive(e.id);
  switch (e.kind) {
    case EventKind::TouchDown:
      if (live != nullptr) {
        if (IsEnded(live->touch.phase)) return false;  // the ended touch shows this frame first
        IgnoredEvent("a touch down while the finger is already down", e.id);
        return true;
      }
      {
        LiveTouch fresh;
        fresh.touch.fingerId = e.id;
        fresh.touch.position = e.position;
        fresh.touch.phase = TouchPhase::Began;
        fresh.frameStart = e.position;
        state.live.push_back(fresh);
      }
      return true;
    case EventKind::TouchMove:
      if (live == nullptr) {
        IgnoredEvent("a touch move", e.id);
        return true;
      }
      // A move that follows an up in the same frame waits, then finds the touch gone in the next
      // frame and is ignored with a warning.
      if (IsEnded(live->touch.phase)) return false;
      live->touch.position = e.position;
      // Moving the start along with the touch keeps moves made in the first frame from counting as
      // movement.
      if (live->touch.phase == TouchPhase::Began) live->frameStart = e.position;
      return true;
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
      if (live == nullptr) {
        IgnoredEvent(e.kind == EventKind::TouchUp ? "a touch up" : "a touch cancel", e.id);
        return true;
      }
      // Waiting works because the next BeginFrame turns Began into Stationary, after which the up
      // or cancel applies. A second up in the same frame also waits and is then ignored, as the
      // touch has been removed.
      if (live->touch.phase == TouchPhase::Began || IsEnded(live->touch.phase)) return false;
      live->touch.phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

// Applies one mouse event. False when it must wait for the next frame.
bool ApplyMouseEvent(const Event& e) {
  InputState& state = State();
  switch (e.kind) {
    case EventKind::MouseDown: {
      ButtonState& b = state.realButtons[e.id];
      if (b.up) return false;  // released this frame: the press shows next frame
      if (b.held) {
        Debug::LogWarning("Input: ignored a press of mouse button " + std::to_string(e.id) + " that is held");
        return true;
      }
      b.down = b.held = true;
      state.mousePosition = e.position;
      return true;
    }
    case EventKind::MouseUp: {
      ButtonState& b = state.realButtons[e.id];
      if (b.down) return false;  // pressed this frame: the release shows next frame
      if (!b.held) {
        // A second release in the frame of the first waits; in the next frame up is cleared, so it
        // is logged and dropped.
        if (b.up) return false;
        Debug::LogWarning("Input: ignored a release of mouse button " + std::to_string(e.id) + " that is not held");
        return true;
      }
      b.held = false;
      b.up = true;
      return true;
    }
    case EventKind::MouseMove:
      state.mousePosition = e.position;
      return true;
    default:
      return true;
  }
}

bool IsTouchEvent(EventKind kind) {
  return kind == EventKind::TouchDown || kind == EventKind::TouchMove || kind == EventKind::TouchUp ||
         kind == EventKind::TouchCancel;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().snapshot.size()); }

Touch Input::GetTouch(int index) {
  const auto& snapshot = State().snapshot;
  if (index < 0 || index >= static_cast<int>(snapshot.size())) {
    Debug::LogWarning("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                      std::to_string(snapshot.size()) + ")");
    return Touch{};
  }
  return snapshot[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().snapshot; }

bool Input::GetMouseButtonDown(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  const InputState& state = State();
  // Only button 0 has a second source. On a press frame a source has both down and held set; on
  // its release frame held is already false.
  return state.realButtons[button].down || (button == 0 && state.emulatedButton0.down);
}

bool Input::GetMouseButton(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  const InputState& state = State();
  return state.realButtons[button].held || (button == 0 && state.emulatedButton0.held);
}

bool Input::GetMouseButtonUp(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  const InputState& state = State();
  return state.realButtons[button].up || (button == 0 && state.emulatedButton0.up);
}

Vector3 Input::mousePosition() { return Vector3(State().mousePosition); }

void Input::InjectTouchDown(int fingerId, Vector2 screenPosition) {
  Queue(EventKind::TouchDown, fingerId, screenPosition, "InjectTouchDown");
}
void Input::InjectTouchMove(int fingerId, Vector2 screenPosition) {
  Queue(EventKind::TouchMove, fingerId, screenPosition, "InjectTouchMove");
}
void Input::InjectTouchUp(int fingerId) { Queue(EventKind::TouchUp, fingerId, {}, "InjectTouchUp"); }
void Input::InjectTouchCancel(int fingerId) { Queue(EventKind::TouchCancel, fingerId, {}, "InjectTouchCancel"); }

void Input::InjectMouseDown(int button, Vector2 screenPosition) {
  if (CheckedButton(button, "InjectMouseDown")) Queue(EventKind::MouseDown, button, screenPosition, "InjectMouseDown");
}
void Input::InjectMouseMove(Vector2 screenPosition) {
  Queue(EventKind::MouseMove, 0, screenPosition, "InjectMouseMove");
}
void Input::InjectMouseUp(int button) {
  if (CheckedButton(button, "InjectMouseUp")) Queue(EventKind::MouseUp, button, {}, "InjectMouseUp");
}

void Input::BeginFrame(float deltaTime) {
  InputState& state = State();
  // A negative or non-finite time counts as zero, so sinceChange cannot run backwards or become
  // NaN.
  if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;

  // Touches that ended last frame go; the rest start the frame stationary.
  std::erase_if(state.live, [&](const LiveTouch& t) {
    if (!IsEnded(t.touch.phase)) return false;
    // Must happen as the touch is erased: hasMouseTouch promises a live touch, and the FindLive
    // result below is used without a null check. It also lets a touch beginning this frame take
    // over.
    if (state.hasMouseTouch && state.mouseTouchFinger == t.touch.fingerId) state.hasMouseTouch = false;
    return true;
  });
  for (LiveTouch& t : state.live) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = Vector2{};
    t.frameStart = t.touch.position;
    t.sinceChange += deltaTime;
  }
  // Cleared before the queue is applied, because ApplyMouseEvent reads down and up to decide
  // whether an event must wait.
  for (ButtonState& b : state.realButtons) b.down = b.up = false;

  // Apply the queue in order; an event that must wait keeps its place, and so does every later event of the
  // same finger (or of the mouse), so each source's order is kept across frames.
  std::vector<Event> waiting;
  std::unordered_set<int> waitingFingers;
  bool mouseWaiting = false;
  for (const Event& e : state.queue) {
    if (IsTouchEvent(e.kind)) {
      // A blocked finger's later events are not even tried. Down, up, down queued together take
      // three frames: the first applies the down, the second the up, and the third removes the
      // ended touch and begins a new one.
      if (waitingFingers.count(e.id) != 0 || !ApplyTouchEvent(e)) {
        waitingFingers.insert(e.id);
        waiting.push_back(e);
      }
    } else if (mouseWaiting || !ApplyMouseEvent(e)) {
      // One flag covers the whole mouse, so a waiting release of button 0 also holds back later
      // moves and presses of other buttons.
      mouseWaiting = true;
      waiting.push_back(e);
    }
  }
  // Replaced only after the loop, which iterates over the old queue.
  state.queue = std::move(waiting);

  for (LiveTouch& t : state.live) {
    Touch& touch = t.touch;
    if (touch.phase == TouchPhase::Began) {
      touch.deltaTime = 0.0f;
      t.sinceChange = 0.0f;
      continue;
    }
    // Only the net movement counts: from x 10, moves to 14 and then 11 give 1, and a return to 10
    // leaves the touch Stationary. An ended touch keeps its phase but still reports movement made
    // before the up.
    touch.deltaPosition = touch.position - t.frameStart;
    const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
    if (touch.phase == TouchPhase::Stationary && moved) touch.phase = TouchPhase::Moved;
    // Reported before the reset below, so the frame of a move shows the whole wait. With steps of
    // 0.5, a touch that begins, rests one frame and then moves reports 0, 0.5 and 1.0.
    touch.deltaTime = t.sinceChange;
    if (moved) t.sinceChange = 0.0f;
  }

  // Mouse button 0 from the mouse touch.
  if (!state.hasMouseTouch) {
    // Only a touch beginning now qualifies. If finger 2 began while finger 1 was the mouse touch,
    // it does not take over when finger 1 goes.
    auto first = std::find_if(state.live.begin(), state.live.end(),
                              [](const LiveTouch& t) { return t.touch.phase == TouchPhase::Began; });
    if (first != state.live.end()) {
      state.hasMouseTouch = true;
      state.mouseTouchFinger = first->touch.fingerId;
    }
  }
  state.emulatedButton0 = ButtonState{};
  if (state.hasMouseTouch) {
    const Touch& touch = FindLive(state.mouseTouchFinger)->touch;
    state.emulatedButton0.down = touch.phase == TouchPhase::Began;
    state.emulatedButton0.up = IsEnded(touch.phase);
    state.emulatedButton0.held = !state.emulatedButton0.up;
    // Runs after the queue, so a live mouse touch overrides any real mouse position applied this
    // frame.
    state.mousePosition = touch.position;
  }

  // touches() returns a reference to this vector, so a caller that keeps it sees the contents
  // change here.
  state.snapshot.clear();
  for (const LiveTouch& t : state.live) state.snapshot.push_back(t.touch);
}

// Assigns over the same static object, so references to it stay valid, though pointers to its old
// touches do not.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
