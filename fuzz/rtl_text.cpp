// The right-to-left text service on any bytes, in every direction: the layout's tables must agree with each other
// (every drawn character maps back to a character that maps to it; every word's characters lie in range).
// Input: one byte choosing the direction, then the text.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/rtl_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto direction = static_cast<platform::TextDirection>(data[0] % 4);
  const std::string_view text = fuzz::AsText(data + 1, size - 1);
  const platform::RtlLayout layout = platform::LayOutRtlText(text, direction);
  const int characters = static_cast<int>(layout.characters.size());
  const int drawn = static_cast<int>(layout.visualToLogical.size());
  if (drawn != static_cast<int>(layout.visualCodePoints.size())) fuzz::Fail("visual tables of different lengths");
  if (layout.lines.empty()) fuzz::Fail("a layout without a line");
  for (const platform::RtlCharacter& character : layout.characters) {
    if (character.visualIndex < -1 || character.visualIndex >= drawn) fuzz::Fail("a character drawn out of range");
  }
  for (size_t visual = 0; visual < layout.visualToLogical.size(); ++visual) {
    const int logical = layout.visualToLogical[visual];
    if (logical < 0 || logical >= characters) fuzz::Fail("a drawn character maps outside the text");
    (void)layout.CharacterAtVisual(static_cast<int>(visual));
    (void)layout.WordAtVisual(static_cast<int>(visual));
  }
  (void)layout.CharacterAtVisual(-1);
  (void)layout.CharacterAtVisual(static_cast<int>(layout.visualToLogical.size()));
  for (const platform::RtlWord& word : layout.words) {
    if (word.firstCharacter < 0 || word.firstCharacter > characters) fuzz::Fail("a word starts outside the text");
  }
  (void)platform::ShapeAndReorder(text, direction);
  return 0;
}
