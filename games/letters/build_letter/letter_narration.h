#pragma once
// The narration player of the build-the-letter games (PlaySoundMerrik): a routine that waits `firstDelay`
// seconds, plays the clips one after another on the named channel ("Dialoge": a dialogue clip with both dialogue
// options off; "SFX": an effect, stopping the current one; "Music": the background music; any other name plays
// nothing but still waits), waiting each clip's length plus `delayBetween`, then runs `done`. Missing clips are
// skipped (a single missing clip runs `done` at once). Before playing, the channel's volume is multiplied by
// volume / 100 and the channel is stopped.
//
// Without an audio manager nothing is played, but the waits and `done` still run, so a level ends without sound.

#include "engine/assets/audio_clip.h"
#include "engine/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace build_letter {

engine::Routine Narrate(std::vector<engine::AudioClipRef> clips, float firstDelay, std::string type,
                        std::function<void()> done, float delayBetween, float volume);

}  // namespace build_letter
