#pragma once
// AudioPlayer: the voices of every audio source heard through SDL2_mixer. After each frame, Update() looks at
// the world's active-and-enabled audio sources: a source whose main voice plays (isClipPlaying) and whose clip
// names a file that loads (relative to `soundRoot`) sounds on a mixer channel, looping when the source loops, at
// its volume (0 when muted); a paused source's channel is paused and resumed with it; a source that stopped, went
// away or changed its clip is silenced. Each one-shot voice (PlayOneShot) sounds once on a free channel of its own
// at its audible volume (volume x volume scale, 0 when muted), paused with its source, and is silenced when the
// engine ends it or the source stops or goes away. Sound files are loaded once each (a file that fails is logged
// once).

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace backend {

class AudioPlayer {
 public:
  explicit AudioPlayer(std::string soundRoot);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the audio device. False with *error when there is none (the app then plays silently).
  bool Open(std::string* error);
  void Update();
  void Close();
  // The mixer channel a source's main voice sounds on, or -1.
  int ChannelOf(const engine::AudioSource& source) const;
  // The mixer channels of a source's one-shot voices, oldest first (-1 for one whose file did not load).
  std::vector<int> OneShotChannelsOf(const engine::AudioSource& source) const;

 private:
  struct Voice {
    int channel = -1;
    const void* clip = nullptr;
    Mix_Chunk* chunk = nullptr;
    bool paused = false;
  };
  static void Silence(const Voice& voice);
  void UpdateOneShots(const engine::AudioSource& source);
  // Starts `chunk` on a free channel (-1 when none is free); a voice that held the channel before had ended.
  int Start(Mix_Chunk* chunk, int loops);
  static void Follow(Voice& voice, float volume, bool paused);
  Mix_Chunk* ChunkFor(const std::string& file);

  std::string soundRoot_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load
  std::map<const engine::AudioSource*, Voice> voices_;
  // One-shot voices in start order; `clip` tells them apart.
  std::map<const engine::AudioSource*, std::vector<Voice>> oneShots_;
  std::vector<Voice> kept_;
  std::vector<engine::Object*> objects_;
  std::vector<const engine::AudioSource*> seen_;
};

}  // namespace backend
