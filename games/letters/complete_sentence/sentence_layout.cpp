/*
 * Matches a screen ratio against the known ones to choose the sentence game's scales and starting
 * place.
 */
#include "games/letters/complete_sentence/sentence_layout.h"

#include <cstddef>

namespace sentence {

namespace {

constexpr float kMainWordShare = 0.2056f;

SentenceLayout Row(std::optional<int> entry, float sentenceScale, float mainWordScale) {
  return {entry, sentenceScale, mainWordScale};
}

}  // namespace

// The comparisons are exact, so the ratio must be the full quotient: 1920.0f / 1080.0f matches the
// first row, but a rounded 1.78f falls to the last.
SentenceLayout LayoutFor(float ratio) {
  if (ratio == 16.0f / 9.0f) return Row(0, 1.1f, 0.22616f);
  if (ratio == 3.0f / 2.0f) return Row(1, 1.0f, kMainWordShare);
  if (ratio == 2.0f) return Row(2, 1.2f, 0.24672f);
  if (ratio == 19.5f / 9.0f) return Row(3, 1.2f, 0.24672f);
  if (ratio == 16.0f / 10.0f) return Row(4, 1.0f, kMainWordShare);
  if (ratio == 4.0f / 3.0f) return Row(5, 0.9f, 0.18504f);
  return Row(std::nullopt, 1.1f, 0.22616f);
}

engine::Vector3 SentencePosition(float ratio, const std::vector<engine::Vector3>& positions) {
  const SentenceLayout layout = LayoutFor(ratio);
  // Testing the optional first keeps it from being dereferenced when empty. Entry 5 with only five
  // positions also takes the fallback.
  if (!layout.positionEntry || static_cast<std::size_t>(*layout.positionEntry) >= positions.size()) {
    return {-20.0f, 0.0f, 0.0f};
  }
  return positions[static_cast<std::size_t>(*layout.positionEntry)];
}

}  // namespace sentence
