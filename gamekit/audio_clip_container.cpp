/*
 * Draws a random clip by choosing an index and handing it to the bounds-checked lookup, which
 * answers null outside the list.
 */
#include "gamekit/audio_clip_container.h"

#include <cstddef>

#include "engine/random.h"

engine::AudioClipRef AudioClipContainer::GetRandomAudioClip() const {
  if (inputs.empty()) return nullptr;
  return GetAudioClipByIndex(engine::Random::Range(0, Length()));
}

engine::AudioClipRef AudioClipContainer::GetAudioClipByIndex(int index) const {
  if (index < 0 || index >= Length()) return nullptr;
  return inputs[static_cast<std::size_t>(index)];
}
