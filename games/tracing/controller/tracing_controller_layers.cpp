// The registrations and differences of the three controller layers.
#include "games/tracing/controller/custom_tracing_controller.h"
#include "games/tracing/controller/my_trace_script.h"
#include "games/tracing/controller/tracing_controller.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "games/tracing/maths/reverse_rule.h"
#include "games/tracing/records/disable_behaviours.h"

#include <algorithm>
#include <cstddef>

namespace {

// (1, 1, 1) x scaleFactor x the main camera's aspect.
void ScaleByFactorAndAspect(engine::GameObject& item) {
  // An item without a CompoundShape counts as factor 1, and a missing main camera as aspect 1.
  // With scaleFactor 0.5 and aspect 1.6 every axis becomes 0.8; the result replaces the item's own
  // scale instead of multiplying it.
  const CompoundShape* compound = item.GetComponent<CompoundShape>();
  const float factor = compound != nullptr ? compound->scaleFactor : 1.0f;
  const engine::Camera* camera = engine::Camera::main();
  const float aspect = camera != nullptr ? camera->aspect() : 1.0f;
  const float s = factor * aspect;
  item.transform().SetLocalScale({s, s, s});
}

}  // namespace

// ---- TracingController ----

void TracingControllerBase::Describe(engine::TypeBuilder<TracingControllerBase>& t) {
  DescribeFieldsToShapeParent(t);
  DescribeFieldsShapeToTargetQuarter(t);
  DescribeHitAndCompound(t);
  // newestItem is in none of the three shared runs, so each layer registers it itself at its own
  // place in the order.
  t.Field("newestItem", &TracingControllerCore::newestItem);
}

// The compound is looked for first because its sub-shapes are Shapes too: a search for Shape alone
// could pick one sub-shape and leave the rest of the item standing. Immediate destruction keeps
// the old item from being found again by searches later in the same frame.
void TracingControllerBase::RemovePreviousItem() {
  if (CompoundShape* compound = engine::Object::FindObjectOfType<CompoundShape>()) {
    engine::Object::DestroyImmediate(&compound->gameObject());
  } else if (Shape* lone = engine::Object::FindObjectOfType<Shape>()) {
    engine::Object::DestroyImmediate(&lone->gameObject());
  }
}

void TracingControllerBase::ScaleCompoundItem(engine::GameObject& item) { ScaleByFactorAndAspect(item); }

// ---- MyTraceScript ----

void MyTraceScriptBase::Describe(engine::TypeBuilder<MyTraceScriptBase>& t) {
  DescribeFieldsToShapeParent(t);
  DescribeFieldsShapeToTargetQuarter(t);
  DescribeHitAndCompound(t);
  t.Field("newestItem", &TracingControllerCore::newestItem);
  // Registered names are matched as spelled: this layer uses a small s, while
  // CustomTracingController registers "StartFromChild".
  t.Method("startFromChild", &MyTraceScriptBase::startFromChild);
}

void MyTraceScriptBase::ScaleCompoundItem(engine::GameObject& item) { ScaleByFactorAndAspect(item); }

// ---- CustomTracingController ----

void CustomTracingControllerBase::Describe(engine::TypeBuilder<CustomTracingControllerBase>& t) {
  using C = CustomTracingControllerBase;
  DescribeFieldsToShapeParent(t);
  t.Field("character", &C::character);
  t.Field("characterAnimator", &C::characterAnimator);
  DescribeFieldsShapeToTargetQuarter(t);
  t.Field("ignoreInput", &C::ignoreInput);
  DescribeHitAndCompound(t);
  t.Field("reverse", &C::reverse);
  t.Field("newestItem", &TracingControllerCore::newestItem);
  t.Field("traceScript", &C::traceScript);
  t.Field("shapes", &C::shapes);
  t.Field("traceInfo", &C::traceInfo);
  t.Method("StartFromChild", &C::StartFromChild);
  t.Method("ClearShapes", &C::ClearShapes);
}

// The result may be null when the scene has no ITraceScript. PrepareNewItem and ApplyReverseRule
// check for that and then skip the steps that need the game.
void CustomTracingControllerBase::FindGameScript() {
  traceScript = engine::Ref<ITraceScript>(engine::Object::FindObjectOfType<ITraceScript>());
}

// The order matters. The previous item must be handled while it is still shapes.back(), and
// traceInfo must be set before ApplyReverseRule reads it. The rule also runs before GetBadkonak,
// since swapping the passes changes which sub-shape is last. GetBadkonak reads newestItem and not
// the parameter, so newestItem must already refer to this item.
void CustomTracingControllerBase::PrepareNewItem(engine::GameObject& item) {
  if (!shapes.empty()) {
    // The letter before this one gives up its tracing components.
    if (engine::GameObject* previous = shapes.back().Get()) {
      if (auto* finished = previous->GetComponent<disableBehaviours>()) finished->disable_importants();
    }
  }
  traceInfo = engine::Ref<TraceInfos>(item.GetComponent<TraceInfos>());
  shapes.emplace_back(&item);
  ApplyReverseRule(item);
  ITraceScript* game = traceScript.Get();
  if (game != nullptr) game->Update_playSpace(traceInfo.Get());
  const TraceInfos* info = traceInfo.Get();
  if (info != nullptr && info->howManyTrace == 2 && !info->isEnd) {
    if (engine::GameObject* balloon = GetBadkonak()) balloon->SetActive(true);
  }
}

// The current value of reverse goes into the rule and its answer is stored back, so one item's
// outcome is an input for the next. Without a game or a TraceInfos both reverse and the pass order
// stay as they are.
void CustomTracingControllerBase::ApplyReverseRule(engine::GameObject& item) {
  const ITraceScript* game = traceScript.Get();
  const TraceInfos* info = traceInfo.Get();
  if (game == nullptr || info == nullptr) return;
  const tracing::ReverseChoice choice = tracing::ReverseRule(
      game->SpaceIndex(), game->PathsCount(), game->WhereToGoNext(), game->WhereTogo(), static_cast<int>(info->mode),
      reverse);
  reverse = choice.reverse;
  if (choice.swapPasses) {
    // Reorders the instance's own list, so {A, B} becomes {B, A}; GetCurve(0) and GetBadkonak
    // follow the new order from here on.
    if (CompoundShape* compound = item.GetComponent<CompoundShape>()) {
      std::reverse(compound->shapes.begin(), compound->shapes.end());
    }
  }
}

// Keeps the newest item alone: of four entries, 0 to 2 are destroyed and the fourth moves to index
// 0, where PrepareNewItem still finds it as the previous item. The early return protects end() -
// 1, which is invalid on an empty list.
void CustomTracingControllerBase::ClearShapes() {
  if (shapes.empty()) return;
  for (std::size_t i = 0; i + 1 < shapes.size(); ++i) Destroy(shapes[i].Get());
  shapes.erase(shapes.begin(), shapes.end() - 1);
}

// wayIndex counts sub-shapes in their present order, after any swap of the passes. The curve is
// taken from the first stroke of that sub-shape, and a gap anywhere along the chain gives null.
Curve* CustomTracingControllerBase::GetCurve(int wayIndex) const {
  const engine::GameObject* item = newestItem.Get();
  const CompoundShape* compound = item != nullptr ? item->GetComponent<CompoundShape>() : nullptr;
  if (compound == nullptr || wayIndex < 0 || wayIndex >= static_cast<int>(compound->shapes.size())) return nullptr;
  const Shape* way = compound->shapes[static_cast<std::size_t>(wayIndex)].Get();
  if (way == nullptr || way->tracingPaths.empty()) return nullptr;
  const TracingPath* first = way->tracingPaths.front().Get();
  return first != nullptr ? first->GetComponentInChildren<Curve>(true) : nullptr;
}

// Gives (0, 0, 0) when there is no curve or no first point, the same value as for a point lying at
// the origin.
engine::Vector3 CustomTracingControllerBase::GetFirstPointPos(int index) const {
  const Curve* curve = GetCurve(index);
  const engine::Transform* first = curve != nullptr ? curve->GetFirstPoint() : nullptr;
  return first != nullptr ? first->position() : engine::Vector3{};
}

// Looks under the last sub-shape in the present order; null when the item is not a compound or has
// no such child.
engine::GameObject* CustomTracingControllerBase::GetBadkonak() const {
  const engine::GameObject* item = newestItem.Get();
  const CompoundShape* compound = item != nullptr ? item->GetComponent<CompoundShape>() : nullptr;
  if (compound == nullptr || compound->shapes.empty()) return nullptr;
  const Shape* last = compound->shapes.back().Get();
  engine::Transform* balloon = last != nullptr ? last->transform().Find("Badkonak") : nullptr;
  return balloon != nullptr ? &balloon->gameObject() : nullptr;
}
