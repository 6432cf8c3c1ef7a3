/*
 * Counts down to a fixed end time and unlocks the resend button when it is reached. StartTimer
 * sets the end and locks the button, Update redraws the label until the engine clock gets there,
 * and a press asks the screen for a code and starts over. isTimerStart links them: while it is
 * false, Update does nothing.
 */
#include "account/start/timer.h"

#include "account/start/countdown_format.h"
#include "account/start/get_ui_data.h"
#include "engine/time.h"

namespace Main::Data {

void Timer::Describe(engine::TypeBuilder<Timer>& t) {
  t.Field("TimerText", &Timer::TimerText)
      .Field("tryAgainText", &Timer::tryAgainText)
      .Field("getUiData", &Timer::getUiData)
      .Field("tryColor", &Timer::tryColor)
      .Field("tryAgainBtn", &Timer::tryAgainBtn);
  t.Method("StartTimer", &Timer::StartTimer).Method("OnclickTryAgainBtn", &Timer::OnclickTryAgainBtn);
}

void Timer::StartTimer() {
  isTimerStart = true;
  // Keeping the end time instead of subtracting per frame avoids drift. Started at 50.0, the count
  // ends at 170.0.
  timeStart = engine::Time::timeAsDouble() + kResendSeconds;
  mytime = static_cast<int>(kResendSeconds);
  if (engine::Text* label = TimerText.Get()) {
    label->SetText(account::FormatCountdown(mytime));
    label->gameObject().SetActive(true);
  }
  SetResendEnabled(false);
}

void Timer::OnclickTryAgainBtn() {
  if (GetUiData* screen = getUiData.Get()) screen->SendPhoneNumber();
  // Locks the button at once, without waiting for the answer to the request.
  StartTimer();
}

void Timer::Update() {
  if (!isTimerStart) return;
  const double now = engine::Time::timeAsDouble();
  if (now < timeStart) {
    mytime = account::WholeSecondsLeft(timeStart, now);
    if (engine::Text* label = TimerText.Get()) label->SetText(account::FormatCountdown(mytime));
    return;
  }
  isTimerStart = false;
  mytime = 0;
  if (engine::Text* label = TimerText.Get()) label->gameObject().SetActive(false);
  SetResendEnabled(true);
}

void Timer::SetResendEnabled(bool enabled) {
  if (engine::Button* button = tryAgainBtn.Get()) button->SetInteractable(enabled);
  if (engine::Text* label = tryAgainText.Get()) {
    // Dims a copy, so tryColor keeps the designer's alpha for the next unlock.
    engine::Color colour = tryColor;
    if (!enabled) colour.a = 0.5f;
    label->SetColor(colour);
  }
}

}  // namespace Main::Data
