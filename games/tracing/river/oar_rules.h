#pragma once
// The plain rules of the oar quiz: which clip a wrong oar speaks, and which oar is the right one.
#include <optional>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace oars {

// A clip for a wrong oar: drawn uniformly (engine::Random) from the clips of `all` that are not in `excluded` (the
// right clip, and the clips other oars already speak; null entries left out), so the draw always ends; none when no
// clip is left.
engine::AudioClipRef WrongClip(const std::vector<engine::AudioClipRef>& all,
                               const std::vector<engine::AudioClipRef>& excluded);

// The right oar's index: drawn from 0 up to but excluding 3, and bounded by the number of oars; none without oars.
std::optional<int> RightOarIndex(int oarCount);

}  // namespace oars
