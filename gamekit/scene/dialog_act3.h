#pragma once
// DialogAct3: a dialogue bubble that fades out and then disappears.
//
// - Start (first frame): keeps the picture's (`sp`) colour at that moment as temp().
// - Update (every frame): while `times` > 0 it sets the picture's colour to temp()'s red, green and blue with
//   opacity `times`, then lowers `times` by 0.5 x Time::deltaTime and keeps `dialog` shown; once `times` <= 0
//   (or is not a number) it hides `dialog`. With the default 1 the bubble shows at opacity 1, is about 0.5 after
//   one second and hides on the first frame after `times` reached 0 (two seconds of fade).
// - Setting `times` above 0 again restarts the fade from that opacity (as long as something else keeps this
//   component's object active: hiding `dialog` when it is this object also stops its frames).
// Missing pieces: without `sp` the colour is left alone and the fade still counts down and hides the bubble;
// without `dialog` nothing is shown or hidden.
//
// Designer fields: times (float, default 1), sp (a SpriteRenderer), dialog (an object). No entry points.

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/rendering/sprite_renderer.h"

class DialogAct3 : public engine::Behaviour {
  ENGINE_COMPONENT(DialogAct3, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DialogAct3>& t);

  static constexpr float kFadePerSecond = 0.5f;  // opacity lost per second of game time

  float times = 1.0f;
  engine::Ref<engine::SpriteRenderer> sp;
  engine::Ref<engine::GameObject> dialog;

  // The picture's colour taken at Start (opaque white before, or without a picture).
  engine::Color temp() const { return temp_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Color temp_ = engine::Color::white;
};
