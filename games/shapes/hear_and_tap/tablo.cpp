/*
 * Passes a press on a board to the game as SelcetButton(buttonIndex); when `pass` resolves to no
 * game, the press is dropped.
 */
#include "games/shapes/hear_and_tap/tablo.h"

#include "engine/object.h"
#include "games/shapes/hear_and_tap/shapes_game_select_part1.h"

void Tablo::Describe(engine::TypeBuilder<Tablo>& t) {
  t.Field("buttonIndex", &Tablo::buttonIndex);
  t.Field("pass", &Tablo::pass);
}

void Tablo::Start() {
  pass = engine::Ref<ShapesGameSelectPart1>(engine::Object::FindObjectOfType<ShapesGameSelectPart1>());
}

void Tablo::OnMouseDown() {
  if (ShapesGameSelectPart1* game = pass.Get()) game->SelcetButton(buttonIndex);
}
