#pragma once
// ScreenMotion: whether an object moves on the screen now, for the known faults
// of the drawn screen (a kept fault is excused only while what it names moves:
// a camera slide, a board sliding in, a card turning; the same fault on a still
// screen is a fault). The runner hands it the world every kWatchSampleSeconds
// of driver time (the watch's pace) while a script may check the screen; each
// time it notes where every active object shows (its pose, below) and keeps the
// note before it.
//
// Pose: for a UI element (a RectTransform under a canvas) the screen box of its
// rect's corners, through its canvas's camera; for any other object the screen
// points, through the main camera, of its transform's origin and of the ends of
// its local x and y axes (so a move, a turn, a scale, a camera's slide or zoom
// all change it). An object moves when its pose now differs by more than
// kMotionPixels from its pose in the newest note at least half a sample old (so
// a check right after a note compares with the one before it), or when no such
// note holds it (it came in since). With no note old enough, nothing moves.
// Main thread, between frames.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::driver {

inline constexpr float kMotionPixels = 0.25f;

class ScreenMotion {
 public:
  // Notes the pose of every active object of `world` at frame `frame` (later
  // than the last note's).
  void Note(World &world, std::int64_t frame);
  // Whether `object` moves at frame `frame` (at or after the last note's),
  // sampled every `sampleFrames` frames.
  bool Moves(const GameObject &object, std::int64_t frame, std::int64_t sampleFrames) const;
  // Forgets every note (a new run).
  void Clear();
  // The frame of the last note, or -1.
  std::int64_t lastFrame() const { return notes_[newest_].frame; }

  using Pose = std::array<float, 6>;
  // The pose of `object` now (nothing when it shows nowhere: no main camera for
  // a world object).
  static bool PoseOf(const GameObject &object, Pose &pose);

 private:
  struct Snapshot {
    std::int64_t frame = -1;
    std::vector<std::pair<int, Pose>> poses;  // by instance id, ascending
  };
  std::array<Snapshot, 2> notes_;
  int newest_ = 0;
};

}  // namespace engine::driver
