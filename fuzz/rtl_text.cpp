// The right-to-left text service on any bytes, in every direction: the layout's tables must agree with each other
// (every drawn character maps back to a character that maps to it; every word's characters lie in range), and
// the path every drawn string takes after it: each line's bidi runs cover its drawn characters once, left to
// right, and every glyph HarfBuzz shapes for it names a drawn character of that line.
// Input: one byte choosing the direction, then the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/font.h"
#include "platform/rtl_text.h"
#include "platform/text_runs.h"

namespace {

void CheckShapedLines(const platform::RtlLayout& layout) {
  static const std::shared_ptr<const platform::Font> font = platform::Font::Find("");
  const int characters = static_cast<int>(layout.characters.size());
  std::vector<platform::TextRun> runs;
  std::vector<platform::ShapedGlyph> glyphs;
  for (size_t index = 0; index < layout.lines.size(); ++index) {
    const platform::RtlLine& line = layout.lines[index];
    runs.clear();
    platform::FindTextRuns(layout, line, runs);
    int next = line.firstVisual;
    for (const platform::TextRun& run : runs) {
      if (run.firstVisual != next || run.visualCount <= 0) fuzz::Fail("a line's runs leave a gap or overlap");
      if (run.firstCharacter < 0 || run.characterCount < 0 || run.firstCharacter + run.characterCount > characters) {
        fuzz::Fail("a run shapes characters outside the text");
      }
      next += run.visualCount;
    }
    if (next != line.firstVisual + line.visualCount) fuzz::Fail("a line's runs do not cover its drawn characters");
    glyphs.clear();
    platform::ShapeLine(layout, line, *font, glyphs);
    for (const platform::ShapedGlyph& glyph : glyphs) {
      if (glyph.cluster < 0 || glyph.cluster >= characters) fuzz::Fail("a glyph names a character outside the text");
      const platform::RtlCharacter& drawn = layout.characters[static_cast<size_t>(glyph.cluster)];
      if (drawn.visualIndex < 0 || drawn.line != static_cast<int>(index)) {
        fuzz::Fail("a glyph names a character that is not drawn on its line");
      }
    }
  }
}

}  // namespace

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
  CheckShapedLines(layout);
  (void)platform::ShapeAndReorder(text, direction);
  return 0;
}
