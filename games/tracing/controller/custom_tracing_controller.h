#pragma once
// CustomTracingController<T>: the controller of the letter journey game (T = TraceScript, which implements
// ITracingHandler and ITraceScript). The game calls StartFromChild() (the start sequence, which also takes the
// scene's ITraceScript as traceScript). Input is handled while isRunning and not ignoreInput. Every new item:
// the previous one's disableBehaviours runs, the item joins `shapes`, its TraceInfos becomes traceInfo, the
// reverse rule decides `reverse` and may swap the compound's passes, the game updates its play spaces, and a
// double-traced letter that is not the last shows its balloon ("Badkonak"). An abandoned stroke also hides the
// touch hand; a line-mode stroke completes within 3.0 of its last marker.
//
// Designer fields (registered by CustomTracingControllerBase, "CustomTracingController"): tracingHandler ...
// shapeParent, character, characterAnimator, shape ... targetQuarter, ignoreInput, hit2d, compoundShape, reverse,
// newestItem, traceScript, shapes, traceInfo.
#include <vector>

#include "engine/rendering/animator.h"
#include "games/tracing/controller/trace_script_link.h"
#include "games/tracing/controller/per_game_instance.h"
#include "games/tracing/controller/tracing_controller_core.h"
#include "games/tracing/records/trace_infos.h"

class CustomTracingControllerBase : public TracingControllerCore {
  ENGINE_COMPONENT_NAMED(CustomTracingControllerBase, TracingControllerCore, "CustomTracingController")

 public:
  static void Describe(engine::TypeBuilder<CustomTracingControllerBase>& t);

  // The start sequence; false when this copy was a duplicate and removed itself.
  bool StartFromChild() { return StartSequence(); }
  // Destroys every instantiated item but the newest.
  void ClearShapes();
  // The Curve under the first stroke of sub-shape wayIndex of the newest item's compound, or nullptr.
  Curve* GetCurve(int wayIndex) const;
  // The world position of that curve's first marker (the origin when there is none).
  engine::Vector3 GetFirstPointPos(int index) const;
  // The child "Badkonak" of the newest item's last sub-shape, or nullptr.
  engine::GameObject* GetBadkonak() const;

  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::Animator> characterAnimator;
  bool ignoreInput = false;
  bool reverse = false;
  engine::Ref<ITraceScript> traceScript;
  std::vector<engine::Ref<engine::GameObject>> shapes;
  engine::Ref<TraceInfos> traceInfo;

 protected:
  bool InputAllowed() const override { return isRunning && !ignoreInput; }
  void FindGameScript() override;
  void PrepareNewItem(engine::GameObject& item) override;
  float LineCompletionDistance() const override { return 3.0f; }
  bool HidesTouchHandOnResetPath() const override { return true; }

 private:
  void ApplyReverseRule(engine::GameObject& item);
};

template <class T>
class CustomTracingController : public PerGameInstance<CustomTracingControllerBase, CustomTracingController<T>> {
 public:
  void SetRefrence(T* tracingScript) { this->SetHandler(tracingScript); }
};
