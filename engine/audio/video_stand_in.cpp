/*
 * Keeps one process-wide table from url to video length and frame rate, with a fallback for
 * unknown urls. Values are checked on the way in, so lookups need no checks.
 */
#include "engine/audio/video_stand_in.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

struct Table {
  // The transparent comparator lets Find search by string_view without building a string.
  std::map<std::string, VideoStandInInfo, std::less<>> entries;
  VideoStandInInfo fallback;
};

Table& TheTable() {
  static Table table;
  return table;
}

bool Valid(const VideoStandInInfo& info) {
  // A zero length passes, a zero frame rate does not; NaN and infinity fail isfinite.
  return std::isfinite(info.length) && info.length >= 0.0 && std::isfinite(info.frameRate) && info.frameRate > 0.0;
}

}  // namespace

void VideoStandIn::Set(std::string url, VideoStandInInfo info) {
  if (!Valid(info)) {
    Debug::LogError("VideoStandIn.Set: the length must be >= 0 and the frame rate > 0 (" + url + ")");
    return;
  }
  TheTable().entries.insert_or_assign(std::move(url), info);
}

void VideoStandIn::SetDefault(VideoStandInInfo info) {
  if (!Valid(info)) {
    Debug::LogError("VideoStandIn.SetDefault: the length must be >= 0 and the frame rate > 0");
    return;
  }
  TheTable().fallback = info;
}

// Assigning a fresh table also resets the fallback.
void VideoStandIn::Clear() { TheTable() = Table{}; }

VideoStandInInfo VideoStandIn::Find(std::string_view url) {
  const Table& table = TheTable();
  auto it = table.entries.find(url);
  return it == table.entries.end() ? table.fallback : it->second;
}

}  // namespace engine
