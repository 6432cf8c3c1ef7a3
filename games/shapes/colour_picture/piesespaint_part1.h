#pragma once
// piesespaintPart1: one piece of a colour-the-picture picture. The piece is a UI image with a UI button and a 2D
// collider; its first child has a sprite renderer that shows the symbol of the colour the piece wants.
// `colorIndex` names that colour (an index into the play component's pencils). StartGame, called by the play
// component at the start of play, keeps the piece's own image and takes its colour's record from the play
// component (ShapesColorGamePart1::Instance); MakeColorful shows `coloredSprite` on the image and marks the piece
// coloured. `newsprite` is carried and never shown.
//
// A `colorIndex` that names no pencil leaves `Title` as it was and the symbol unchanged; the play component checks
// every piece's index before play and stays idle when one is bad.

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "games/shapes/colour_picture/sub_title.h"

class piesespaintPart1 : public engine::Behaviour {
  ENGINE_COMPONENT(piesespaintPart1, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<piesespaintPart1>& t);

  void StartGame();
  void MakeColorful();

  int colorIndex = 0;
  SubTitle Title;
  engine::SpriteRef newsprite;
  engine::Ref<engine::Image> image;
  engine::SpriteRef coloredSprite;
  bool isColored = false;
};
