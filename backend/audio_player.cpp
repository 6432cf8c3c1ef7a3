#include "backend/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/object.h"

namespace backend {

AudioPlayer::AudioPlayer(std::string soundRoot) : soundRoot_(std::move(soundRoot)) {}

AudioPlayer::~AudioPlayer() { Close(); }

bool AudioPlayer::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *error = std::string("no sound: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

void AudioPlayer::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  chunks_.clear();
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

int AudioPlayer::ChannelOf(const engine::AudioSource& source) const {
  auto found = voices_.find(&source);
  return found != voices_.end() ? found->second.channel : -1;
}

void AudioPlayer::Update() {
  if (!open_) return;
  objects_.clear();
  engine::detail::AllObjectsInCreationOrder(false, objects_);
  seen_.clear();
  for (engine::Object* object : objects_) {
    auto* source = dynamic_cast<const engine::AudioSource*>(object);
    if (source == nullptr || !source->isActiveAndEnabled()) continue;
    const engine::AudioClip* clip = source->clip().get();
    const bool sounding = clip != nullptr && (source->isClipPlaying() || source->isPaused());
    auto found = voices_.find(source);
    if (found != voices_.end() && (!sounding || found->second.clip != clip)) {
      Silence(found->second);
      voices_.erase(found);
      found = voices_.end();
    }
    if (!sounding) continue;
    if (found == voices_.end()) {
      if (source->isPaused()) continue;
      Mix_Chunk* chunk = ChunkFor(clip->file);
      if (chunk == nullptr) continue;
      const int channel = Mix_PlayChannel(-1, chunk, source->loop() ? -1 : 0);
      if (channel < 0) continue;
      found = voices_.emplace(source, Voice{channel, clip, chunk, false}).first;
    }
    seen_.push_back(source);
    Voice& voice = found->second;
    if (Mix_GetChunk(voice.channel) != voice.chunk) continue;  // ended, its channel taken by another voice
    const float volume = source->mute() ? 0.0f : std::clamp(source->volume(), 0.0f, 1.0f);
    Mix_Volume(voice.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (source->isPaused() != voice.paused) {
      voice.paused = source->isPaused();
      if (voice.paused) {
        Mix_Pause(voice.channel);
      } else {
        Mix_Resume(voice.channel);
      }
    }
  }
  // Sources that went away (destroyed, inactive, disabled): silenced without touching them.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (std::find(seen_.begin(), seen_.end(), it->first) == seen_.end()) {
      Silence(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioPlayer::Silence(const Voice& voice) {
  // A voice the mixer already ended may have handed its channel to another source.
  if (Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == voice.chunk) Mix_HaltChannel(voice.channel);
}

Mix_Chunk* AudioPlayer::ChunkFor(const std::string& file) {
  if (file.empty()) return nullptr;
  auto found = chunks_.find(file);
  if (found != chunks_.end()) return found->second;
  const std::string path = soundRoot_.empty() ? file : soundRoot_ + "/" + file;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    engine::Debug::LogWarning("window: sound \"" + file + "\" did not load (" + Mix_GetError() + ")");
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

}  // namespace backend
