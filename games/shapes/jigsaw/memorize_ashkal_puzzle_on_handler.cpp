/*
 * Supplies the tray to the shared jigsaw: ArrangeHomes deals the pieces onto shuffled tray places
 * and opens play, and HomeOf reads those places back for the core's glide.
 */
#include "games/shapes/jigsaw/memorize_ashkal_puzzle_on_handler.h"

#include <cstddef>
#include <string>

#include "games/shapes/jigsaw/jigsaw_fields.h"

void Memorize_AshkalPuzzle_OnHandler::Describe(engine::TypeBuilder<Memorize_AshkalPuzzle_OnHandler>& t) {
  const auto nothing = [](auto&) {};
  DescribeJigsawFields(t, nothing, nothing, nothing);
}

bool Memorize_AshkalPuzzle_OnHandler::ArrangeHomes(int pieces) {
  engine::Transform* tray = WordDragPlace.Get();
  if (tray == nullptr || tray->childCount() < pieces) {
    Warn("WordDragPlace has fewer tray places than the shape has pieces (" + std::to_string(pieces) + ")");
    return false;
  }
  DragPlaceList.clear();
  for (int k = 0; k < tray->childCount(); ++k) DragPlaceList.emplace_back(tray->GetChild(k));
  // The whole tray is shuffled, not just the places needed: with 6 places and 4 pieces, the 2 left
  // empty vary too.
  Shuffle(DragPlaceList);
  TransformPoses.assign(static_cast<std::size_t>(pieces), {});
  for (int i = 0; i < pieces; ++i) {
    const auto index = static_cast<std::size_t>(i);
    dragObjects[index]->transform().SetPosition(DragPlaceList[index]->position());
    TransformPoses[index] = DragPlaceList[index];
  }
  OpenPlay();
  return true;
}

// Does no checks of its own; GlideHome tests the index and the reference before calling.
engine::Vector3 Memorize_AshkalPuzzle_OnHandler::HomeOf(int i) const {
  return TransformPoses[static_cast<std::size_t>(i)]->position();
}
