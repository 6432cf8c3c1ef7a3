/*
 * Runs a tracing item from creation to completion: it instantiates the selected catalogue template
 * and turns pointer input into marker hits, fill amounts or line points. Each frame with input
 * allowed goes from Update through HandlePointer, where a touched marker picks the stroke and
 * TracePath advances it; CheckPathComplete then carries completion from stroke to shape to
 * compound and informs the ITracingHandler. The steps share `shape`, the shape being traced, and
 * `tracingPath`, the stroke in hand, which is empty between strokes. StartSequence comes first,
 * because it creates the first item. Virtual hooks let the controllers vary removal, scaling,
 * input permission and completion distance.
 */
#include "games/tracing/controller/tracing_controller_core.h"

#include "engine/content/package.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/image.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/model/data_manager.h"
#include "games/tracing/model/shapes_manager.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kManagerKey = "SShapesManager";
// A marker takes precedence over a plain stroke area when both lie under the pointer; see
// ColliderUnder.
constexpr const char* kPointTag = "Point";
constexpr const char* kColliderTag = "Collider";
constexpr const char* kHandName = "TracingHand";
// StartAutoTracing schedules the demonstration by this string and DisableHandTracing cancels it by
// the same one, so it has to stay equal to the name registered in Describe.
constexpr const char* kEnableHandTracing = "EnableHandTracing";

// A missing curve gives nullptr, so callers need only one check for "no curve" and "no marker".
engine::Transform* MarkerOf(const Curve* curve, bool last) {
  if (curve == nullptr) return nullptr;
  return last ? curve->GetLastPoint() : curve->GetFirstPoint();
}

}  // namespace

void TracingControllerCore::Describe(engine::TypeBuilder<TracingControllerCore>& t) {
  using C = TracingControllerCore;
  t.Method("Init", &C::Init);
  t.Method("SetTracingMode", &C::SetTracingMode);
  t.Method("StartTracing", &C::StartTracing);
  t.Method("PauseTracing", &C::PauseTracing);
  t.Method("EnableGameManager", &C::EnableGameManager);
  t.Method("DisableGameManager", &C::DisableGameManager);
  t.Method("Pause", &C::Pause);
  t.Method("Resume", &C::Resume);
  t.Method("SetWidth", &C::SetWidth);
  t.Method("CreateShape", &C::CreateShape);
  t.Method("NextShape", &C::NextShape);
  t.Method("PreviousShape", &C::PreviousShape);
  t.Method("ResetShape", &C::ResetShape);
  t.Method("HelpUser", &C::HelpUser);
  t.Method("Spell", &C::Spell);
  t.Method("ResetPath", &C::ResetPath);
  t.Method("ReleasePath", &C::ReleasePath);
  t.Method("ResetTargetQuarter", &C::ResetTargetQuarter);
  t.Method("EnableHandTracing", &C::EnableHandTracing);
  t.Method("DisableHandTracing", &C::DisableHandTracing);
  t.Method("ShowUserTouchHand", &C::ShowUserTouchHand);
  t.Method("HideUserTouchHand", &C::HideUserTouchHand);
  t.Method("SetHandDefaultSize", &C::SetHandDefaultSize);
  t.Method("SetHandClickSize", &C::SetHandClickSize);
}

// ---- Set-up ----

bool TracingControllerCore::StartSequence() {
  // The claim comes before any static is written: a duplicate leaves without resetting the
  // selection or the manager key that the live controller is using.
  if (!ClaimInstance()) {
    Destroy(&gameObject());
    return false;
  }
  pencelgradient = engine::Gradient();
  ShapesManager::shapesManagerReference = kManagerKey;
  ShapesManager::Shape::selectedShapeID = 0;
  // Has to precede Init, which creates the first item: the PrepareNewItem hook may already need
  // the game script found here.
  FindGameScript();
  Init();
  return true;
}

void TracingControllerCore::Init() {
  // The click size is derived from the hand's present scale: 1.2 gives 1.0. Call Init only while
  // the hand has its default size, or the smaller click size would be stored as the new default.
  if (const engine::Transform* touchHand = hand.Get()) {
    cursorDefaultSize = touchHand->localScale();
    cursorClickSize = cursorDefaultSize / 1.2f;
  }
  if (ShapesManager::shapesManagerReference.empty()) {
    engine::Debug::LogError("You have to start the game from the <b>Main</b> scene");
    return;
  }
  // A demonstration hand that is already assigned is kept; the scene is searched by name only when
  // there is none.
  if (handPOM.Get() == nullptr) {
    if (const engine::GameObject* go = engine::GameObject::Find(kHandName)) {
      handPOM = engine::Ref<PathObjectMove>(go->GetComponent<PathObjectMove>());
    }
  }
  ResetTargetQuarter();
  CreateShape();
}

// The mode lives on the shapes manager, not on this controller, so it applies to whatever else
// reads that manager. Without a manager the call does nothing.
void TracingControllerCore::SetTracingMode(bool isLine) {
  if (ShapesManager* manager = ShapesManager::GetCurrentShapesManager()) {
    manager->tracingMode = isLine ? ShapesManager::TracingMode::LINE : ShapesManager::TracingMode::FILL;
  }
}

void TracingControllerCore::StartTracing() { isRunning = true; }
// Pausing leaves `tracingPath` alone, so a stroke in hand is still in hand when tracing resumes.
void TracingControllerCore::PauseTracing() { isRunning = false; }

void TracingControllerCore::Pause() {
  if (isRunning) isRunning = false;  // the model's timer belongs to screens this system does not have
}

void TracingControllerCore::Resume() {
  engine::Debug::Log("Resume");
  isRunning = true;
}

// Affects just the line of the stroke in hand; between strokes, or in fill mode, nothing changes.
void TracingControllerCore::SetWidth(float width) {
  if (!LineMode()) return;
  const TracingPath* stroke = tracingPath.Get();
  if (Line* line = stroke != nullptr ? stroke->line.Get() : nullptr) line->SetWidth(width);
}

void TracingControllerCore::Update() {
  if (InputAllowed()) HandleInput();
}

// Without a manager the answer is false, so the controller falls back to fill mode.
bool TracingControllerCore::LineMode() const {
  const ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  return manager != nullptr && manager->tracingMode == ShapesManager::TracingMode::LINE;
}

engine::Color TracingControllerCore::PenColor() const {
  // An index outside the list gives white: with three colours, both -1 and 3 do, and so does any
  // index while the list is empty.
  if (selectedColor < 0 || selectedColor >= static_cast<int>(PencilColor.size())) return engine::Color::white;
  return PencilColor[static_cast<std::size_t>(selectedColor)];
}

// ---- Items ----

void TracingControllerCore::RemovePreviousItem() {
  // A compound anywhere in the scene keeps everything in place, lone shapes included. Otherwise
  // the lone shape goes immediately rather than at the end of the frame, so that the scene search
  // later in CreateShape cannot find it again.
  if (engine::Object::FindObjectOfType<CompoundShape>() != nullptr) return;
  if (Shape* lone = engine::Object::FindObjectOfType<Shape>()) engine::Object::DestroyImmediate(&lone->gameObject());
}

void TracingControllerCore::ScaleCompoundItem(engine::GameObject& item) {
  item.transform().SetLocalScale({1, 1, 1});
}

void TracingControllerCore::CreateShape() {
  // Removal happens before the manager and the record are checked, so a failure below can leave
  // the scene without the earlier item.
  RemovePreviousItem();
  ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  if (manager == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no shapes manager is registered under '" +
                              ShapesManager::shapesManagerReference + "'");
    return;
  }
  manager->lastSelectedGroup = ShapesManager::Shape::selectedShapeID;
  const ShapesManager::Shape* record = manager->GetCurrentShape();
  if (record == nullptr || !record->prefab) {
    engine::Debug::LogWarning(gameObject().Path() + ": catalogue item " +
                              std::to_string(ShapesManager::Shape::selectedShapeID) + " has no template");
    return;
  }
  engine::InstantiateParams params;
  params.position = engine::Vector3{0, 0, 0};
  params.rotation = engine::Quaternion{};
  engine::GameObject* item = engine::Instantiate(record->prefab, params);
  if (item == nullptr) return;
  item->transform().SetParent(shapeParent.Get(), true);
  const auto& tree = *record->prefab.tree();
  // The template root's position is applied after parenting, so it counts relative to shapeParent:
  // a root authored at (0, 2, 0) ends up 2 units above the parent's origin, in the parent's own
  // axes.
  if (!tree.roots.empty()) item->transform().SetLocalPosition(tree.objects[tree.roots.front()].position);
  item->SetName(record->prefab.name());
  // Only an item that carries a Shape itself gets the ID; the sub-shapes of a compound are not
  // numbered here.
  if (Shape* own = item->GetComponent<Shape>()) own->ID = ShapesManager::Shape::selectedShapeID;
  newestItem = engine::Ref<engine::GameObject>(item);

  // The hook runs while `compoundShape` and `shape` still refer to the previous item. An override
  // should work from its argument or from `newestItem`, which is already the new one.
  PrepareNewItem(*item);

  // The new item's own components first: an earlier item that is still shown (the river's letters stay until the
  // camera has left them) must not be taken for the new one.
  CompoundShape* ownCompound = item->GetComponent<CompoundShape>();
  compoundShape = engine::Ref<CompoundShape>(ownCompound != nullptr ? ownCompound
                                                                    : engine::Object::FindObjectOfType<CompoundShape>());
  if (CompoundShape* compound = compoundShape.Get()) {
    ScaleCompoundItem(*item);
    // Tracing a compound begins with its first sub-shape. An empty compound leaves `shape` empty,
    // and then neither the demonstration nor EnableGameManager starts.
    shape = engine::Ref<Shape>(compound->shapes.empty() ? nullptr : compound->shapes.front().Get());
  } else {
    Shape* ownShape = item->GetComponent<Shape>();
    shape = engine::Ref<Shape>(ownShape != nullptr ? ownShape : engine::Object::FindObjectOfType<Shape>());
  }
  StartAutoTracing(shape.Get(), 0.5f);
  if (shape.Get() != nullptr) EnableGameManager();
}

void TracingControllerCore::NextShape() {
  ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  if (manager == nullptr) return;
  const int count = static_cast<int>(manager->shapes.size());
  int& selected = ShapesManager::Shape::selectedShapeID;
  // With three records and index 2 selected, 2 + 1 >= 3 holds and the selection stays where it is.
  if (selected < 0 || selected + 1 >= count) return;  // the last record opens the album, which is not here
  // A locked record stops the advance unless the manager is in test mode. SaveShapesData is what
  // unlocks the following record.
  if (DataManager::IsShapeLocked(selected + 1, *manager) && !manager->testMode) return;
  ++selected;
  CreateShape();
}

void TracingControllerCore::PreviousShape() {
  const ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  int& selected = ShapesManager::Shape::selectedShapeID;
  // Going back needs no lock check, only an index that has a predecessor and lies inside the
  // catalogue.
  if (manager == nullptr || selected <= 0 || selected >= static_cast<int>(manager->shapes.size())) return;
  --selected;
  CreateShape();
}

// Gives the compound's live sub-shapes in order, or else the lone shape. The result can be empty
// but never holds a null pointer, so callers use the entries unchecked.
std::vector<Shape*> TracingControllerCore::ItemShapes() const {
  std::vector<Shape*> out;
  if (const CompoundShape* compound = compoundShape.Get()) {
    for (const auto& sub : compound->shapes) {
      if (Shape* s = sub.Get()) out.push_back(s);
    }
  } else if (Shape* lone = shape.Get()) {
    out.push_back(lone);
  }
  return out;
}

void TracingControllerCore::ResetShape() {
  DisableHandTracing();
  for (Shape* s : ItemShapes()) {
    s->completed = false;
    // Undoes hideShapeImageOnComplete, which switches this image off when the whole item is
    // finished.
    if (const engine::Transform* content = s->content.Get()) {
      if (auto* image = content->gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
    }
    if (engine::Animator* animator = s->animator.Get()) animator->SetBool("Completed", false);
    s->CancelInvoke();
    // The flag includes inactive children, so strokes that are switched off are reset as well.
    for (TracingPath* path : s->GetComponentsInChildren<TracingPath>(true)) path->Reset();
  }
  if (CompoundShape* compound = compoundShape.Get()) {
    if (!compound->shapes.empty() && compound->shapes.front().Get() != nullptr) {
      // A compound starts over at its first sub-shape, whichever one was being traced.
      shape = compound->shapes.front();
      StartAutoTracing(shape.Get(), 2.0f);
    }
  } else {
    StartAutoTracing(shape.Get(), 2.0f);
  }
  // The stroke in hand is dropped before the delayed demonstration fires, because
  // EnableHandTracing prefers the curve of a stroke in hand to the one prepared for it.
  ReleasePath();
}

void TracingControllerCore::SaveShapesData(const std::vector<Shape*>& shapesToSave) {
  ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  ShapesManager::Shape* record = manager != nullptr ? manager->GetCurrentShape() : nullptr;
  if (shapesToSave.empty() || record == nullptr) return;
  // Without a star-progress display the item keeps the stars it has.
  const ShapesManager::Shape::StarsNumber stars = record->starsNumber;
  const int selected = ShapesManager::Shape::selectedShapeID;
  DataManager::SaveShapeStars(selected, stars, *manager);
  // The total changes by the difference between new and old stars, so this has to run before the
  // record is overwritten. As `stars` was read from the record itself, the difference is 0 here: 2
  // - 2 adds nothing.
  manager->collectedStars += static_cast<int>(stars) - static_cast<int>(record->starsNumber);
  record->starsNumber = stars;
  // The following record is unlocked both in the saved data and in the live catalogue. The last
  // record has no successor, so the step is skipped.
  if (selected + 1 < static_cast<int>(manager->shapes.size())) {
    DataManager::SaveShapeLockedStatus(selected + 1, false, *manager);
    manager->shapes[static_cast<std::size_t>(selected + 1)].isLocked = false;
  }
  const CompoundShape* compound = compoundShape.Get();
  for (Shape* s : shapesToSave) {
    if (s == nullptr) continue;
    // A lone shape is saved under compound index -1; sub-shapes use their place in the compound.
    const int compoundIndex = compound != nullptr ? compound->GetShapeIndexByInstanceID(s->GetInstanceID()) : -1;
    for (const auto& pathRef : s->tracingPaths) {
      const TracingPath* path = pathRef.Get();
      if (path == nullptr) continue;
      // White is stored when the stroke has neither a line with colour keys nor a fill image to
      // read from.
      engine::Color colour = engine::Color::white;
      if (LineMode()) {
        if (const Line* line = path->line.Get(); line != nullptr && !line->color.colorKeys.empty()) {
          colour = line->color.colorKeys.front().color;
        }
      } else if (const engine::Image* image = path->fillImage.Get()) {
        colour = image->color();
      }
      DataManager::SaveShapePathColor(selected, compoundIndex, path->from, path->to, colour, *manager);
    }
  }
}

// Finishes the current stroke on the player's behalf. It bypasses CheckPathComplete, so neither
// the marker count nor the fill amount has to be reached.
void TracingControllerCore::HelpUser() {
  Shape* current = shape.Get();
  if (current == nullptr) return;
  const int i = current->GetCurrentPathIndex();
  if (i < 0 || i >= static_cast<int>(current->tracingPaths.size())) return;
  TracingPath* stroke = current->tracingPaths[static_cast<std::size_t>(i)].Get();
  if (stroke == nullptr) return;
  tracingPath = engine::Ref<TracingPath>(stroke);
  if (LineMode()) {
    if (Line* line = stroke->line.Get()) {
      line->SetColor(engine::Gradient({{PenColor(), 0.0f}}, {{1.0f, 0.0f}}));
    }
  } else {
    if (engine::Image* image = stroke->fillImage.Get()) image->SetColor(PenColor());
    stroke->AutoFill();
  }
  // The flag must be set before CheckShapeComplete, which counts strokes by it; otherwise this
  // stroke would be missing from the progress report.
  stroke->completed = true;
  stroke->OnComplete();
  if (CheckShapeComplete()) OnShapeComplete();
  tracingPath = {};
}

int TracingControllerCore::SpellFa() const {
  ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  const ShapesManager::Shape* record = manager != nullptr ? manager->GetCurrentShape() : nullptr;
  // -1 stands for "no record", whether the manager or the current record is absent.
  return record != nullptr ? record->ID : -1;
}

// ---- Tracing steps ----

engine::Vector3 TracingControllerCore::GetCurrentPlatformClickPosition(const engine::Camera* camera) const {
  if (camera == nullptr) return {};
  const engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
  // Depth is discarded so that the hand, the collider look-ups and the line points all work in the
  // plane z = 0.
  world.z = 0.0f;
  return world;
}

engine::Vector3 TracingControllerCore::PointerWorld() const {
  // During HandleInput all steps use the position read at its start; a call from outside that span
  // reads the pointer afresh.
  return hasFramePointer_ ? framePointer_ : GetCurrentPlatformClickPosition(engine::Camera::main());
}

engine::Collider2D* TracingControllerCore::ColliderUnder(engine::Vector3 point) {
  const std::vector<engine::Collider2D*> all = engine::Physics2D::OverlapPointAll({point.x, point.y});
  // The tag is the outer loop, so tag priority beats list order: for hits tagged Collider, Point
  // the second is returned. If neither tag occurs, the first hit of any kind is used.
  for (const char* tag : {kPointTag, kColliderTag}) {
    for (engine::Collider2D* collider : all) {
      if (collider->CompareTag(tag)) return collider;
    }
  }
  return all.empty() ? nullptr : all.front();
}

void TracingControllerCore::HandleInput() {
  const engine::Vector3 pointer = GetCurrentPlatformClickPosition(engine::Camera::main());
  framePointer_ = pointer;
  hasFramePointer_ = true;
  HandlePointer(pointer);
  // Clearing the flag keeps later calls from using this frame's position after it has gone stale.
  hasFramePointer_ = false;
}

void TracingControllerCore::HandlePointer(engine::Vector3 pointer) {
  // Drawn before the completion check, so the hand object keeps following the pointer even when
  // there is nothing left to trace.
  DrawHand(pointer);
  Shape* current = shape.Get();
  if (current == nullptr || current->completed) return;
  engine::Collider2D* hit = nullptr;
  if (engine::Input::GetMouseButton(0)) {
    hit = ColliderUnder(pointer);
    hit2d.collider = engine::Ref<engine::Collider2D>(hit);
    hit2d.point = {pointer.x, pointer.y};
    const bool pressBegan = engine::Input::GetMouseButtonDown(0);
    if (hit != nullptr && hit->CompareTag(kPointTag)) {
      // Runs on every frame the button is held, not just on the press, which is how a drag
      // collects one marker after another. It may also switch `shape`, so the pointer is fetched
      // again below instead of reusing `current`.
      OnPointHitCollider(hit);
      if (pressBegan) {
        if (Shape* s = shape.Get()) s->CancelInvoke();
        DisableHandTracing();
        ShowUserTouchHand();
      }
    } else if (hit != nullptr && hit->CompareTag(kColliderTag) && pressBegan) {
      DisableHandTracing();
      ShowUserTouchHand();
    }
  } else if (engine::Input::GetMouseButtonUp(0)) {
    // Letting go abandons a stroke in hand, and ResetPath reports the mistake. After a completed
    // stroke `tracingPath` is already empty, so the same release reports none.
    HideUserTouchHand();
    StartAutoTracing(shape.Get(), 1.0f);
    ResetPath();
  }
  const TracingPath* stroke = tracingPath.Get();
  if (stroke == nullptr || stroke->completed) return;
  const ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  // With the tracing limit on, leaving every collider resets the stroke. Any collider keeps it
  // alive, whatever its tag.
  if (manager != nullptr && manager->enableTracingLimit && !AnyColliderUnder(pointer, hit)) {
    ResetPath();
  } else {
    TracePath();
  }
}

bool TracingControllerCore::AnyColliderUnder(engine::Vector3 pointer, const engine::Collider2D* earlierHit) {
  // The look-up of this frame still stands unless the collider it found has gone out of the queries since (a
  // touched marker is deactivated); without a hit nothing changed that could add one.
  if (earlierHit != nullptr && !earlierHit->IsDestroyed() && earlierHit->enabled() &&
      earlierHit->gameObject().activeInHierarchy()) {
    return true;
  }
  // A null hit counts as an answer only while the button is held. With the button up no look-up
  // was made this frame, so the query below is still needed.
  if (earlierHit == nullptr && engine::Input::GetMouseButton(0)) return false;
  return ColliderUnder(pointer) != nullptr;
}

void TracingControllerCore::OnPointHitCollider(engine::Collider2D* hit) {
  TracingPath* stroke = hit != nullptr ? hit->GetComponentInParent<TracingPath>(true) : nullptr;
  if (stroke == nullptr) return;
  tracingPath = engine::Ref<TracingPath>(stroke);
  stroke->linePrefab = linePrefab;
  // The order matters: the touched marker is switched off, the count moves on, and then the new
  // current marker is switched on. Starting from 0, a three-marker stroke reaches 3 on its last
  // marker, the value CheckPathComplete waits for.
  stroke->DisableCurrentPoint();
  ++stroke->tracedPoints;
  stroke->EnableCurrentPoint();
  const Shape* current = shape.Get();
  // A marker of a finished stroke, or of one that is not the current stroke, ends with nothing in
  // hand. ReleasePath is used rather than ResetPath, so no mistake is reported.
  if (stroke->completed || (current != nullptr && !current->IsCurrentPath(stroke))) {
    ReleasePath();
    return;
  }
  stroke->StopAllCoroutines();
  if (engine::Image* image = stroke->fillImage.Get()) image->SetColor(PenColor());
  if (Curve* curve = stroke->curve.Get()) curve->Init();
  // Without priority order the touched stroke's own shape becomes current, which lets the player
  // take sub-shapes in any order. With it, `shape` stays as it was.
  if (Shape* own = stroke->shape.Get(); own != nullptr && !own->enablePriorityOrder) {
    shape = engine::Ref<Shape>(own);
  }
}

void TracingControllerCore::TracePath() {
  const TracingPath* stroke = tracingPath.Get();
  if (stroke == nullptr) return;
  // Line mode overrides the stroke's own fill method. In both modes completion is tested right
  // afterwards, on this frame's values.
  if (LineMode()) {
    DrawLine();
  } else {
    switch (stroke->fillMethod) {
      case TracingPath::FillMethod::Radial: RadialFill(); break;
      case TracingPath::FillMethod::Linear: LinearFill(); break;
      case TracingPath::FillMethod::Point: PointFill(); break;
    }
  }
  CheckPathComplete();
}

void TracingControllerCore::RadialFill() {
  TracingPath* stroke = tracingPath.Get();
  engine::Image* image = stroke != nullptr ? stroke->fillImage.Get() : nullptr;
  const Curve* curve = stroke != nullptr ? stroke->curve.Get() : nullptr;
  if (image == nullptr || curve == nullptr) return;
  clickPostion = PointerWorld();
  // The sweep is measured around the curve's centroid, and the image's own fill method, origin and
  // direction supply the starting angle, so the fill follows the pointer from where the image
  // begins to fill.
  direction = {clickPostion.x - curve->centroid.x, clickPostion.y - curve->centroid.y};
  const bool clockwise = image->fillClockwise();
  clockWiseSign = clockwise ? 1.0f : -1.0f;
  angleOffset = tracing::RadialAngleOffset(static_cast<int>(image->fillMethod()), image->fillOrigin(), clockwise);
  angle = tracing::RadialAngle(direction, clockwise, angleOffset);
  fillAmount = quarterRestriction ? tracing::QuarterRestrictedFill(angle, targetQuarter)
                                  : tracing::RadialFillAmount(angle);
  image->SetFillAmount(fillAmount);
}

void TracingControllerCore::LinearFill() {
  TracingPath* stroke = tracingPath.Get();
  engine::Image* image = stroke != nullptr ? stroke->fillImage.Get() : nullptr;
  const Curve* curve = stroke != nullptr ? stroke->curve.Get() : nullptr;
  const engine::Transform* first = MarkerOf(curve, false);
  const engine::Transform* last = MarkerOf(curve, true);
  if (first == nullptr || last == nullptr) return;
  clickPostion = PointerWorld();
  fillAmount = tracing::LinearFillAmount(first->position(), last->position(), clickPostion);
  // The image is optional here: `fillAmount` has already been computed from the two end markers,
  // so the completion test works without one.
  if (image != nullptr) image->SetFillAmount(fillAmount);
}

void TracingControllerCore::PointFill() {
  // The stroke counts as full at the first touch, so the number of markers reached is what still
  // holds back completion.
  fillAmount = 1.0f;
  const TracingPath* stroke = tracingPath.Get();
  if (engine::Image* image = stroke != nullptr ? stroke->fillImage.Get() : nullptr) image->SetFillAmount(1.0f);
}

void TracingControllerCore::DrawLine() {
  const TracingPath* stroke = tracingPath.Get();
  Line* line = stroke != nullptr ? stroke->line.Get() : nullptr;
  if (line == nullptr) return;
  const engine::Color pen = PenColor();
  // Both colour keys hold the same pen colour, and both alpha keys are 1, which makes the line
  // uniform and opaque from end to end.
  pencelgradient.SetKeys({{pen, 0.0f}, {pen, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
  line->SetColor(pencelgradient);
  // Points are stored in the line's local space, so the world position has to be converted first.
  line->AddPoint(line->transform().InverseTransformPoint(PointerWorld()));
  line->BezierInterpolate(0.3f);
}

void TracingControllerCore::CheckPathComplete() {
  TracingPath* stroke = tracingPath.Get();
  if (stroke == nullptr) return;
  // Nothing can complete before every marker has been touched, even if the fill amount is already
  // high enough.
  if (stroke->tracedPoints == stroke->MarkerCount()) {
    if (!LineMode()) {
      if (tracing::FillStrokeComplete(stroke->tracedPoints, stroke->MarkerCount(), fillAmount,
                                      stroke->completeOffset)) {
        stroke->completed = true;
        stroke->AutoFill();
      }
    } else if (const engine::Transform* last = MarkerOf(stroke->curve.Get(), true)) {
      // The pointer must also be near the last marker. Where LineCompletionDistance is 3.0, a
      // pointer 2.5 away completes the stroke and one 3.5 away does not.
      if (tracing::LineStrokeComplete(stroke->tracedPoints, stroke->MarkerCount(), last->position(), PointerWorld(),
                                      LineCompletionDistance())) {
        stroke->completed = true;
      }
    }
  }
  if (!stroke->completed) return;
  stroke->OnComplete();
  // The stroke is released before the shape is checked, so the handler callbacks and the next
  // demonstration start with no stroke in hand.
  ReleasePath();
  if (CheckShapeComplete()) OnShapeComplete();
  // `shape` is read again because OnShapeComplete may have moved on to the next sub-shape, whose
  // numbers are the ones to show.
  if (Shape* current = shape.Get()) current->ShowPathNumbers(current->GetCurrentPathIndex());
}

bool TracingControllerCore::CheckShapeComplete() {
  const Shape* current = shape.Get();
  if (current == nullptr) return false;
  bool all = true;
  int completedStrokes = 0;
  for (const auto& pathRef : current->tracingPaths) {
    const TracingPath* path = pathRef.Get();
    if (path != nullptr && path->completed) ++completedStrokes;
    else all = false;
  }
  // The handler gets a zero-based index, and only when it rises: with 2 of 3 strokes done n is 1,
  // reported once if the last report was 0. With none done n is -1, which never exceeds the reset
  // value. A missing stroke keeps the shape incomplete.
  const int n = completedStrokes - 1;
  if (n > IndexOfCompleteShap) {
    IndexOfCompleteShap = n;
    if (ITracingHandler* handler = Handler()) handler->CompleteTracedPartOfLetter(n);
  }
  return all;
}

void TracingControllerCore::OnShapeComplete() {
  // Set before compound->IsCompleted() is asked below, so that this shape is included in the
  // answer.
  if (Shape* current = shape.Get()) current->completed = true;
  // The index is passed on before it is incremented, so the first finished shape of an item is
  // reported as 0 and the second as 1.
  if (ITracingHandler* handler = Handler()) handler->CompleteTracedLetter(index);
  allDone = true;
  ++index;
  IndexOfCompleteShap = -1;
  if (const CompoundShape* compound = compoundShape.Get()) {
    allDone = compound->IsCompleted();
    if (!allDone) {
      // Relies on an unfinished compound giving a valid index, since it is used directly to pick
      // the next sub-shape.
      const int next = compound->GetCurrentShapeIndex();
      shape = compound->shapes[static_cast<std::size_t>(next)];
      StartAutoTracing(shape.Get(), 1.0f);
      return;
    }
  }
  DisableHandTracing();
  HideUserTouchHand();
  for (Shape* s : ItemShapes()) {
    if (hideShapeImageOnComplete) {
      if (const engine::Transform* content = s->content.Get()) {
        if (auto* image = content->gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
      }
    }
    if (engine::Animator* animator = s->animator.Get()) animator->SetTrigger("Completed");
  }
  // Both counters are reset before EndTracing, so a handler that creates the next item inside that
  // callback starts counting from the beginning.
  index = 0;
  IndexOfCompleteShap = -1;
  if (ITracingHandler* handler = Handler()) handler->EndTracing();
}

void TracingControllerCore::ResetPath() {
  if (HidesTouchHandOnResetPath()) HideUserTouchHand();
  // A mistake is reported only if a stroke was actually in hand; otherwise the call merely clears
  // the tracing state.
  if (TracingPath* stroke = tracingPath.Get()) {
    stroke->Reset();
    if (ITracingHandler* handler = Handler()) handler->MistakeTracing();
  }
  ReleasePath();
}

// Forgets the stroke without touching its progress, which is ResetPath's job. The quarter goes
// back to the first so that the next radial stroke starts its sweep there.
void TracingControllerCore::ReleasePath() {
  tracingPath = {};
  angle = 0.0f;
  angleOffset = 0.0f;
  fillAmount = 0.0f;
  targetQuarter = tracing::kFirstQuarter;
}

void TracingControllerCore::ResetTargetQuarter() { targetQuarter = tracing::kFirstQuarter; }

// ---- Hands ----

void TracingControllerCore::StartAutoTracing(Shape* s, float traceDelay) {
  if (s == nullptr) return;
  // Cancels an earlier schedule first, so repeated calls leave one pending demonstration with the
  // newest delay.
  DisableHandTracing();
  const int i = s->GetCurrentPathIndex();
  // An index outside the list means there is no stroke to demonstrate, so nothing is scheduled.
  if (i < 0 || i >= static_cast<int>(s->tracingPaths.size())) return;
  if (const CompoundShape* compound = compoundShape.Get()) {
    for (const auto& sub : compound->shapes) {
      if (Shape* other = sub.Get(); other != nullptr && other != s) other->ShowPathNumbers(-1);
    }
  }
  const TracingPath* stroke = s->tracingPaths[static_cast<std::size_t>(i)].Get();
  if (PathObjectMove* demo = handPOM.Get(); demo != nullptr && stroke != nullptr) {
    // The demonstration hand is given its curve and placed on the first marker now; its movement
    // begins only after the delay.
    demo->curve = stroke->curve;
    if (const engine::Transform* first = MarkerOf(stroke->curve.Get(), false)) {
      demo->transform().SetPosition(first->position());
    }
  }
  s->ShowPathNumbers(i);
  Invoke(kEnableHandTracing, traceDelay);
}

void TracingControllerCore::EnableHandTracing() {
  PathObjectMove* demo = handPOM.Get();
  if (demo == nullptr) return;
  // A stroke in hand takes precedence over the curve that StartAutoTracing prepared.
  if (const TracingPath* stroke = tracingPath.Get()) demo->curve = stroke->curve;
  if (Curve* curve = demo->curve.Get()) curve->Init();
  demo->MoveToStart();
}

void TracingControllerCore::DisableHandTracing() {
  // Both halves are needed: one drops a demonstration that has not started yet, the other stops
  // one already moving.
  CancelInvoke(kEnableHandTracing);
  if (PathObjectMove* demo = handPOM.Get()) demo->Stop();
}

void TracingControllerCore::ShowUserTouchHand() {
  const engine::Transform* touchHand = hand.Get();
  if (auto* sprite = touchHand != nullptr ? touchHand->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr) {
    // Only the renderer is switched. DrawHand moves the hand while it is hidden too, so it appears
    // at the pointer.
    sprite->SetEnabled(true);
  }
}

void TracingControllerCore::HideUserTouchHand() {
  const engine::Transform* touchHand = hand.Get();
  if (auto* sprite = touchHand != nullptr ? touchHand->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr) {
    sprite->SetEnabled(false);
  }
}

void TracingControllerCore::DrawHand(engine::Vector3 clickPosition) {
  if (engine::Transform* touchHand = hand.Get()) touchHand->SetPosition(clickPosition);
}

void TracingControllerCore::SetHandDefaultSize() {
  // The stored sizes are meaningful only once Init has run with a hand assigned.
  if (engine::Transform* touchHand = hand.Get()) touchHand->SetLocalScale(cursorDefaultSize);
}

void TracingControllerCore::SetHandClickSize() {
  if (engine::Transform* touchHand = hand.Get()) touchHand->SetLocalScale(cursorClickSize);
}
