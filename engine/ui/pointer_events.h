#pragma once
// Pointer events: the handler interfaces a component implements to hear the pointer, the data they get, and
// ExecuteEvents, which delivers them. Dispatch rules (who gets what, when): pointer_dispatcher.h and
// graphic_raycaster.h; docs/ui.md has the whole list.
//
// Handlers run in the pointer-events phase of the frame (after the fixed steps, before Update), on every
// active-and-enabled component of the receiving object that implements the interface (a component that is not a
// Behaviour counts when its object is active), in component order. A handler may change anything, destroy
// objects (they go at the end of the frame) and change the event data's `used` flag. An exception from a handler
// is logged with the object path and the handler name and ends that handler only.

#include <cstdint>

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace engine {

class PointerModule;

// What a raycast hit: the object (of the topmost graphic or collider) and where.
struct RaycastResult {
  Ref<GameObject> gameObject;
  const PointerModule* module = nullptr;  // the module that found it
  float distance = 0.0f;                  // from the camera along the ray (0 for overlay canvases)
  Vector3 worldPosition;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the canvas (or sorting order of the renderer)
  int depth = 0;         // hierarchy draw order within the canvas: later is on top
  bool isValid() const { return gameObject.Get() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer's state, kept from its press to its release (the objects are Refs: a destroyed object reads empty).
// pointerId is the finger id for touches and -1 for the mouse.
struct PointerEventData {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where the current press began
  float clickTime = 0.0f;  // unscaled time of the last click
  int clickCount = 0;      // consecutive clicks within 0.3 s
  RaycastResult pointerCurrentRaycast;  // the hit under the pointer this frame
  RaycastResult pointerPressRaycast;    // the hit when the press began
  Ref<GameObject> pointerEnter;    // the object the pointer is over (the hit), for enter / exit
  Ref<GameObject> pointerPress;    // the object that took the press (down handler, or click handler)
  Ref<GameObject> rawPointerPress; // the hit object of the press, handler or not
  Ref<GameObject> pointerDrag;     // the object that takes drag events for this press
  bool eligibleForClick = false;   // press not yet turned into a drag
  bool dragging = false;
  bool useDragThreshold = true;    // begin dragging only after the pointer moved EventSystem::pixelDragThreshold
  bool used = false;               // a handler may set it; the dispatcher clears it before each event

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  void Use() { used = true; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
// Selection (EventSystem::SetSelectedGameObject). The argument is the pointer event that caused it, or a
// default one.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(PointerEventData& eventData) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(PointerEventData& eventData) = 0;
};

namespace detail {
// True when a component takes events: an active-and-enabled Behaviour, or another component on an active object.
bool TakesEvents(const Component& component);
// Runs call(context) under the fault boundary, logged as "path (Type.handler): what".
void CallHandlerGuarded(const Component& component, const char* handler, void (*call)(void*), void* context);
}  // namespace detail

class ExecuteEvents {
 public:
  // Calls handler on every component of `target` that implements I and takes events. Returns how many ran.
  template <class I>
  static int Execute(GameObject* target, PointerEventData& data, void (I::*handler)(PointerEventData&),
                     const char* handlerName) {
    if (target == nullptr || target->IsDestroyed()) return 0;
    int count = 0;
    for (int i = 0; i < target->componentCount(); ++i) {
      Component* c = target->GetComponentAtIndex(i);
      I* receiver = c != nullptr ? dynamic_cast<I*>(c) : nullptr;
      if (receiver == nullptr || !detail::TakesEvents(*c)) continue;
      struct Call {
        I* receiver;
        void (I::*handler)(PointerEventData&);
        PointerEventData* data;
      } call{receiver, handler, &data};
      detail::CallHandlerGuarded(*c, handlerName, [](void* p) {
        auto* k = static_cast<Call*>(p);
        (k->receiver->*(k->handler))(*k->data);
      }, &call);
      ++count;
    }
    return count;
  }

  // True when `go` has a component that implements I and takes events.
  template <class I>
  static bool CanHandle(const GameObject* go) {
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) return false;
    for (int i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAtIndex(i);
      if (c != nullptr && dynamic_cast<I*>(c) != nullptr && detail::TakesEvents(*c)) return true;
    }
    return false;
  }

  // The nearest object from `start` up its parents that can handle I, or nullptr (the bubbling rule).
  template <class I>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go != nullptr;) {
      if (CanHandle<I>(go)) return go;
      Transform* parent = go->transform().parent();
      go = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
  }

  // Delivers to the nearest handler up from `start`; returns that object or nullptr.
  template <class I>
  static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                      void (I::*handler)(PointerEventData&), const char* handlerName) {
    GameObject* target = GetEventHandler<I>(start);
    if (target != nullptr) Execute<I>(target, data, handler, handlerName);
    return target;
  }
};

}  // namespace engine
