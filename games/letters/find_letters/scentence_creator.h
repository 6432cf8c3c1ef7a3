#pragma once
// ScentenceCreator and WordsLetter: the text preparation of the find-the-letters game. Static, pure; the rules
// are letters::SplitOnBlanks and letters::SplitIntoUtf16Units (games/letters/text/story_text.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"

// The letters of one word, one 16-bit unit per entry.
struct WordsLetter {
  std::vector<std::string> letters;

  static void Describe(engine::RecordBuilder<WordsLetter>& r) { r.Name("WordsLetter").Field("letters", &WordsLetter::letters); }
};

class ScentenceCreator {
 public:
  ScentenceCreator() = delete;

  // The sentence split on U+0020; two blanks in a row give an empty word.
  static std::vector<std::string> word(std::string_view sentence);
  // One entry per 16-bit unit of the word, in order (a character outside the basic plane gives two).
  static std::vector<std::string> letter(std::string_view word);
};
