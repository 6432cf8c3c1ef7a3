#pragma once
// The UI raycast and the UI pointer events.
//
// GraphicRaycaster: put it on a root canvas to make the canvas's graphics hittable (without one, or disabled, a
// canvas takes no pointer events). Nested canvases are part of their root canvas's raycast.
//
// UiPointerInput: the UI module of the PointerDispatcher (pointer_dispatcher.h), priority kUiPriority (first).
// One per world; the first GraphicRaycaster makes it. Each frame, for each pointer, it first brings canvases and
// layout up to date (UiSystem::Update), then:
// - Raycast: every hittable graphic under the pointer (graphic.h), topmost first: a ScreenSpaceOverlay canvas
//   is above the other modes; then higher canvas sortingOrder; then the canvas later in the hierarchy; within a
//   canvas, later in hierarchy order (pre-order: a child above its parent, a later sibling above an earlier one).
//   The topmost hit's object is the pointer's current object; the pointer is claimed for the UI then.
// - Enter / exit: when the current object changes, OnPointerExit goes to the old object and its parents, and
//   OnPointerEnter to the new one and its parents, up to (not including) their common ancestor. A touch pointer
//   leaves (exit) when it is released.
// - Press: OnPointerDown goes to the nearest IPointerDownHandler up from the hit (events bubble up the parents);
//   that object (or, with none, the nearest click handler) becomes pointerPress. The nearest IDragHandler
//   becomes pointerDrag (OnInitializePotentialDrag). The pointer stays claimed until its release when the press
//   found a handler.
// - Drag: when the held pointer has moved pixelDragThreshold (EventSystem, default 10) from the press,
//   OnBeginDrag, then OnDrag each frame it moves. When dragging starts and pointerPress is not the drag object,
//   pointerPress gets OnPointerUp and loses its click (dragging a list does not click its row's button).
// - Release: OnPointerUp to pointerPress; OnPointerClick to it when the nearest click handler up from the object
//   under the pointer now is that same object (a click is a press and a release over the same element); when
//   dragging, OnDrop up from the object under the pointer and OnEndDrag to pointerDrag. A canceled touch gets the
//   up and the end of the drag but no click and no drop.
// A handler that is disabled, on an inactive object, or destroyed takes nothing.

#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Behaviour {
  ENGINE_COMPONENT(GraphicRaycaster, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<GraphicRaycaster>& t);

 protected:
  void OnEnable() override;
};

class UiPointerInput : public WorldService, public PointerModule {
 public:
  explicit UiPointerInput(World& world);
  ~UiPointerInput() override;

  int priority() const override { return kUiPriority; }
  void Process(std::vector<PointerSample>& pointers) override;

  // Every hittable graphic under the screen point, topmost first (into `out`, cleared first).
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  // The topmost hit, or an invalid result.
  RaycastResult Raycast(Vector2 screenPoint);

  // The pointer's state as the UI keeps it (nullptr when the UI has not seen it or it ended).
  const PointerEventData* FindPointer(int pointerId) const;
  // True when the pointer is over a UI graphic this frame.
  bool IsPointerOverUi(int pointerId) const;

 private:
  struct Candidate {
    RaycastResult result;
    int modeRank;
    int canvasOrder;
  };
  PointerEventData& DataFor(int pointerId);
  void CollectFromCanvas(Canvas& canvas, int canvasOrder, Vector2 screenPoint);
  void ProcessPress(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void ProcessRelease(PointerEventData& data, bool canceled);
  void HandleEnterExit(PointerEventData& data, GameObject* target);

  World& world_;
  std::vector<PointerEventData> data_;
  std::vector<Candidate> candidates_;
  std::vector<RaycastResult> hits_;
  std::vector<Canvas*> rootCanvases_;
};

}  // namespace engine
