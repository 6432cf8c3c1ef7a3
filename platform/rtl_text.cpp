/*
 * Turns UTF-8 text into code points in the order they are drawn, left to right, with Arabic
 * letters in their joined forms. The text is decoded into one record per code point; then each
 * line between newlines is shaped and reordered by FriBidi, and the resulting order fills in the
 * visual indexes. kAsGiven skips FriBidi and keeps the reading order. Words are gathered last,
 * because they read the line numbers and visual indexes set before. Logical and visual indexes
 * count through the whole text, not from the start of a line.
 */
#include "platform/rtl_text.h"

#include <fribidi.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Mirroring swaps paired signs such as brackets in right-to-left runs, the NSM flag keeps
// combining marks after their base letter once a run is reversed, and the Arabic flags turn on
// joined letter forms and lam-alef ligatures.
constexpr FriBidiFlags kFlags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_REORDER_NSM | FRIBIDI_FLAGS_ARABIC;

// Reads `utf8` into code points with their byte offsets; ill-formed sequences become U+FFFD.
// Returns whether anything had to be replaced.
bool Decode(std::string_view utf8, std::vector<RtlCharacter>& characters) {
  bool repaired = false;
  // The cut is made by bytes and may split a character; what is left of it then decodes as
  // ill-formed and ends up as U+FFFD.
  if (utf8.size() > kMaxRtlTextBytes) {
    utf8 = utf8.substr(0, kMaxRtlTextBytes);
    repaired = true;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  std::int32_t offset = 0;
  while (offset < length) {
    RtlCharacter character;
    character.logicalIndex = static_cast<int>(characters.size());
    character.byteOffset = static_cast<std::size_t>(offset);
    UChar32 codePoint = 0;
    U8_NEXT(bytes, offset, length, codePoint);
    if (codePoint < 0) {
      codePoint = static_cast<UChar32>(kReplacement);
      repaired = true;
    }
    character.codePoint = static_cast<char32_t>(codePoint);
    // Stands as the drawn form for newlines and for lines that are not shaped.
    character.shaped = character.codePoint;
    characters.push_back(character);
  }
  return repaired;
}

// Characters that take part in shaping and ordering but have no glyph of their own.
bool IsDrawn(char32_t c) {
  const auto codePoint = static_cast<UChar32>(c);
  // Tab is a control character too, so it has to be let through before the next test drops it.
  if (c == U'\t') return true;
  if (u_charType(codePoint) == U_CONTROL_CHAR) return false;
  // This drops, for example, the zero-width non-joiner, whose effect on joining has been applied
  // by then.
  return !u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

void AppendUtf8(std::string& out, char32_t c) {
  char buffer[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(c));
  out.append(buffer, static_cast<std::size_t>(length));
}

// The drawn characters of characters[first, first + count), unshaped, in reading order.
void AppendDrawnInReadingOrder(const std::vector<RtlCharacter>& characters, int first, int count,
                               std::vector<int>& order) {
  for (int i = 0; i < count; ++i) {
    if (IsDrawn(characters[static_cast<std::size_t>(first + i)].codePoint)) order.push_back(first + i);
  }
}

FriBidiParType BaseOf(TextDirection direction) {
  switch (direction) {
    case TextDirection::kLeftToRight: return FRIBIDI_PAR_LTR;
    // A weak right-to-left base: the first strong character decides, and a line without one is
    // right-to-left.
    case TextDirection::kAuto: return FRIBIDI_PAR_WRTL;
    case TextDirection::kAsGiven: return FRIBIDI_PAR_LTR;
    case TextDirection::kRightToLeft: break;
  }
  return FRIBIDI_PAR_RTL;
}

// Shapes and reorders one line: characters[first, first + count). Fills `shaped` and `ligature` of those
// records, returns the visual order as logical indexes (the lam of a ligature and undrawn characters left out),
// and the resolved direction.
std::vector<int> ShapeLine(std::vector<RtlCharacter>& characters, int first, int count, TextDirection direction,
                           bool& rightToLeft) {
  FriBidiParType base = BaseOf(direction);
  std::vector<int> order;
  if (count == 0) {
    rightToLeft = base != FRIBIDI_PAR_LTR;
    return order;
  }
  if (direction == TextDirection::kAsGiven) {
    rightToLeft = false;
    AppendDrawnInReadingOrder(characters, first, count, order);
    return order;
  }
  const auto length = static_cast<FriBidiStrIndex>(count);
  std::vector<FriBidiChar> text(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    text[static_cast<std::size_t>(i)] = characters[static_cast<std::size_t>(first + i)].codePoint;
  }

  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());
  std::vector<FriBidiStrIndex> map(text.size());
  // The order of these calls matters: types and brackets give the levels, levels and joining types
  // give the joining properties, and shaping needs both.
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
    // Out of memory inside fribidi: show the line unshaped, in logical order.
    rightToLeft = false;
    AppendDrawnInReadingOrder(characters, first, count, order);
    return order;
  }
  // `base` was resolved by the call above, so a kAuto line that starts with Latin letters is
  // left-to-right from here on.
  rightToLeft = base == FRIBIDI_PAR_RTL;
  fribidi_get_joining_types(text.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  fribidi_shape(kFlags, levels.data(), length, joining.data(), text.data());

  // A lam-alef ligature leaves a filler where the lam was and the ligature where the alef was.
  std::vector<bool> lamOfLigature(text.size(), false);
  // `shaped` has to be copied now, while `text` is still in reading order; fribidi_reorder_line
  // permutes it in place.
  for (int i = 0; i < count; ++i) {
    RtlCharacter& character = characters[static_cast<std::size_t>(first + i)];
    character.shaped = text[static_cast<std::size_t>(i)];
    // The flag sits on the lam. With the lam at 1 and the alef at 2, text[1] is the filler and
    // text[2] the ligature, so both records end up with text[2] as `shaped`.
    if ((joining[static_cast<std::size_t>(i)] & FRIBIDI_MASK_LIGATURED) != 0 && i + 1 < count) {
      lamOfLigature[static_cast<std::size_t>(i)] = true;
      RtlCharacter& alef = characters[static_cast<std::size_t>(first + i + 1)];
      character.shaped = text[static_cast<std::size_t>(i + 1)];
      character.ligature = true;
      alef.ligature = true;
    }
  }

  // Starting from the identity, the reordering permutes `map` along with the text, so map[v]
  // becomes the line-local reading position of visual character v.
  for (int i = 0; i < count; ++i) map[static_cast<std::size_t>(i)] = i;
  if (fribidi_reorder_line(kFlags, types.data(), length, 0, base, levels.data(), text.data(), map.data()) == 0) {
    for (int i = 0; i < count; ++i) map[static_cast<std::size_t>(i)] = i;
  }
  // The levels as the reordering left them (trailing white space back at the line's own level).
  for (int i = 0; i < count; ++i)
    characters[static_cast<std::size_t>(first + i)].level = levels[static_cast<std::size_t>(i)];
  for (int v = 0; v < count; ++v) {
    const int local = map[static_cast<std::size_t>(v)];
    // Skipping the lam keeps a ligature from being drawn twice; its record gets its visual index
    // in LayOutRtlText.
    if (local < 0 || local >= count || lamOfLigature[static_cast<std::size_t>(local)]) continue;
    if (!IsDrawn(characters[static_cast<std::size_t>(first + local)].codePoint)) continue;
    order.push_back(first + local);
  }
  return order;
}

// Splits the text, in reading order, at white space. A newline is white space, so a word stays
// within one line; a zero-width non-joiner is not, so a Persian compound written with one stays a
// single word.
void CollectWords(RtlLayout& layout) {
  auto& characters = layout.characters;
  const int total = static_cast<int>(characters.size());
  int i = 0;
  while (i < total) {
    if (u_isUWhiteSpace(static_cast<UChar32>(characters[static_cast<std::size_t>(i)].codePoint))) {
      ++i;
      continue;
    }
    RtlWord word;
    word.firstCharacter = i;
    word.line = characters[static_cast<std::size_t>(i)].line;
    const int index = static_cast<int>(layout.words.size());
    for (; i < total && !u_isUWhiteSpace(static_cast<UChar32>(characters[static_cast<std::size_t>(i)].codePoint));
         ++i) {
      RtlCharacter& character = characters[static_cast<std::size_t>(i)];
      character.word = index;
      AppendUtf8(word.text, character.codePoint);
      if (character.visualIndex < 0) continue;
      // The second half of a ligature shares the first half's visual character: add it once.
      const bool secondOfLigature = character.ligature && i > word.firstCharacter &&
                                    characters[static_cast<std::size_t>(i - 1)].ligature &&
                                    characters[static_cast<std::size_t>(i - 1)].visualIndex == character.visualIndex;
      if (!secondOfLigature) AppendUtf8(word.shapedText, character.shaped);
      // In right-to-left text the first character read has the highest visual index, so the range
      // needs a minimum and a maximum, not the first and last character seen.
      word.firstVisual =
          word.firstVisual < 0 ? character.visualIndex : std::min(word.firstVisual, character.visualIndex);
      word.lastVisual = std::max(word.lastVisual, character.visualIndex);
    }
    word.lastCharacter = i - 1;
    layout.words.push_back(std::move(word));
  }
}

}  // namespace

int RtlLayout::CharacterAtVisual(int visualIndex) const {
  if (visualIndex < 0 || static_cast<std::size_t>(visualIndex) >= visualToLogical.size()) return -1;
  // For a ligature this is the lam, the first of its two characters.
  return visualToLogical[static_cast<std::size_t>(visualIndex)];
}

int RtlLayout::WordAtVisual(int visualIndex) const {
  const int logical = CharacterAtVisual(visualIndex);
  return logical < 0 ? -1 : characters[static_cast<std::size_t>(logical)].word;
}

RtlLayout LayOutRtlText(std::string_view utf8, TextDirection direction) {
  RtlLayout layout;
  layout.direction = direction;
  layout.inputRepaired = Decode(utf8, layout.characters);
  auto& characters = layout.characters;
  const int total = static_cast<int>(characters.size());

  int lineStart = 0;
  // The exit is at the last line, not in the condition, so empty text still gives one empty line
  // and a trailing newline adds an empty line after it.
  while (true) {
    int lineEnd = lineStart;
    while (lineEnd < total && characters[static_cast<std::size_t>(lineEnd)].codePoint != U'\n') ++lineEnd;
    const int lineNumber = static_cast<int>(layout.lines.size());

    RtlLine line;
    line.firstCharacter = lineStart;
    line.characterCount = lineEnd - lineStart;
    line.firstVisual = static_cast<int>(layout.visualCodePoints.size());
    const std::vector<int> order = ShapeLine(characters, lineStart, line.characterCount, direction, line.rightToLeft);
    for (int logical : order) {
      RtlCharacter& character = characters[static_cast<std::size_t>(logical)];
      character.visualIndex = static_cast<int>(layout.visualCodePoints.size());
      // The drawn half of a ligature is the alef; the visual character is found as its lam, first in reading order.
      const bool alefOfLigature = character.ligature && logical > lineStart &&
                                  characters[static_cast<std::size_t>(logical - 1)].ligature &&
                                  characters[static_cast<std::size_t>(logical - 1)].visualIndex < 0;
      // For the word seen, lam, alef, meem (0 to 3) set right to left, `order` is 3, 2, 0. The
      // ligature gets visual index 1 through the alef, the lam is given 1 as well, and
      // `visualToLogical` becomes 3, 1, 0.
      if (alefOfLigature) characters[static_cast<std::size_t>(logical - 1)].visualIndex = character.visualIndex;
      layout.visualCodePoints.push_back(character.shaped);
      layout.visualToLogical.push_back(alefOfLigature ? logical - 1 : logical);
    }
    line.visualCount = static_cast<int>(layout.visualCodePoints.size()) - line.firstVisual;
    for (int i = lineStart; i < lineEnd; ++i) characters[static_cast<std::size_t>(i)].line = lineNumber;
    layout.lines.push_back(line);

    if (lineEnd == total) break;
    RtlCharacter& newline = characters[static_cast<std::size_t>(lineEnd)];
    newline.line = lineNumber;
    // The newline takes a visual slot of its own but is not in the line's `visualCount`, which was
    // taken before. FriBidi never sees it, so the lines keep their order.
    newline.visualIndex = static_cast<int>(layout.visualCodePoints.size());
    layout.visualCodePoints.push_back(U'\n');
    layout.visualToLogical.push_back(lineEnd);
    lineStart = lineEnd + 1;
  }

  for (char32_t c : layout.visualCodePoints) AppendUtf8(layout.visual, c);
  CollectWords(layout);
  return layout;
}

std::string ShapeAndReorder(std::string_view utf8, TextDirection direction) {
  return LayOutRtlText(utf8, direction).visual;
}

}  // namespace platform
