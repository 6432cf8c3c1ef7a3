#pragma once
// PlaySoundMerrik: the pets games' clip-sequence routine (narration, music and praise). Started on the game.
// 1. Waits `firstDelay`.
// 2. One clip: a missing clip runs the action at once; otherwise plays it, waits its length + `delayBetween`, runs
//    the action. Several clips: each in order (a missing one is skipped), waiting its length + `delayBetween`;
//    then the action.
// 3. Playing by `type`: the channel's source volume is scaled by `volume` / 100 and the source paused; "Dialoge"
//    plays it with PlayDialogue (not ignoring the new clip, not stopping the playing one), "SFX" with
//    PlaySFXClip (stopping the current clip), "Music" with PlayBackgroundMusic. Another type plays nothing.
// Mended: without an audio manager the clips are skipped (their lengths still waited) and the action still
// runs, so a game whose end waits for a praise clip ends all the same.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/routine.h"

namespace pets {

engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> clips, float firstDelay, std::string type,
                                std::function<void()> action, float delayBetween = 0.0f, float volume = 100.0f);

}  // namespace pets
