#pragma once
// The stand-in for video files: there is no decoder, so a VideoPlayer learns a video's length and frame rate
// from this process-wide table when it prepares. A URL not in the table gets the default (60 s at 30 frames
// per second). Tests and tools set the lengths they need; Clear() forgets every entry and restores the default.
// Main thread only.

#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct VideoStandInInfo {
  double length = 60.0;     // seconds, >= 0
  double frameRate = 30.0;  // frames per second, > 0
};

class VideoStandIn {
 public:
  // Refuses (logged) a length that is negative or not finite, or a frame rate that is not finite and > 0.
  static void Set(std::string url, VideoStandInInfo info);
  static void SetLength(std::string url, double seconds) { Set(std::move(url), VideoStandInInfo{seconds, 30.0}); }
  static void SetDefault(VideoStandInInfo info);
  static void Clear();
  // The entry of that URL, or the default.
  static VideoStandInInfo Find(std::string_view url);
};

}  // namespace engine
