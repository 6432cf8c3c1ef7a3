/*
 * Computes label font sizes and minimum widths from its arguments alone: at aspect 1.5 a 121-part
 * scene gets size 36, a 120-part one 45.
 */
#include "games/letters/word_in_story/story_layout.h"

#include "engine/math/mathf.h"
#include "games/letters/text/story_text.h"

namespace word_in_story {

int FontSizeFor(BoardText kind, float aspect, int partCount) {
  float factor = 35.0f;
  if (kind == BoardText::Scene) factor = partCount >= 121 ? 24.0f : 30.0f;
  return engine::Mathf::RoundToInt(aspect * factor);
}

float MinimumWidthFor(std::string_view part) {
  return letters::Utf16Length(letters::TrimWhiteSpace(part)) <= 2 ? 80.0f : 120.0f;
}

}  // namespace word_in_story
