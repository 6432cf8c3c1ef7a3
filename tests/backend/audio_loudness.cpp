// audio_loudness FILE MIN_SECONDS: reads what SDL's "disk" audio driver wrote for a window run (the app opens its
// device at 44100 Hz, 16-bit, stereo: raw interleaved samples) and prints its length, its peak (0 .. 32767) and
// how long it sounds (from the first to the last frame louder than 1 % of full scale). Exits 0 when it sounds for
// at least MIN_SECONDS, 1 when it is silent or shorter, 2 when the file cannot be read or the arguments are bad.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: audio_loudness FILE MIN_SECONDS\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "audio_loudness: cannot read %s\n", argv[1]);
    return 2;
  }
  const double minSeconds = std::atof(argv[2]);
  constexpr int kFrequency = 44100, kChannels = 2, kLoud = 32767 / 100;
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  long first = -1, last = -1;
  int peak = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int level = samples[i] < 0 ? -static_cast<int>(samples[i]) : samples[i];
    if (level > peak) peak = level;
    if (level > kLoud) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  }
  const double seconds = static_cast<double>(samples.size()) / (kFrequency * kChannels);
  const double sounding = first < 0 ? 0.0 : static_cast<double>(last - first) / (kFrequency * kChannels);
  std::printf("%s: %.2f s written, peak %d, sounding %.2f s (from %.2f s)\n", argv[1], seconds, peak, sounding,
              first < 0 ? 0.0 : static_cast<double>(first) / (kFrequency * kChannels));
  return sounding >= minSeconds ? 0 : 1;
}
