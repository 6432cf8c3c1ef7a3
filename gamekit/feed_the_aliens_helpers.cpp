/*
 * Plays a random clip through the audio manager and makes random index orders, keeping no state of
 * its own.
 */
#include "gamekit/feed_the_aliens_helpers.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/random.h"
#include "gamekit/audio_manager.h"

float FeedTheAliensHelpers::PlayFromAudioClipContainer(const AudioClipContainerRef& inp) {
  Game::Asset::AudioManager* manager = Game::Asset::AudioManager::Instance();
  if (manager == nullptr || inp == nullptr || inp->Length() <= 0) return 0.0f;
  engine::AudioClipRef clip = inp->GetRandomAudioClip();
  if (clip == nullptr) return 0.0f;
  // Read first, as the move below may leave `clip` empty.
  const float length = clip->length;
  manager->StartCoroutine(manager->LocalPlayDialog(std::move(clip), false, true));
  return length;
}

std::vector<int> FeedTheAliensHelpers::ShuffleIndexes(int range) {
  // A negative range would otherwise become a huge count in reserve.
  if (range <= 0) return {};
  struct Keyed {
    engine::Key128 key;
    int value;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(range));
  for (int i = 0; i < range; ++i) keyed.push_back({engine::Random::NewKey128(), i});
  // Keys 7, 2 and 5 for the values 0, 1 and 2 give the order 1, 2, 0.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.value);
  return out;
}
