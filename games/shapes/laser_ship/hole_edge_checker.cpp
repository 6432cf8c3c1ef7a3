/*
 * Passes the start of a contact with the laser on to the game as a choice; ChoosedOne then decides
 * whether it counts, since it drops calls while isRunning is set.
 */
#include "games/shapes/laser_ship/hole_edge_checker.h"

#include "engine/game_object.h"
#include "games/shapes/laser_ship/hole.h"
#include "games/shapes/laser_ship/space_trace.h"

void HoleEdgeChecker::Describe(engine::TypeBuilder<HoleEdgeChecker>& t) { t.Field("pass", &HoleEdgeChecker::pass); }

void HoleEdgeChecker::OnCollisionEnter2D(engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other == nullptr || other->name() != "Laser") return;
  SpaceTrace* game = pass.Get();
  Hole* hole = GetComponentInParent<Hole>(true);
  if (game != nullptr && hole != nullptr) game->ChoosedOne(hole);
}
