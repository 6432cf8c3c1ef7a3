/*
 * Walks the chunks of a WAV file up to the sample data and keeps the format and the data size,
 * from which the playing time is worked out. Any failed read or unsupported format ends the walk
 * with no result, so callers never get a half-filled header.
 */
#include "engine/assets/wav_info.h"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t Little32(const unsigned char* b) {
  // Put together byte by byte, so the result does not depend on the machine's byte order.
  return b[0] | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}
std::uint16_t Little16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

}  // namespace

double WavInfo::seconds() const {
  // Needs at least one channel and 8 bits, or the division below is by zero. Stereo at 16 bits has
  // 4 bytes a frame: 176400 bytes are 44100 frames, 1 second at 44100 Hz. An incomplete last frame
  // is dropped by the integer division.
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(channels) * (bitsPerSample / 8);
  return static_cast<double>(dataBytes / frameBytes) / frequency;
}

std::optional<WavInfo> ReadWavInfo(const std::string& file) {
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavInfo info;
  bool format = false;
  // Chunks: "fmt " before "data"; others (LIST, fact) are passed over.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
    const std::uint32_t size = Little32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      // The size check also keeps size - 16 below from wrapping round.
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      const std::uint16_t tag = Little16(fmt);
      info.channels = Little16(fmt + 2);
      info.frequency = static_cast<int>(Little32(fmt + 4));
      info.bitsPerSample = Little16(fmt + 14);
      const bool known = tag == 1 || tag == 3 || tag == 0xFFFE;
      if (!known || info.channels < 1 || info.channels > 8 || info.frequency <= 0 ||
          (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
           info.bitsPerSample != 32)) {
        return std::nullopt;
      }
      format = true;
      // Skips the rest of the chunk and the pad byte that follows an odd size: a size of 17 skips
      // 1 + 1 bytes.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!format) return std::nullopt;
      info.dataBytes = size;
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace engine
