#pragma once
// Memorize_Part1_OnCircleClick: one circle of the circle-pairs prototype (Memorize_OnHandler_Part1 holds the
// rules). When it starts it switches on its children whose names hold "Identify" (the picture) and "None" (the
// cover), and its routine visiblenone raises the cover's canvas-group opacity by 0.05 every 0.1 s (from clear to
// opaque in 2 s), for the life of the circle. A UI pointer click on the circle (any of its graphics) hands the
// circle to `handle` unless it belongs to a found pair (isApllied).
//
// A circle without a cover, or a cover without a CanvasGroup, fades nothing; without `handle` a click does nothing.
//
// Fields: handle (designer data), isApllied. Entry points: visiblenone (routine).

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/pointer_events.h"

class Memorize_OnHandler_Part1;

class Memorize_Part1_OnCircleClick : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(Memorize_Part1_OnCircleClick, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_Part1_OnCircleClick>& t);

  static constexpr float kFadeStep = 0.05f;
  static constexpr float kFadeSeconds = 0.1f;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  engine::Routine visiblenone();

  engine::Ref<Memorize_OnHandler_Part1> handle;
  bool isApllied = false;

 protected:
  void Start() override;
};
