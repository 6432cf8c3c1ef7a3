/*
 * Places the active children of one object in a row in two passes: the first counts them, since
 * RowX needs the full count before it can place even the first card.
 */
#include "games/tracing/painting/card_row.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/tracing/painting/painting_rules.h"

void CardRow::Describe(engine::TypeBuilder<CardRow>& t) { t.Field("spacing", &CardRow::spacing); }

namespace {

bool TakesPart(const engine::Transform& child) {
  return child.gameObject().activeSelf() && !child.gameObject().IsBeingDestroyed();
}

}  // namespace

void CardRow::LateUpdate() {
  engine::Transform& row = transform();
  int count = 0;
  for (int i = 0; i < row.childCount(); ++i) {
    if (TakesPart(*row.GetChild(i))) ++count;
  }
  int place = 0;
  for (int i = 0; i < row.childCount(); ++i) {
    engine::Transform& child = *row.GetChild(i);
    // A skipped child uses up no place, so the others close the gap.
    if (!TakesPart(child)) continue;
    const float z = child.localPosition().z;
    child.SetLocalPosition({painting::RowX(place++, count, spacing), 0.0f, z});
  }
}
