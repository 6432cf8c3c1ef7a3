#pragma once
// The world's audio and video clock: the one place that moves every playing AudioSource and VideoPlayer on
// once per frame. Made on first use (the first source or player that becomes active-and-enabled); game code
// does not call it, except through AudioListener's statics.
//
// Once per frame, in a FramePhase::PlatformPump hook (right after the clock, before Starts and Update):
//   1. every registered AudioSource drops the voices whose clip has ended by this frame's game time;
//   2. every registered VideoPlayer advances by this frame's delta (game or unscaled, its timeUpdateMode),
//      raising loopPointReached when it reaches the end, then completes a preparation asked for in an earlier
//      frame (raising prepareCompleted).
// So all game code of a frame (Start, Update, routines, LateUpdate) sees the positions of that frame's time.
// The pass walks its lists by index; components that register or leave during it (from an event listener) are
// handled safely (a leaver is skipped, a newcomer waits for the next frame). No allocation in steady state.
//
// Listener state (AudioListener::pause / volume) lives here, one per world.

#include <cstdint>
#include <vector>

#include "engine/world.h"

namespace engine {

class AudioSource;
class VideoPlayer;

class MediaService : public WorldService {
 public:
  explicit MediaService(World& world);
  ~MediaService() override;
  MediaService(const MediaService&) = delete;
  MediaService& operator=(const MediaService&) = delete;

  // Sources and players join while active-and-enabled (from their OnEnable / OnDisable).
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Add(VideoPlayer* player);
  void Remove(VideoPlayer* player);
  int sourceCount() const;
  int playerCount() const;

  // The game time of this frame (the frame's time, also inside fixed steps) and the frame number.
  double gameTime() const;
  std::int64_t frame() const;

  // AudioListener::pause: holds every source of this world (positions freeze, isPlaying stays as it was).
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume) { listenerVolume_ = volume; }

 private:
  void RunFrame();

  World& world_;
  World::HookId hook_;
  std::vector<AudioSource*> sources_;
  std::vector<VideoPlayer*> players_;
  bool walking_ = false;      // inside RunFrame: removals leave a null slot
  bool needsCompact_ = false;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1.0f;
};

}  // namespace engine
