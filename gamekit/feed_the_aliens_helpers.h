#pragma once
// FeedTheAliensHelpers: three small static helpers that games of every kind use. The feed-the-aliens game
// component (games/shapes/feed_the_aliens/) derives from this class, and games call them through it:
// FeedTheAliens::ShuffleIndexes(...). The base lives here so that gamekit needs no game.
// Main thread only (they use the engine's shared Random and the live audio manager).

#include <vector>

#include "engine/math/vector3.h"
#include "gamekit/audio_clip_container.h"

class FeedTheAliensHelpers {
 public:
  // Speaks a random clip of `inp` on the live audio manager's dialogue channel, interrupting any dialogue that
  // plays (Game::Asset::AudioManager::LocalPlayDialog(clip, false, true)). Returns the clip's length in seconds,
  // for timing what follows, also when the dialogue channel is muted. Returns 0 and plays nothing when there is no
  // manager, `inp` is null or empty, or the drawn entry is null.
  static float PlayFromAudioClipContainer(const AudioClipContainerRef& inp);

  // The values 0 .. range-1 in a uniformly random order: each value gets a fresh engine::Random::NewKey128 key (in
  // value order, one key per value) and the values are stably sorted by key, ascending. range <= 0 gives an empty
  // list.
  static std::vector<int> ShuffleIndexes(int range);

  // The same x and y, with z = 0.
  static engine::Vector3 MakeZ_Zero(engine::Vector3 position) { return {position.x, position.y, 0.0f}; }
};
