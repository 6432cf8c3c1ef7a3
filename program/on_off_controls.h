#pragma once
// The app's on/off controls that are no engine Toggle, for the driver's off-mark rule (engine/driver/
// off_mark_rule.h): the sign-up screen's rules box (the box a parent taps, its tick object, and whether the rules
// are accepted), for every start screen that has both.

#include <vector>

#include "engine/driver/off_mark_rule.h"

void OnOffControlsOfPlay(std::vector<engine::driver::OnOffControl>& out);
