#pragma once
// What the build-the-letter games show a child to put pieces on, for the driver's checks (docs/driver.md, "The
// drawn screen"):
// - the placing rules (engine/driver/placing_rules.h, registered as the program's hook): the outline's piece that
//   waits for its part, with that part (it must not look filled); on the tray, each part at rest on its slot, with
//   the slot (it must lie inside it);
// - pictures of play (PicturesOfPlay): the letter's outline once it stands on its board, and the parts placed on
//   it (they lie over the outline as play does).

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::driver {
struct Placing;
}

void PlacingOfPlay(engine::driver::Placing& out);
void BuildLetterPictures(std::vector<engine::GameObject*>& out);
