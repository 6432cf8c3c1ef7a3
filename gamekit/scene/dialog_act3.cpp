/*
 * Uses one counter as both the remaining fade and the opacity, and switches the bubble by its
 * sign.
 */
#include "gamekit/scene/dialog_act3.h"

#include "engine/time.h"

void DialogAct3::Describe(engine::TypeBuilder<DialogAct3>& t) {
  t.Field("times", &DialogAct3::times).Field("sp", &DialogAct3::sp).Field("dialog", &DialogAct3::dialog);
}

void DialogAct3::Start() {
  if (engine::SpriteRenderer* picture = sp.Get()) temp_ = picture->color();
}

void DialogAct3::Update() {
  engine::GameObject* bubble = dialog.Get();
  if (times > 0.0f) {
    // Drawn before the decrement: at times 1 and a 0.1 s frame, opacity 1 is shown and 0.95 is
    // kept.
    if (engine::SpriteRenderer* picture = sp.Get()) picture->SetColor({temp_.r, temp_.g, temp_.b, times});
    times -= kFadePerSecond * engine::Time::deltaTime();
    if (bubble != nullptr) bubble->SetActive(true);
  } else if (bubble != nullptr) {
    bubble->SetActive(false);
  }
}
