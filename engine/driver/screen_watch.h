#pragma once
// ScreenWatch: the drawn screen's faults over a run, not in one frame (`watch-screen on`, `--watch-screen`). The
// runner samples the frames it steps every kWatchSampleSeconds of driver time (rounded to whole frames) and hands
// each sample's faults here (the rules of check-screen and the bare background, engine/driver/screen_checks.h).
//
// A fault is told apart from others by its object's path and its rule; its text is the one it had when it was
// first seen. It begins at the first sample that sees it and ends at the first that no longer does (or when the
// watch closes). It fails the run when the samples that saw it, one after another, span kWatchFaultSeconds or
// more: so with samples 0.1 s apart a fault that lasts under 0.5 s (a piece flying in, a text fading, a picture
// carried across) always passes and one that lasts 0.6 s or more always fails. (Samples 0.25 s apart could not tell
// the two apart: a fault of 0.3 s and one of 0.7 s may each be seen by two samples running.) Each failing fault is
// kept once, with the times of its first long stay and how many long stays it had.
//
// Each sample also tells whether the fault's object moves (ScreenFault::moving). A failing fault whose object never
// stood still at it, in samples spanning kWatchFaultSeconds or more, is a moving one (its line says so, and only such
// a line can be a known fault: engine/driver/known_faults.h); one that stood so, in any of its stays, is not.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/driver/screen_checks.h"

namespace engine::driver {

inline constexpr double kWatchSampleSeconds = 0.1;
inline constexpr double kWatchFaultSeconds = 0.5;
// The bare background's share is counted on a grid of pixels this far apart (FlatBackgroundFault's step).
inline constexpr int kWatchBareStep = 4;

// The frames between two samples at a frame time of `frameSeconds` (at least 1).
std::int64_t WatchSampleFrames(double frameSeconds);

struct WatchedFault {
  std::string path;
  std::string rule;
  std::string text;     // as first seen
  double began = 0.0;   // driver time of the first sample that saw it
  double ended = 0.0;   // of the first that no longer did, or the watch's close
  bool open = false;    // still there when the watch closed
  int stays = 1;        // how many times it stayed kWatchFaultSeconds or more
  bool moving = false;  // its object moved through every stay (never still at it for kWatchFaultSeconds)
  // "PATH: text (rule, 1.200 s to 2.300 s)" (and " (moving)" after it for a moving one), matched against known
  // faults as check-screen's lines are.
  std::string Line() const;
};

class ScreenWatch {
 public:
  // The faults of the sample taken at driver time `seconds` (later than the last).
  void Sample(double seconds, const std::vector<ScreenFault>& faults);
  // Ends every fault still seen, at `seconds` (the watch turned off, or the run's end).
  void Close(double seconds);
  // The faults that stayed too long, in the order they ended.
  const std::vector<WatchedFault>& failed() const { return failed_; }
  // How many samples were taken.
  std::size_t samples() const { return samples_; }

 private:
  struct Seen {
    std::string text;
    double first = 0.0;
    double last = 0.0;
    std::size_t sample = 0;  // the last sample that saw it
    double stillSince = -1.0;  // the first of the samples running up to the last that saw it still (-1: it moved)
    bool stood = false;        // still at it in samples spanning kWatchFaultSeconds or more
  };
  using Key = std::pair<std::string, std::string>;  // path, rule
  void Finish(const Key& key, const Seen& seen, double end, bool open);

  std::map<Key, Seen> seen_;
  std::vector<WatchedFault> failed_;
  std::size_t samples_ = 0;
};

}  // namespace engine::driver
