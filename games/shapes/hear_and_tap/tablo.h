#pragma once
// Tablo: one board of the hear-and-tap game (on the board's image, beside its UI button and its 2D collider).
// A press on the collider (the engine's OnMouseDown, delivered under the UI too) calls the game's
// SelcetButton(buttonIndex); the game checks the index. The game is looked up by type at Start.
//
// Fields: buttonIndex (designer: the board's index in the game's imageShape), pass.

#include "engine/behaviour.h"
#include "engine/fields.h"

class ShapesGameSelectPart1;

class Tablo : public engine::Behaviour {
  ENGINE_COMPONENT(Tablo, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Tablo>& t);

  int buttonIndex = 0;
  engine::Ref<ShapesGameSelectPart1> pass;

 protected:
  void Start() override;
  void OnMouseDown() override;
};
