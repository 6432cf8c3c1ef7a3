#pragma once
// PlaySoundMerrik: the clip-sequence player that many games run as a routine of their own component:
//
//   StartCoroutine(Game::Asset::PlaySoundMerrik(kPolicy, {clipA, clipB}, 0, "Dialoge", [this] { Next(); }, 0, 100));
//
// 1. Waits FirstDelayTime seconds. Without a live audio manager the routine then ends, and `action` never runs.
// 2. One clip: an unset clip runs `action` at once. Otherwise it is played (below), the routine waits its length +
//    DelayBetwin, then runs `action`.
// 3. Several clips, in order: an unset clip is skipped without a wait; each other one is played and followed by a
//    wait of its length + DelayBetwin (a manager gone meanwhile skips the rest of the plays, the waits remain).
//    After the last, `action` runs.
// Playing a clip by Type: the channel's source volume is first multiplied by volume / 100 (so it compounds from
// call to call; 100 keeps it), then, when the game's policy says so, the channel's source is stopped, then
// "Dialoge" plays it as dialogue (PlayDialogue(clip, false, false): never skipped, nothing cut), "SFX" as an
// effect cutting the current one (PlaySFXClip(clip, true)), "Music" as the looping background music. Any other
// Type plays nothing but still waits.
//
// The games' copies differ only in the policy: whether the channel is stopped before a play.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/routine.h"

namespace Game::Asset {

struct PlaySoundMerrikPolicy {
  enum class Stop {
    Never,            // the shape jigsaws: a dialogue clip overlaps what plays
    BeforeEveryPlay,  // the shape bubbles: a new clip always cuts off what its channel was playing
  };
  Stop stop = Stop::Never;
};

engine::Routine PlaySoundMerrik(PlaySoundMerrikPolicy policy, std::vector<engine::AudioClipRef> audios,
                                float FirstDelayTime, std::string Type, std::function<void()> action,
                                float DelayBetwin, float volume);

}  // namespace Game::Asset
