#pragma once
// The screen-ratio table of the complete-a-sentence game: which entry of sentencePos places the sentence and the
// two scales (the sentence's, and the main word's in its corner, 0.2056 times the sentence's).
//
//   ratio (width / height, exact bucket quotient)   entry   sentence   main word
//   16:9                                           0       1.1        0.22616
//   3:2                                            1       1.0        0.2056
//   2:1                                            2       1.2        0.24672
//   19.5:9                                         3       1.2        0.24672
//   16:10                                          4       1.0        0.2056
//   4:3                                            5       0.9        0.18504
//   anything else (20:9 included)                  none    1.1        0.22616   placed at (-20, 0, 0)
//
// SentencePosition(ratio, positions): the entry, or (-20, 0, 0) when the ratio has none or the list is too short.

#include "engine/math/vector3.h"

#include <optional>
#include <vector>

namespace sentence {

struct SentenceLayout {
  std::optional<int> positionEntry;
  float sentenceScale;
  float mainWordScale;
};

SentenceLayout LayoutFor(float ratio);
engine::Vector3 SentencePosition(float ratio, const std::vector<engine::Vector3>& positions);

}  // namespace sentence
