/*
 * Turns the fault lists of single samples into a list of faults that lasted too long. Sample opens
 * or extends an entry in seen_ for each reported fault, then hands entries the sample did not
 * renew to Finish, which drops short stays and adds long ones to failed_. Close does the same for
 * whatever is still open; failed_ and the sample count outlive it.
 */
#include "engine/driver/screen_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::driver {

std::int64_t WatchSampleFrames(double frameSeconds) {
  // The negated test also catches NaN. At 1/60 s a frame the result is 6; at 0.25 s it rounds to 0
  // and is raised to 1.
  if (!(frameSeconds > 0.0)) return 1;
  return std::max<std::int64_t>(1, std::llround(kWatchSampleSeconds / frameSeconds));
}

std::string WatchedFault::Line() const {
  char times[96];
  std::snprintf(times, sizeof times, open ? "%.3f s to the watch's end at %.3f s" : "%.3f s to %.3f s", began, ended);
  std::string line = path + ": " + text + " (" + rule + ", " + times;
  if (stays > 1) line += ", and " + std::to_string(stays - 1) + " more time" + (stays > 2 ? "s" : "");
  return line + (moving ? ") (moving)" : ")");
}

void ScreenWatch::Sample(double seconds, const std::vector<ScreenFault>& faults) {
  ++samples_;
  for (const ScreenFault& fault : faults) {
    auto [it, added] = seen_.try_emplace(Key{fault.path, fault.rule});
    Seen& seen = it->second;
    if (added) {
      seen.text = fault.text;
      seen.first = seconds;
    }
    seen.last = seconds;
    seen.sample = samples_;
    if (fault.moving) {
      seen.stillSince = -1.0;
    } else {
      if (seen.stillSince < 0.0) seen.stillSince = seconds;
      // The 1e-9 keeps rounding in the times from making a span of exactly 0.5 s fall short.
      if (seconds - seen.stillSince >= kWatchFaultSeconds - 1e-9) seen.stood = true;
    }
  }
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (it->second.sample == samples_) {
      ++it;
      continue;
    }
    Finish(it->first, it->second, seconds, false);
    it = seen_.erase(it);
  }
}

void ScreenWatch::Close(double seconds) {
  for (const auto& [key, seen] : seen_) Finish(key, seen, seconds, true);
  seen_.clear();
}

// The span runs between sightings, not to `end`: seen from 1.0 to 1.4 s and gone at 1.5 s counts
// as 0.4 s and is dropped.
void ScreenWatch::Finish(const Key& key, const Seen& seen, double end, bool open) {
  // A carried piece is followed by the child's eye at every sample: seen once is too long.
  if (seen.last - seen.first < kWatchFaultSeconds - 1e-9 && key.second != kRuleCarried) return;
  auto known = std::find_if(failed_.begin(), failed_.end(),
                            [&key](const WatchedFault& f) { return f.path == key.first && f.rule == key.second; });
  if (known != failed_.end()) {
    ++known->stays;
    known->moving = known->moving && !seen.stood;
    return;
  }
  failed_.push_back({key.first, key.second, seen.text, seen.first, end, open, 1, !seen.stood});
}

}  // namespace engine::driver
