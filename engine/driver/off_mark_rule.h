#pragma once
// The off-mark rule of check-screen (engine/driver/screen_checks.h): a control that is off does not show the mark
// of its on state. For every active Toggle (its mark: its checkmark graphic's object) and every on/off control the
// program names through SetOnOffControls (a box whose tick is an object of its own), while the control is off:
// - its mark (the mark's object and its children) shows no pixel on the screen, and
// - nothing else of the control's family (the control and its children) shows the mark's picture: an image or
//   sprite of the same sprite (the same asset, or the same picture file), drawn on the screen in any colour. A
//   grey copy of the tick under the real one still reads as ticked to a parent.
// The pixels are what the screen shows (DrawnScreen::DrawAt): a draw covered there by a later one is not counted.

#include <functional>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"

namespace engine {
class GameObject;
}

namespace engine::driver {

inline constexpr const char* kRuleOffMark = "off mark";  // a control that is off shows its on state's mark
inline constexpr long kLeastMarkPixels = 4;              // fewer shown pixels are an edge's smoothing, not a mark

// An on/off control that is no engine Toggle: the object a child taps, the object that shows its on state, and
// whether it is on now.
struct OnOffControl {
  const GameObject* control = nullptr;
  const GameObject* onMark = nullptr;
  bool isOn = false;
};
using OnOffControls = std::function<void(std::vector<OnOffControl>& out)>;

// The program's on/off controls beyond the engine's Toggles (empty: none). Set once at start-up.
void SetOnOffControls(OnOffControls controls);

// The off-mark rule's faults, one per control, the Toggles first in their creation order.
std::vector<ScreenFault> OffMarkFaults(const DrawnScreen& screen);

}  // namespace engine::driver
