#pragma once
// How loud a sound is heard: EBU R128 integrated loudness (libebur128), and a sound set to a loudness with its
// peaks held under a limit.

#include <vector>

namespace assets {

// The integrated loudness of mono samples (full scale is 1) in LUFS: K-weighted, gated over 0.4 s blocks; a clip
// shorter than one block is measured over its whole length. -infinity for silence.
double Loudness(const std::vector<double>& samples, int frequency);

// Scales the samples to `loudness` LUFS. Where a sample would then pass `peak` (of full scale), the gain dips
// smoothly round it (within 10 ms either side: a peak limiter, not a clipper), so that sample is held at `peak`;
// the few short dips leave the clip a little under the loudness. Silence is left as it is.
void SetLoudness(std::vector<double>& samples, int frequency, double loudness, double peak);

}  // namespace assets
