#pragma once
// AudioPlayer: the main voice of every audio source heard through SDL2_mixer. After each frame, Update() looks at
// the world's active-and-enabled audio sources: a source whose main voice plays (isClipPlaying) and whose clip
// names a file that loads (relative to `soundRoot`) sounds on a mixer channel, looping when the source loops, at
// its volume (0 when muted); a paused source's channel is paused and resumed with it; a source that stopped, went
// away or changed its clip is silenced. Sound files are loaded once each (a file that fails is logged once).
// One-shot voices are not heard yet (docs/window.md).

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
  // The mixer channel a source sounds on, or -1.
  int ChannelOf(const engine::AudioSource& source) const;

 private:
  struct Voice {
    int channel = -1;
    const void* clip = nullptr;
    Mix_Chunk* chunk = nullptr;
    bool paused = false;
  };
  static void Silence(const Voice& voice);
  Mix_Chunk* ChunkFor(const std::string& file);

  std::string soundRoot_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load
  std::map<const engine::AudioSource*, Voice> voices_;
  std::vector<engine::Object*> objects_;
  std::vector<const engine::AudioSource*> seen_;
};

}  // namespace backend
