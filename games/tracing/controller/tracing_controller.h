#pragma once
// TracingController<T>: the controller of the sample handler (T = the game class, which implements
// ITracingHandler). The start handler runs the start sequence when the component starts; input is handled while
// isRunning. It differs from the core only where the twins differ from the letter journey's controller:
// CreateShape first destroys an existing compound's object, or else a lone shape's; a compound item is scaled to
// (1, 1, 1) x scaleFactor x the main camera's aspect; a line-mode stroke completes within 0.5 of its last marker.
//
// Designer fields (registered by TracingControllerBase, "TracingController"): tracingHandler ... hit2d,
// compoundShape, newestItem.
#include "games/tracing/controller/per_game_instance.h"
#include "games/tracing/controller/tracing_controller_core.h"

class TracingControllerBase : public TracingControllerCore {
  ENGINE_COMPONENT_NAMED(TracingControllerBase, TracingControllerCore, "TracingController")

 public:
  static void Describe(engine::TypeBuilder<TracingControllerBase>& t);

 protected:
  // The start handler: the start sequence. IsDuplicate() tells a subclass that this copy removed itself.
  void Start() override { duplicate_ = !StartSequence(); }
  bool IsDuplicate() const { return duplicate_; }
  void RemovePreviousItem() override;
  void ScaleCompoundItem(engine::GameObject& item) override;

 private:
  bool duplicate_ = false;
};

template <class T>
class TracingController : public PerGameInstance<TracingControllerBase, TracingController<T>> {
 public:
  void SetRefrence(T* tracingScript) { this->SetHandler(tracingScript); }
};
