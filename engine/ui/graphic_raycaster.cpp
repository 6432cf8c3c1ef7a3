/*
 * Turns pointer samples into UI events. Each frame Process updates the layout, ends pointers that
 * vanished, then for each sample raycasts, sends exit and enter, and handles the press, drag or
 * release. What must last between frames sits in one PointerEventData per pointer id. A raycast
 * ranks the root canvases, walks the subtree of each to gather candidates, and sorts these topmost
 * first. Its working lists are members reused from call to call, so a raycast must not start while
 * another is still filling them.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr float kMultiClickSeconds = 0.3f;


// Looks at every component instead of stopping at the first raycaster, so a disabled one does not
// hide an enabled one on the same object.
bool HasEnabledRaycaster(const Canvas& canvas) {
  const GameObject& go = canvas.gameObject();
  for (int i = 0; i < go.componentCount(); ++i) {
    if (auto* r = dynamic_cast<GraphicRaycaster*>(go.GetComponentAtIndex(i)); r != nullptr && r->isActiveAndEnabled()) {
      return true;
    }
  }
  return false;
}

// The higher rank is nearer the viewer. A ScreenSpaceCamera canvas without a camera ranks with the
// overlays.
int ModeRank(const Canvas& canvas) {
  const bool overlay = canvas.renderMode() == RenderMode::ScreenSpaceOverlay ||
                       (canvas.renderMode() == RenderMode::ScreenSpaceCamera && canvas.worldCamera() == nullptr);
  return overlay ? 1 : 0;
}

}  // namespace

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& t) { (void)t; }

// Asking for the service is enough: its constructor registers it with the dispatcher, and nothing
// here needs the returned object.
void GraphicRaycaster::OnEnable() { world().GetService<UiPointerInput>(); }

UiPointerInput::UiPointerInput(World& world) : world_(world) {
  world_.GetService<PointerDispatcher>().AddModule(this);
}

UiPointerInput::~UiPointerInput() {
  // The dispatcher may be gone by now, so it is looked up and tested, whereas the constructor can
  // count on having one.
  if (auto* dispatcher = world_.FindService<PointerDispatcher>()) dispatcher->RemoveModule(this);
}

// The reference points into data_, so it holds only until an entry is added or erased. Process
// therefore asks for it anew for each sample.
PointerEventData& UiPointerInput::DataFor(int pointerId) {
  for (PointerEventData& d : data_) {
    if (d.pointerId == pointerId) return d;
  }
  PointerEventData d;
  d.pointerId = pointerId;
  data_.push_back(d);
  return data_.back();
}

const PointerEventData* UiPointerInput::FindPointer(int pointerId) const {
  for (const PointerEventData& d : data_) {
    if (d.pointerId == pointerId) return &d;
  }
  return nullptr;
}

bool UiPointerInput::IsPointerOverUi(int pointerId) const {
  const PointerEventData* d = FindPointer(pointerId);
  // Answers from the raycast stored by the last Process, not from a new one. An unknown id counts
  // as not over the UI.
  return d != nullptr && d->pointerCurrentRaycast.isValid();
}

void UiPointerInput::CollectFromCanvas(Canvas& canvas, int canvasOrder, Vector2 screenPoint) {
  const Camera* camera = canvas.eventCamera();
  const Vector3 cameraPosition = camera != nullptr ? camera->transform().position() : Vector3{};
  const int modeRank = ModeRank(canvas);
  // One counter is shared by the whole walk, which gives each active object its own pre-order
  // number: the canvas is 1, its first child 2, that child's child 3, the next sibling 4. A higher
  // number is therefore drawn later and lies on top.
  int depth = 0;
  // Pre-order walk of the canvas subtree, active objects only; no allocation.
  struct Walker {
    UiPointerInput& self;
    const Camera* camera;
    Vector3 cameraPosition;
    Vector2 point;
    int modeRank;
    int canvasOrder;
    int sortingOrder;
    int& depth;
    void Visit(Transform& t) {
      GameObject& go = t.gameObject();
      // Leaves before the children are visited, so the whole subtree is skipped and takes no depth
      // numbers.
      if (!go.activeInHierarchy()) return;
      ++depth;
      for (int i = 0; i < go.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(go.GetComponentAtIndex(i));
        if (g == nullptr || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        auto* rt = dynamic_cast<RectTransform*>(&t);
        if (rt == nullptr) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, point, camera)) continue;
        if (!CanvasGroup::GroupsAllowRaycasts(*g) || !g->Raycast(point, camera)) continue;
        Candidate c;
        c.result.gameObject = &go;
        c.result.module = &self;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, point, camera, c.result.worldPosition);
        // Distance is informative only: the sort in RaycastAll does not use it, and without a
        // camera it stays 0.
        c.result.distance = camera != nullptr ? (c.result.worldPosition - cameraPosition).magnitude() : 0.0f;
        c.result.screenPosition = point;
        c.result.sortingOrder = sortingOrder;
        c.result.depth = depth;
        c.modeRank = modeRank;
        c.canvasOrder = canvasOrder;
        self.candidates_.push_back(c);
        break;  // one hit per object
      }
      // Outside a mask's window nothing under it is seen, so nothing there is hit (its own graphic is no child of
      // it: a padded mask's band still takes the pointer).
      if (const RectMask2D* mask = RectMask2D::On(go); mask != nullptr && !mask->ContainsScreenPoint(point, camera))
        return;
      for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i));
    }
  } walker{*this, camera, cameraPosition, screenPoint, modeRank, canvasOrder, canvas.sortingOrder(), depth};
  walker.Visit(canvas.transform());
}

void UiPointerInput::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  candidates_.clear();
  rootCanvases_.clear();
  if (UiSystem* ui = world_.FindService<UiSystem>()) {
    for (Canvas* c : ui->canvases()) {
      if (c->isActiveAndEnabled() && c->isRootCanvas() && HasEnabledRaycaster(*c)) rootCanvases_.push_back(c);
    }
  }
  // Sorts back to front, so that the index in this list can serve as canvasOrder. A camera canvas
  // with sortingOrder 5 and an overlay with sortingOrder 0 get indices 0 and 1: the mode is
  // compared first, and the overlay ends on top.
  std::sort(rootCanvases_.begin(), rootCanvases_.end(), [](Canvas* a, Canvas* b) {
    if (ModeRank(*a) != ModeRank(*b)) return ModeRank(*a) < ModeRank(*b);
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->transform().IsBeforeInHierarchy(b->transform());
  });
  for (std::size_t i = 0; i < rootCanvases_.size(); ++i) {
    CollectFromCanvas(*rootCanvases_[i], static_cast<int>(i), screenPoint);
  }
  // Both keys run downwards to put the topmost hit first. Mode and sortingOrder need no second
  // look, as canvasOrder already contains them, and depth differs between objects of one canvas.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
    return a.result.depth > b.result.depth;
  });
  for (const Candidate& c : candidates_) out.push_back(c.result);
}

RaycastResult UiPointerInput::Raycast(Vector2 screenPoint) {
  RaycastAll(screenPoint, hits_);
  return hits_.empty() ? RaycastResult{} : hits_.front();
}

// Finds the nearest ancestor shared by the old and new objects and stops both walks below it.
// Moving from button A to its sibling B in a panel sends exit to A and enter to B, while the panel
// hears nothing. With either object null there is no shared ancestor, so the walk runs up to the
// root.
void UiPointerInput::HandleEnterExit(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (old == target) return;
  Transform* common = nullptr;
  if (old != nullptr && target != nullptr) {
    for (Transform* t = &old->transform(); t != nullptr; t = t->parent()) {
      if (target->transform().IsChildOf(*t)) {
        common = t;
        break;
      }
    }
  }
  if (old != nullptr) {
    for (Transform* t = &old->transform(); t != nullptr && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), data, &IPointerExitHandler::OnPointerExit,
                                                  "OnPointerExit");
    }
  }
  // Changed between the two walks: exit handlers still find the old object in pointerEnter, and
  // enter handlers find the new one.
  data.pointerEnter = target;
  if (target != nullptr) {
    for (Transform* t = &target->transform(); t != nullptr && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter,
                                                   "OnPointerEnter");
    }
  }
}

void UiPointerInput::ProcessPress(PointerEventData& data) {
  data.eligibleForClick = true;
  data.dragging = false;
  // Set again on each press, before OnInitializePotentialDrag goes out below. While it is false,
  // ProcessDrag starts the drag at the first movement, whatever the distance.
  data.useDragThreshold = true;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  if (EventSystem* es = EventSystem::current()) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // Only clears a selection that the press did not land on; selecting something new is not done
    // here.
    if (selectable != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, data);
  }
  GameObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown,
                                                           "OnPointerDown");
  // An object that handles clicks but not pointer-down still has to become pointerPress, or its
  // click could not be matched at release.
  if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  const float now = Time::unscaledTime();
  if (press != nullptr && press == data.pointerPress.Get() && now - data.clickTime < kMultiClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = press;
  // Kept even when no handler was found, so Process still sees a press that began on the UI after
  // the pointer has moved off it.
  data.rawPointerPress = hit;
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  data.pointerDrag = drag;
  if (drag != nullptr) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag, "OnInitializePotentialDrag");
  }
}

void UiPointerInput::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (drag == nullptr) return;
  const bool moving = data.delta.sqrMagnitude() > 0.0f;
  if (moving && !data.dragging) {
    const EventSystem* es = EventSystem::current();
    const float threshold = static_cast<float>(es != nullptr ? es->pixelDragThreshold() : 10);
    // Compares squares, which spares a square root. With a threshold of 10, an offset of (6, 8)
    // gives 36 + 64 = 100 and just starts the drag.
    if (!data.useDragThreshold || (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
      data.dragging = true;
    }
  }
  // A held pointer that rests sends no OnDrag. The frame that starts the drag goes on and sends
  // its first OnDrag too.
  if (!data.dragging || !moving) return;
  GameObject* press = data.pointerPress.Get();
  // Clearing pointerPress here keeps ProcessRelease from sending a second OnPointerUp or a click
  // to it. When the pressed object is itself the drag object, it keeps both, so a click may still
  // follow the drag.
  if (press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read again, because the handlers called above may have destroyed the object.
  if ((drag = data.pointerDrag.Get()) != nullptr) {
    ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag, "OnDrag");
  }
}

void UiPointerInput::ProcessRelease(PointerEventData& data, bool canceled) {
  GameObject* press = data.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click and a drop exclude each other: a drag that ends as a click on its own object sends no
  // OnDrop.
  if (!canceled && press != nullptr && press == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick,
                                                 "OnPointerClick");
  } else if (!canceled && data.dragging && data.pointerDrag.Get() != nullptr) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop, "OnDrop");
  }
  // Comes after OnDrop, so the drop target runs while the drag is still marked as going on.
  if (data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag,
                                            "OnEndDrag");
  }
  // Reset last, since the handlers above may read these fields. pointerEnter stays, because
  // hovering outlives the press.
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
}

void UiPointerInput::Process(std::vector<PointerSample>& pointers) {
  world_.GetService<UiSystem>().Update();
  // Pointers the UI knew that are gone without a release (input reset): end them as canceled.
  for (std::size_t i = 0; i < data_.size();) {
    const int id = data_[i].pointerId;
    const bool present = std::any_of(pointers.begin(), pointers.end(),
                                     [id](const PointerSample& s) { return s.pointerId == id; });
    // Id -1 keeps its entry, and with it its hover state, even in a frame without a sample. The
    // index stands still after an erase, as the next entry moves into the freed place.
    if (present || id == -1) {
      ++i;
      continue;
    }
    // Release and exit both work on the entry, so they must run before it is erased.
    ProcessRelease(data_[i], true);
    HandleEnterExit(data_[i], nullptr);
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (PointerSample& s : pointers) {
    PointerEventData& data = DataFor(s.pointerId);
    data.used = false;
    data.position = s.position;
    data.delta = s.pressed ? Vector2::zero : s.delta;
    data.pointerCurrentRaycast = Raycast(s.position);
    // Set here as well because a miss returns an empty result, which carries no screen position.
    data.pointerCurrentRaycast.screenPosition = s.position;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    // Runs before the press, so an object has had its OnPointerEnter by the time it gets
    // OnPointerDown.
    HandleEnterExit(data, over);
    if (s.pressed) ProcessPress(data);
    // Must be read after ProcessPress, which sets these fields, and before ProcessRelease, which
    // clears them; otherwise a press or release frame would be judged by the wrong state.
    const bool pressOnUi = data.rawPointerPress.Get() != nullptr || data.pointerDrag.Get() != nullptr ||
                           data.pointerPress.Get() != nullptr;
    // Press and release frames send no drag events, so movement that arrives together with the
    // release is not reported through OnDrag.
    if (!s.pressed && !s.released) ProcessDrag(data);
    // A claim already made by another module is left alone, though the UI events are sent all the
    // same.
    if (!s.claimed() && (over != nullptr || pressOnUi)) {
      s.claimedBy = this;
      s.claimedObject = over != nullptr ? over : data.rawPointerPress.Get();
    }
    if (s.released) {
      ProcessRelease(data, s.canceled);
      // A lifted finger no longer hovers, so it exits once the release events are done. Other
      // pointers stay over their object.
      if (s.isTouch) HandleEnterExit(data, nullptr);
    }
  }
  // Touch pointers end with their release.
  std::erase_if(data_, [&pointers](const PointerEventData& d) {
    if (d.pointerId == -1) return false;
    for (const PointerSample& s : pointers) {
      if (s.pointerId == d.pointerId) return s.released;
    }
    return true;
  });
}

}  // namespace engine
