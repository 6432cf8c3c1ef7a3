/*
 * Gives a picture piece its colour symbol and later its coloured look. StartGame copies the
 * matching record from the play component's titles, so those must be filled beforehand, and it
 * stores the image that MakeColorful changes.
 */
#include "games/shapes/colour_picture/piesespaint_part1.h"

#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/shapes/colour_picture/shapes_color_game_part1.h"

void piesespaintPart1::Describe(engine::TypeBuilder<piesespaintPart1>& t) {
  t.Field("colorIndex", &piesespaintPart1::colorIndex);
  t.Field("Title", &piesespaintPart1::Title);
  t.Field("newsprite", &piesespaintPart1::newsprite);
  t.Field("image", &piesespaintPart1::image);
  t.Field("coloredSprite", &piesespaintPart1::coloredSprite);
  t.Field("isColored", &piesespaintPart1::isColored);
  t.Method("StartGame", &piesespaintPart1::StartGame);
  t.Method("MakeColorful", &piesespaintPart1::MakeColorful);
}

void piesespaintPart1::StartGame() {
  image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  const ShapesColorGamePart1* play = ShapesColorGamePart1::Instance;
  if (play == nullptr) return;
  for (const SubTitle& record : play->titles) {
    // The first record with this index wins; later duplicates are not looked at.
    if (record.index != colorIndex) continue;
    Title = record;
    engine::Transform* symbol = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // Title is already set at this point, so a piece without a child lacks only its symbol.
    if (symbol == nullptr) return;
    if (auto* renderer = symbol->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(record.title);
    return;
  }
}

void piesespaintPart1::MakeColorful() {
  if (engine::Image* own = image.Get()) own->SetSprite(coloredSprite);
  // Set even when there is no image to change.
  isColored = true;
}
