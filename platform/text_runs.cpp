/*
 * Shapes one laid-out line in two steps. FindTextRuns walks the line's visual positions and turns
 * each stretch of equal level into a logical range, and ShapeLine gives each range to the font and
 * then rewrites the new glyphs' clusters in place. Indices change base on the way: layout-wide in
 * the runs, line-relative for the font, layout-wide again in the result.
 */
#include "platform/text_runs.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform {
namespace {

bool Drawn(const RtlLayout& layout, int character) {
  return layout.characters[static_cast<std::size_t>(character)].visualIndex >= 0;
}

}  // namespace

void FindTextRuns(const RtlLayout& layout, const RtlLine& line, std::vector<TextRun>& runs) {
  const int lineEnd = line.firstCharacter + line.characterCount;
  const bool asGiven = layout.direction == TextDirection::kAsGiven;
  int v = line.firstVisual;
  const int visualEnd = line.firstVisual + line.visualCount;
  while (v < visualEnd) {
    // The run takes its level from its first character, so the inner loop consumes at least one
    // position and the outer loop cannot stall.
    const int level = layout.characters[static_cast<std::size_t>(layout.visualToLogical[static_cast<std::size_t>(v)])].level;
    TextRun run;
    run.firstVisual = v;
    // An empty range, replaced by the first character's index. Both ends are tracked because
    // logical indices fall as v rises in a right-to-left run.
    int lowest = lineEnd;
    int highest = line.firstCharacter - 1;
    for (; v < visualEnd; ++v) {
      const RtlCharacter& c = layout.characters[static_cast<std::size_t>(layout.visualToLogical[static_cast<std::size_t>(v)])];
      if (!asGiven && c.level != level) break;
      lowest = std::min(lowest, c.logicalIndex);
      // The second letter of a ligature shares its lam's visual index.
      const int last = c.ligature && c.logicalIndex + 1 < lineEnd &&
                               layout.characters[static_cast<std::size_t>(c.logicalIndex + 1)].visualIndex == v
                           ? c.logicalIndex + 1
                           : c.logicalIndex;
      highest = std::max(highest, last);
    }
    run.visualCount = v - run.firstVisual;
    // Undrawn characters at the run's ends (a ZWJ after its letter) are shaped with it.
    while (lowest > line.firstCharacter && !Drawn(layout, lowest - 1)) --lowest;
    while (highest + 1 < lineEnd && !Drawn(layout, highest + 1)) ++highest;
    run.firstCharacter = lowest;
    run.characterCount = highest - lowest + 1;
    run.rightToLeft = !asGiven && level % 2 == 1;
    runs.push_back(run);
  }
}

void ShapeLine(const RtlLayout& layout, const RtlLine& line, const Font& font, std::vector<ShapedGlyph>& out) {
  thread_local std::vector<TextRun> runs;
  thread_local std::u32string text;
  runs.clear();
  FindTextRuns(layout, line, runs);
  text.clear();
  for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i)
    text.push_back(layout.characters[static_cast<std::size_t>(i)].codePoint);
  const bool joined = layout.direction != TextDirection::kAsGiven;
  thread_local std::vector<std::uint8_t> clusterStart;
  for (const TextRun& run : runs) {
    // Glyphs before this index belong to earlier runs or to the caller and stay untouched.
    const std::size_t first = out.size();
    font.ShapeRun(text, run.firstCharacter - line.firstCharacter, run.characterCount, run.rightToLeft, joined, out);
    // Clusters become logical indices. A cluster that starts on an undrawn character (a ZWJ, a control character)
    // belongs to the first drawn character inside it; with none its glyphs (an invisible space, a box) go.
    clusterStart.assign(static_cast<std::size_t>(line.characterCount) + 1, 0);
    for (std::size_t g = first; g < out.size(); ++g) clusterStart[static_cast<std::size_t>(out[g].cluster)] = 1;
    const int runEnd = run.firstCharacter + run.characterCount;
    std::size_t kept = first;
    for (std::size_t g = first; g < out.size(); ++g) {
      ShapedGlyph glyph = out[g];
      int character = glyph.cluster + line.firstCharacter;
      // With a line starting at 10, cluster 2 is character 12; if 12 is undrawn and 13 starts no
      // cluster, the glyph moves on to 13.
      while (!Drawn(layout, character) && character + 1 < runEnd &&
             clusterStart[static_cast<std::size_t>(character + 1 - line.firstCharacter)] == 0)
        ++character;
      if (!Drawn(layout, character)) continue;
      glyph.cluster = character;
      // kept never passes g, so compacting in place overwrites no glyph still to be read.
      out[kept++] = glyph;
    }
    out.resize(kept);
  }
}

}  // namespace platform
