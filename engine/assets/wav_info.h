#pragma once
// The header of a WAV file (RIFF/WAVE with PCM or float samples): enough to know a sound's length without
// decoding it.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
  int channels = 1;
  int frequency = 44100;
  int bitsPerSample = 16;
  std::uint64_t dataBytes = 0;
  // Sample frames over frequency.
  double seconds() const;
};

// The file's header, or nothing when it is missing, unreadable or not a WAV file this reader understands (channels
// 1..8, frequency > 0, 8/16/24/32 bits, a data chunk).
std::optional<WavInfo> ReadWavInfo(const std::string& file);

}  // namespace engine
