#pragma once
// SampleTracing: the smallest game on the tracing controller, and its own ITracingHandler. It traces the
// selected item in fill mode with a blue pen (PencilColor[0]), switches the pen to red after a mistake and back to
// blue after every completed stroke. The pen reaches a stroke when the finger touches one of its markers, so after
// a mistake the next touched stroke fills red. It reports nothing to the level framework; its log lines go to the
// app's log facade.
//
// Start: the controller's start sequence (registration, "SShapesManager", item 0, Init, CreateShape), then fill
// mode, itself as the handler, StartTracing. A duplicate that removed itself does nothing more.
// SelectedShap(id) sets the selected item (the start sequence resets it to 0). SetMode() does nothing.
// No designer fields of its own.
#include "games/tracing/controller/tracing_controller.h"

class SampleTracing : public TracingController<SampleTracing>, public ITracingHandler {
  ENGINE_COMPONENT(SampleTracing, TracingController<SampleTracing>)

 public:
  static void Describe(engine::TypeBuilder<SampleTracing>& t);

  void SelectedShap(int id);
  void SetMode() {}
  void StartTracing() override;
  void PauseTracing() override { TracingController::PauseTracing(); }
  void EndTracing() override;
  void MistakeTracing() override;
  void CompleteTracedLetter(int i) override;
  void CompleteTracedPartOfLetter(int i) override;

 protected:
  void Start() override;
  void Update() override { TracingController::Update(); }

 private:
  void SetPen(engine::Color colour);

  bool warnedNoPen_ = false;
};
