/*
 * Records where the object starts, keeping x and y only.
 */
#include "games/arcade/prototypes/memorise_part2_on_dragable.h"

#include "engine/transform.h"

void Memorise_Part2_OnDragable::Start() {
  const engine::Vector3 at = transform().position();
  StartPosition = {at.x, at.y};
}
