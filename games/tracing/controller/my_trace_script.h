#pragma once
// MyTraceScript<T>: the controller of the river game (T = the game class, which implements ITracingHandler). The
// game calls startFromChild() (the start sequence); input is handled while isRunning. Like TracingController<T>
// except that CreateShape destroys a lone shape only when no compound exists.
//
// Designer fields (registered by MyTraceScriptBase, "MyTraceScript"): tracingHandler ... hit2d, compoundShape,
// newestItem.
#include "games/tracing/controller/per_game_instance.h"
#include "games/tracing/controller/tracing_controller_core.h"

class MyTraceScriptBase : public TracingControllerCore {
  ENGINE_COMPONENT_NAMED(MyTraceScriptBase, TracingControllerCore, "MyTraceScript")

 public:
  static void Describe(engine::TypeBuilder<MyTraceScriptBase>& t);

  // The start sequence; false when this copy was a duplicate and removed itself.
  bool startFromChild() { return StartSequence(); }

 protected:
  void ScaleCompoundItem(engine::GameObject& item) override;
};

template <class T>
class MyTraceScript : public PerGameInstance<MyTraceScriptBase, MyTraceScript<T>> {
 public:
  void SetRefrence(T* tracingScript) { this->SetHandler(tracingScript); }
};
