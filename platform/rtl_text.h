#pragma once
// Right-to-left text for display, on fribidi: bidi levels and reordering, and each letter's joining form as a
// presentation form (joining, the lam-alef ligatures). The visual string is the display form of the text (what a
// renderer that only draws code points left to right would show); the app's own renderer shapes the glyphs from
// the logical text run by run (platform/text_runs.h). Besides the visual string it keeps a record of where every
// logical character and every word went, for hit tests ("which letter was tapped") and colouring ("colour
// letter i").
//
// Terms. Logical text: the UTF-8 text in reading order, as stored. Character: one code point of it; its index
// is its position among the code points (not bytes). Visual string: what is drawn, left to right, as code points.
// Lines: the text is cut at '\n'; each line is shaped and reordered alone, and the visual string is the visual
// lines joined by '\n' (so a logical '\n' maps to the visual '\n' that ends its line).
//
// Rules:
// - Invalid UTF-8 never fails: each ill-formed sequence becomes one U+FFFD character (ICU's U8_NEXT rules).
//   Texts longer than kMaxRtlTextBytes are cut there.
// - Characters that have no glyph of their own are shaped and ordered but not drawn (visualIndex -1): zero-width
//   non-joiner (U+200C, which breaks the joining of its neighbours), zero-width joiner, the bidi marks and
//   embeddings, other default-ignorable code points, control characters other than tab, and '\r'.
// - A lam-alef ligature draws two logical characters (lam, then the alef) as one visual character: both
//   records carry the ligature's code point and the same visualIndex, with `ligature` set.
// - Brackets in right-to-left runs are mirrored, so '(' can be drawn as ')'.
// - Words are the runs of characters between white space (Unicode White_Space: space, tab, no-break space,
//   '\n', ...). Punctuation belongs to the word it touches; a ZWNJ stays inside its word.
//
// Pure functions: safe from any thread, no state.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kMaxRtlTextBytes = std::size_t{1} << 20;

// The base direction of each line. Persian UI text is right-to-left even when a line starts with digits or a
// Latin word, so that is the default; kAuto takes each line's direction from its first strong letter and falls
// back to right-to-left for lines with none (digits only, empty). kAsGiven neither shapes nor reorders: every
// drawn character is shown as itself, in reading order, left to right (text that is already in display form).
enum class TextDirection { kRightToLeft, kLeftToRight, kAuto, kAsGiven };

struct RtlCharacter {
  int logicalIndex = 0;         // position among the code points of the logical text
  std::size_t byteOffset = 0;   // where its UTF-8 sequence starts in the input
  char32_t codePoint = 0;       // as read (U+FFFD for an ill-formed sequence)
  char32_t shaped = 0;          // its form: presentation form, mirrored bracket, ligature, or itself (the glyphs
                                // are shaped from the logical text by platform/text_runs.h)
  int visualIndex = -1;         // its code point in the visual string; -1 when it is not drawn
  int line = 0;                 // 0-based line number
  int word = -1;                // index into RtlLayout::words; -1 for white space
  int level = 0;                // its bidi embedding level: odd is right to left (0 for kAsGiven)
  bool ligature = false;        // shares its visual character with the neighbour of its lam-alef pair
};

struct RtlWord {
  int firstCharacter = 0;  // logical index of its first character (in reading order)
  int lastCharacter = 0;   // logical index of its last character, inclusive
  int line = 0;
  // Smallest and largest visual index of its drawn characters (-1, -1 when none is drawn). In a word that mixes
  // directions other characters can fall between them; use the character records for exact hit tests.
  int firstVisual = -1;
  int lastVisual = -1;
  std::string text;        // the logical UTF-8 of the word, as read (U+FFFD for ill-formed input)
  std::string shapedText;  // the drawn forms in reading order: starts with the shaped first letter
};

struct RtlLine {
  int firstCharacter = 0;  // logical index of its first character
  int characterCount = 0;  // without the '\n' that ends it
  int firstVisual = 0;     // visual index of its first drawn character (where it would start when empty)
  int visualCount = 0;     // drawn characters, without the '\n'
  bool rightToLeft = true; // its resolved base direction
};

struct RtlLayout {
  std::string visual;                   // UTF-8, lines joined by '\n'
  std::u32string visualCodePoints;      // the same, one element per visual index
  std::vector<RtlCharacter> characters; // in logical order, one per code point of the input
  std::vector<int> visualToLogical;     // per visual index: the character drawn there (a ligature: its lam)
  std::vector<RtlWord> words;           // in logical order
  std::vector<RtlLine> lines;           // at least one, also for an empty text
  bool inputRepaired = false;  // some ill-formed UTF-8 became U+FFFD, or the text was cut at kMaxRtlTextBytes
  TextDirection direction = TextDirection::kRightToLeft;  // as asked for

  // The logical index of the character drawn at `visualIndex`, or -1 when out of range.
  int CharacterAtVisual(int visualIndex) const;
  // The word drawn at `visualIndex`, or -1 for white space, '\n' and out of range.
  int WordAtVisual(int visualIndex) const;
};

// Shapes and reorders `utf8` and records where everything went.
RtlLayout LayOutRtlText(std::string_view utf8, TextDirection direction = TextDirection::kRightToLeft);

// Only the visual string of LayOutRtlText.
std::string ShapeAndReorder(std::string_view utf8, TextDirection direction = TextDirection::kRightToLeft);

}  // namespace platform
