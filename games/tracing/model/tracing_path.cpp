/*
 * Runs one traceable stroke: it binds the scene objects the stroke needs, creates its drawn line
 * when the manager is in line mode, and offers the fill, marker and label operations that other
 * code calls while a child traces. Awake must have bound the references before the rest has an
 * effect, because a missing image, curve, line or label turns the matching step into a no-op.
 * Progress lives in two places, the amount held by the fill image and the marker index in
 * tracedPoints. Reset rewinds both, the index at once and the image gradually through a coroutine.
 */
#include "games/tracing/model/tracing_path.h"

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/rendering/animator.h"
#include "games/tracing/maths/tracing_text.h"
#include "games/tracing/model/reference_tracing.h"
#include "games/tracing/model/shape.h"
#include "games/tracing/model/shapes_manager.h"

#include <vector>

namespace {

// A full sweep takes about fifty steps, so the requested waits add up to roughly 0.05 s when
// filling and 0.25 s when releasing.
constexpr float kFillStep = 0.02f;
constexpr const char* kFillTag = "Fill";

// The first tagged child ends the search, whether or not it carries an Image, so a second tagged
// child is not considered. Deeper descendants are not visited.
engine::Image* FillChildImage(const engine::Transform& stroke) {
  for (int i = 0; i < stroke.childCount(); ++i) {
    const engine::Transform* child = stroke.GetChild(i);
    if (child != nullptr && child->gameObject().CompareTag(kFillTag)) {
      return child->gameObject().GetComponent<engine::Image>();
    }
  }
  return nullptr;
}

}  // namespace

// The registered names are plain strings, so renaming a member in C++ leaves the name seen from
// outside unchanged unless the string is edited too.
void TracingPath::Describe(engine::TypeBuilder<TracingPath>& t) {
  t.Field("completed", &TracingPath::completed);
  t.Field("linePrefab", &TracingPath::linePrefab);
  t.Field("fillMethod", &TracingPath::fillMethod);
  t.Field("completeOffset", &TracingPath::completeOffset);
  t.Field("firstNumber", &TracingPath::firstNumber);
  t.Field("secondNumber", &TracingPath::secondNumber);
  t.Field("shape", &TracingPath::shape);
  t.Field("curve", &TracingPath::curve);
  t.Field("fillImage", &TracingPath::fillImage);
  t.Field("tracedPoints", &TracingPath::tracedPoints);
  t.Field("line", &TracingPath::line);
  t.Field("from", &TracingPath::from);
  t.Field("to", &TracingPath::to);
  t.Method("AutoFill", &TracingPath::AutoFill);
  t.Method("Reset", &TracingPath::Reset);
  t.Method("OnComplete", &TracingPath::OnComplete);
  t.Method("CreateNewLine", &TracingPath::CreateNewLine);
  t.Method("SetUpLineWidth", &TracingPath::SetUpLineWidth);
  t.Method("DisableCurrentPoint", &TracingPath::DisableCurrentPoint);
  t.Method("EnableCurrentPoint", &TracingPath::EnableCurrentPoint);
  t.Method("SetNumbersStatus", &TracingPath::SetNumbersStatus);
  t.Method("SetNumbersVisibility", &TracingPath::SetNumbersVisibility);
}

void TracingPath::Awake() {
  // An object named "stroke-3-4" gives from 3 and to 4. An invalid name only logs the warning; the
  // rest of the setup still runs.
  const tracing::StrokeNumbers numbers = tracing::ParseStrokeNumbers(gameObject().name());
  from = numbers.from;
  to = numbers.to;
  if (!numbers.valid) {
    engine::Debug::LogWarning(gameObject().Path() + ": the stroke's name does not carry two numbers (word-from-to)");
  }
  shape = engine::Ref<Shape>(GetComponentInParent<Shape>(true));
  curve = engine::Ref<Curve>(GetComponentInChildren<Curve>(true));
  fillImage = engine::Ref<engine::Image>(FillChildImage(transform()));
  // Has to follow the fillImage binding, since SetFillAmount does nothing while that reference is
  // empty.
  SetFillAmount(0.0f);
  tracedPoints = 0;
}

void TracingPath::Start() {
  // The registered reference replaces any prefab set on the stroke; without one the stroke's own
  // value stays. This comes before CreateNewLine, which reads linePrefab.
  if (const ReferenceTracing* reference = ReferenceTracing::Instance()) linePrefab = reference->linPrefab;
  CreateNewLine();
  engine::Transform* parent = transform().parent();
  for (engine::Transform* label : {secondNumber.Get(), firstNumber.Get()}) {
    if (label == nullptr) continue;
    label->SetParent(parent, true);
    label->SetAsLastSibling();
  }
}

// Outside line mode it returns before touching anything, so the fill image stays enabled and
// `line` stays empty. The methods that use `line` test for that.
void TracingPath::CreateNewLine() {
  const ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  if (manager == nullptr || manager->tracingMode != ShapesManager::TracingMode::LINE) return;
  if (engine::Image* image = fillImage.Get()) image->SetEnabled(false);
  if (!linePrefab) return;
  engine::InstantiateParams params;
  params.position = engine::Vector3{0, 0, 0};
  params.rotation = engine::Quaternion{};
  engine::GameObject* copy = engine::Instantiate(linePrefab, params);
  if (copy == nullptr) return;
  copy->transform().SetParent(&transform(), true);
  // Parenting kept the world pose, so local x and y still place the copy at the world origin. Only
  // z and the scale are overridden, and that must come after SetParent, which recalculates the
  // local values.
  engine::Vector3 local = copy->transform().localPosition();
  local.z = -500.0f;
  copy->transform().SetLocalPosition(local);
  copy->transform().SetLocalScale({1, 1, 1});
  line = engine::Ref<Line>(copy->GetComponent<Line>());
  SetUpLineWidth();
}

void TracingPath::SetUpLineWidth() {
  Line* own = line.Get();
  const ReferenceTracing* reference = ReferenceTracing::Instance();
  if (own != nullptr && reference != nullptr) own->SetWidth(reference->width);
}

float TracingPath::FillAmount() const {
  const engine::Image* image = fillImage.Get();
  return image == nullptr ? 0.0f : image->fillAmount();
}

void TracingPath::SetFillAmount(float amount) {
  if (engine::Image* image = fillImage.Get()) image->SetFillAmount(amount);
}

int TracingPath::MarkerCount() const {
  const Curve* own = curve.Get();
  return own == nullptr ? 0 : own->PointCount();
}

void TracingPath::AutoFill() {
  // Without an image FillAmount stays at 0 and the routine's loop would have no end, so that case
  // is turned away here.
  if (fillImage.Get() == nullptr || engine::Mathf::Approximately(FillAmount(), 1.0f)) return;
  if (gameObject().activeInHierarchy()) StartCoroutine(AutoFillRoutine());
}

engine::Routine TracingPath::AutoFillRoutine() {
  // The amount is read back from the image at each step instead of being counted locally, so a
  // value set by other code in between is where the next step starts.
  while (FillAmount() < 1.0f) {
    SetFillAmount(FillAmount() + kFillStep);
    co_await engine::WaitForSeconds(0.001f);
  }
}

engine::Routine TracingPath::ReleaseFillRoutine() {
  while (FillAmount() > 0.0f) {
    SetFillAmount(FillAmount() - kFillStep);
    co_await engine::WaitForSeconds(0.005f);
  }
}

// A stroke with no Shape counts as ordered, so Reset leaves its label status alone and
// SetNumbersStatus(false) dims it.
bool TracingPath::PriorityOrder() const {
  const Shape* own = shape.Get();
  return own == nullptr || own->enablePriorityOrder;
}

void TracingPath::Reset() {
  if (Line* own = line.Get()) own->Reset();
  tracedPoints = 0;
  if (Curve* own = curve.Get()) {
    // All markers go off before marker 0 comes on; the other way round would leave the stroke with
    // no active marker.
    own->DisablePoints();
    own->SetPointActiveValue(true, 0);
  }
  SetNumbersVisibility(true);
  completed = false;
  if (!PriorityOrder()) SetNumbersStatus(true);
  // The markers and flags above are already reset while the image is still draining: from 0.6 it
  // needs about thirty more steps.
  if (fillImage.Get() != nullptr && gameObject().activeInHierarchy()) StartCoroutine(ReleaseFillRoutine());
}

void TracingPath::OnComplete() {
  SetNumbersVisibility(false);
  Line* own = line.Get();
  const Curve* markers = curve.Get();
  if (own == nullptr || markers == nullptr) return;
  // Drops the points the child drew, so that the line holds just the marker positions. These are
  // converted from world space into the line's own frame, which makes the line's offset from the
  // stroke irrelevant.
  own->Reset();
  const engine::Transform& frame = own->transform();
  for (const auto& point : markers->points) {
    if (const engine::Transform* p = point.Get()) own->AddPoint(frame.InverseTransformPoint(p->position()));
  }
  if (fillMethod == FillMethod::Point && markers->points.size() == 1 && markers->points[0].Get() != nullptr) {
    own->AddPoint(frame.InverseTransformPoint(markers->points[0].Get()->position()));
  }
  own->BezierInterpolate(markers->smoothness);
}

// Acts on the marker at tracedPoints at the moment of the call, so it must run before that index
// changes if the old marker is meant.
void TracingPath::DisableCurrentPoint() {
  if (Curve* own = curve.Get()) own->SetPointActiveValue(false, tracedPoints);
}

void TracingPath::EnableCurrentPoint() {
  if (Curve* own = curve.Get()) own->SetPointActiveValue(true, tracedPoints);
}

void TracingPath::SetNumbersVisibility(bool visible) {
  if (engine::Transform* label = firstNumber.Get()) label->gameObject().SetActive(visible);
  if (engine::Transform* label = secondNumber.Get()) {
    // A Point stroke keeps its second label hidden even when Reset asks for the labels to be
    // shown.
    label->gameObject().SetActive(fillMethod == FillMethod::Point ? false : visible);
  }
}

// True selects the label in full white. False with a priority order deselects it and drops its
// alpha to 0.3. False without an order only restores white and leaves the animator as it was.
void TracingPath::SetNumbersStatus(bool status) {
  const bool priority = PriorityOrder();
  for (engine::Transform* label : {firstNumber.Get(), secondNumber.Get()}) {
    if (label == nullptr) continue;
    auto* animator = label->gameObject().GetComponent<engine::Animator>();
    auto* image = label->gameObject().GetComponent<engine::Image>();
    engine::Color colour = engine::Color::white;
    if (status) {
      if (animator != nullptr) animator->SetBool("Select", true);
    } else if (priority) {
      if (animator != nullptr) animator->SetBool("Select", false);
      colour.a = 0.3f;
    }
    if (image != nullptr) image->SetColor(colour);
  }
}
