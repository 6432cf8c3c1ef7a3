/*
 * Copies the state of the engine's audio sources onto SDL_mixer channels by polling. Open comes
 * first, since Update does nothing before it, and Close undoes it. Each Update visits the active
 * sources, starts, adjusts or halts their main clip and their one-shots, and then drops the voices
 * of sources it did not meet. A Voice pairs a channel with its chunk, because the mixer may give a
 * channel to a new sound once the old one has ended; Start, Follow and Silence together keep an
 * old voice off a reused channel.
 */
#include "backend/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/package_file_path.h"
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
  // At most 32 sounds play together. When no channel is free, Start gives -1: a main clip is tried
  // again on the next Update, a one-shot stays silent.
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

void AudioPlayer::Close() {
  if (!open_) return;
  // Order matters: channels are halted before their chunks are freed, and chunks are freed while
  // the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  chunks_.clear();
  voices_.clear();
  oneShots_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

int AudioPlayer::ChannelOf(const engine::AudioSource& source) const {
  auto found = voices_.find(&source);
  return found != voices_.end() ? found->second.channel : -1;
}

std::vector<int> AudioPlayer::OneShotChannelsOf(const engine::AudioSource& source) const {
  std::vector<int> channels;
  auto found = oneShots_.find(&source);
  if (found == oneShots_.end()) return channels;
  for (const Voice& voice : found->second) channels.push_back(voice.channel);
  return channels;
}

void AudioPlayer::Update() {
  if (!open_) return;
  objects_.clear();
  engine::detail::AllObjectsInCreationOrder(false, objects_);
  seen_.clear();
  for (engine::Object* object : objects_) {
    auto* source = dynamic_cast<const engine::AudioSource*>(object);
    if (source == nullptr || !source->isActiveAndEnabled()) continue;
    seen_.push_back(source);
    UpdateOneShots(*source);
    const engine::AudioClip* clip = source->clip().get();
    // A paused source counts as sounding, so its channel is paused and keeps its position instead
    // of being halted.
    const bool sounding = clip != nullptr && (source->isClipPlaying() || source->isPaused());
    auto found = voices_.find(source);
    if (found != voices_.end() && (!sounding || found->second.clip != clip)) {
      Silence(found->second);
      voices_.erase(found);
      found = voices_.end();
    }
    if (!sounding) continue;
    if (found == voices_.end()) {
      // A source paused before it was heard gets no channel yet; it starts on a pass after the
      // pause ends.
      if (source->isPaused()) continue;
      Mix_Chunk* chunk = ChunkFor(clip->file);
      if (chunk == nullptr) continue;
      const int channel = Start(chunk, source->loop() ? -1 : 0);
      if (channel < 0) continue;
      found = voices_.emplace(source, Voice{channel, clip, chunk, false}).first;
    }
    // Mute is only volume 0: the channel runs on, so unmuting picks the sound up further along.
    Follow(found->second, source->mute() ? 0.0f : std::clamp(source->volume(), 0.0f, 1.0f), source->isPaused());
  }
  // Sources that went away (destroyed, inactive, disabled): silenced without touching them.
  auto gone = [this](const engine::AudioSource* source) {
    return std::find(seen_.begin(), seen_.end(), source) == seen_.end();
  };
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (gone(it->first)) {
      Silence(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (gone(it->first) || it->second.empty()) {
      for (const Voice& voice : it->second) Silence(voice);
      it = oneShots_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioPlayer::UpdateOneShots(const engine::AudioSource& source) {
  auto found = oneShots_.find(&source);
  if (found == oneShots_.end() && !source.isPlaying()) return;  // nothing heard, nothing new
  std::vector<engine::AudioSource::VoiceInfo> sounding = source.activeVoices();
  std::erase_if(sounding, [](const engine::AudioSource::VoiceInfo& v) { return !v.oneShot || v.clip == nullptr; });
  if (found == oneShots_.end()) {
    if (sounding.empty()) return;
    found = oneShots_.emplace(&source, std::vector<Voice>{}).first;
  }
  std::vector<Voice>& heard = found->second;
  // How many of `list[0 .. end)` play `clip`.
  auto count = [](const auto& list, const void* clip, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end; ++i) n += list[i].clip == clip ? 1u : 0u;
    return n;
  };
  // One-shots of one clip on one source last equally long, so they end in the order they started: when the
  // engine lists fewer of a clip than are heard, the oldest heard ones have ended.
  kept_.clear();
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const void* clip = heard[i].clip;
    const std::size_t heardOfClip = count(heard, clip, heard.size());
    const std::size_t soundingOfClip = count(sounding, clip, sounding.size());
    const std::size_t ended = heardOfClip > soundingOfClip ? heardOfClip - soundingOfClip : 0;
    // Heard A, B, A, A against one sounding A and one B gives 2 ended A voices: the first two have
    // 0 and 1 before them and are silenced, the third has 2 and is kept, as is B.
    if (count(heard, clip, i) < ended) {
      Silence(heard[i]);
    } else {
      kept_.push_back(heard[i]);
    }
  }
  // The rest pair up with the engine's voices of the same clip in start order; the newest are new.
  heard.clear();
  for (std::size_t i = 0; i < sounding.size(); ++i) {
    const engine::AudioSource::VoiceInfo& info = sounding[i];
    const std::size_t rank = count(sounding, info.clip, i);
    const Voice* match = nullptr;
    for (std::size_t k = 0, ofClip = 0; k < kept_.size() && match == nullptr; ++k) {
      // ofClip counts only voices of the same clip, since the && skips the increment for others.
      // For sounding A, B, A the second A has rank 1 and takes the second kept A.
      if (kept_[k].clip == info.clip && ofClip++ == rank) match = &kept_[k];
    }
    if (match != nullptr) {
      heard.push_back(*match);
    } else if (source.isPaused()) {
      continue;  // a one-shot started while paused waits for UnPause, as in the engine
    } else {
      Mix_Chunk* chunk = ChunkFor(info.clip->file);
      // Recorded even with channel -1, so a one-shot that could not start counts as heard and is
      // not tried again on each pass.
      heard.push_back(Voice{chunk != nullptr ? Start(chunk, 0) : -1, info.clip, chunk, false});
    }
    Follow(heard.back(), info.audibleVolume, source.isPaused());
  }
}

int AudioPlayer::Start(Mix_Chunk* chunk, int loops) {
  const int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) return -1;
  // Whatever voice held this channel had ended in the mixer: it must not silence the new one later.
  for (auto& [source, voice] : voices_) {
    if (voice.channel == channel) voice.channel = -1;
  }
  for (auto& [source, list] : oneShots_) {
    for (Voice& voice : list) {
      if (voice.channel == channel) voice.channel = -1;
    }
  }
  // UpdateOneShots may be in the middle of pairing, with voices held only in kept_. The chunk test
  // alone would not tell an ended voice from a new one of the same file.
  for (Voice& voice : kept_) {
    if (voice.channel == channel) voice.channel = -1;
  }
  return channel;
}

void AudioPlayer::Follow(Voice& voice, float volume, bool paused) {
  if (voice.channel < 0 || Mix_GetChunk(voice.channel) != voice.chunk) return;  // ended in the mixer
  // A volume of 0.5 gives 64, as MIX_MAX_VOLUME is 128.
  Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (paused == voice.paused) return;
  voice.paused = paused;
  if (paused) {
    Mix_Pause(voice.channel);
  } else {
    Mix_Resume(voice.channel);
  }
}

void AudioPlayer::Silence(const Voice& voice) {
  // A voice the mixer already ended may have handed its channel to another source.
  if (voice.channel >= 0 && Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == voice.chunk) Mix_HaltChannel(voice.channel);
}

Mix_Chunk* AudioPlayer::ChunkFor(const std::string& file) {
  if (file.empty()) return nullptr;
  auto found = chunks_.find(file);
  if (found != chunks_.end()) return found->second;
  const std::string path = OpenPathOf(soundRoot_, file);
  Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    engine::Debug::LogWarning("window: sound \"" + file + "\" did not load (" +
                              (path.empty() ? std::string("no such file") : std::string(Mix_GetError())) + ")");
  }
  // Failures are stored too, as null, so a bad file is tried and logged once until Close. Keeping
  // one chunk per file also lets Follow and Silence recognise a voice's sound by comparing
  // pointers.
  chunks_.emplace(file, chunk);
  return chunk;
}

}  // namespace backend
