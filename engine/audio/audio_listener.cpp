/*
 * Passes the listener's pause and master volume on to the media service of the current world,
 * keeping no copy here. Reads cope with a missing world or service by giving the defaults; writes
 * without a world are dropped.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/media_service.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
const MediaService* CurrentMedia() {
  World* world = World::Current();
  return world == nullptr ? nullptr : world->FindService<MediaService>();
}
}  // namespace

bool AudioListener::pause() {
  const MediaService* media = CurrentMedia();
  return media != nullptr && media->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (World* world = World::Current()) world->GetService<MediaService>().SetListenerPaused(paused);
}

float AudioListener::volume() {
  const MediaService* media = CurrentMedia();
  return media == nullptr ? 1.0f : media->listenerVolume();
}

void AudioListener::SetVolume(float volume) {
  // Checked before the clamp, which would let NaN through, and before the world is looked up, so a
  // bad value is logged even without one.
  if (!std::isfinite(volume)) {
    Debug::LogError("AudioListener.SetVolume: the volume must be a finite number");
    return;
  }
  World* world = World::Current();
  if (world != nullptr) world->GetService<MediaService>().SetListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
