#pragma once
// What a voice text of content/art/voices.json writes once its pointing is set aside: the short-vowel marks,
// shadda and sukun (U+064B..U+065F, U+0670) that a voice text may add so espeak-ng reads it as a Persian speaker
// says it («نُه», «مِهرَبان»), and where the voice writes a joining «و» as Persian speech says it.

#include <string>
#include <string_view>

namespace test_support {

inline std::string Unpointed(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (lead == 0xD9 && ((next >= 0x8B && next <= 0x9F) || next == 0xB0)) {
      ++i;
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// The letters a voice writes for a text shown on screen: a «و» between two words that speech joins to the word
// before as "-o" is written in the voice as a damma on that word («شب شد و شیر» is said «شب شدُ شیر»), so the
// screen's " و " is a blank in the voice's letters.
inline std::string JoinsSaid(std::string_view text) {
  const std::string_view join = " و ";
  std::string said;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, join.size()) == join) {
      said += ' ';
      i += join.size();
    } else {
      said += text[i++];
    }
  }
  return said;
}

}  // namespace test_support
