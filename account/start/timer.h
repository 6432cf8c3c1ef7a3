#pragma once
// Main::Data::Timer: the code-resend countdown of the start screen's code box.
//
// StartTimer() (the screen calls it on every code-request answer and every layout of the code box): counting,
// timeStart = engine time + 120 s, the countdown label shown, the resend button not interactable and its label in
// tryColor with alpha 0.5.
// Update (every frame): while counting and the engine time is below timeStart, the label shows the whole seconds
// left as "MM:SS" (120 s show as "02:00"); the first frame at or past timeStart stops the count: the label hidden,
// the resend label back to tryColor, the button interactable. Nothing else stops it early.
// OnclickTryAgainBtn() (the resend button): the screen's SendPhoneNumber() (a new code, or a new reset code),
// then StartTimer().
// Missing designer links are skipped (no label, no button, no screen: those steps do nothing). Main thread only.

#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Main::Data {

class GetUiData;

class Timer : public engine::Behaviour {
  ENGINE_COMPONENT_NAMED(Timer, engine::Behaviour, "Main.Data.Timer")

 public:
  static constexpr float kResendSeconds = 120.0f;

  static void Describe(engine::TypeBuilder<Timer>& t);

  void StartTimer();
  void OnclickTryAgainBtn();

  bool isTimerStart = false;  // counting
  double timeStart = 0;       // the engine time at which the countdown ends
  engine::Ref<engine::Text> TimerText;     // the countdown label
  engine::Ref<engine::Text> tryAgainText;  // the resend button's label
  int mytime = 0;                          // the whole seconds shown last
  engine::Ref<GetUiData> getUiData;        // the start screen
  engine::Color tryColor = engine::Color::white;  // designer colour of the resend label
  engine::Ref<engine::Button> tryAgainBtn;        // the resend button

 protected:
  void Update() override;

 private:
  void SetResendEnabled(bool enabled);
};

}  // namespace Main::Data
