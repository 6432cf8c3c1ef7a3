/*
 * Builds the games' word lists from the art word table and takes UTF-8 words apart into letters.
 * Both lists read the table through one checked lookup, are built on the first call and then stay
 * in function statics, so callers share the same arrays. A build that throws leaves its static
 * unset, and the next call tries again.
 */
#include "tools/letters_package/reader_words.h"

#include <sstream>
#include <stdexcept>

#include "tools/art/word_table.h"

namespace letters_package {

namespace {

const art::LetterWords& Letter(std::size_t index) {
  const art::WordTable& table = art::Words();
  if (index >= table.letters.size() || table.letters[index].words.size() < 3) {
    throw std::runtime_error("the word table has no three words for letter " + std::to_string(index));
  }
  return table.letters[index];
}

}  // namespace

const std::array<ReaderWord, kWordCount>& ReaderWords() {
  static const std::array<ReaderWord, kWordCount> words = [] {
    std::array<ReaderWord, kWordCount> list;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const art::Word& first = Letter(i).words[0];
      std::istringstream sentence(first.sentence);
      std::string word, loose[2], more;
      sentence >> word >> loose[0] >> loose[1];
      // An empty last loose word means fewer than three words, and a successful further read means
      // more. The first word is compared byte for byte, so punctuation attached to it also throws.
      if (word != first.text || loose[1].empty() || sentence >> more) {
        throw std::runtime_error("the sentence of \"" + first.text + "\" is not three words beginning with it");
      }
      list[i] = {first.text, {loose[0], loose[1]}};
    }
    return list;
  }();
  return words;
}

const std::array<LetterWords, kWordCount>& MoreLetterWords() {
  static const std::array<LetterWords, kWordCount> words = [] {
    std::array<LetterWords, kWordCount> list;
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = {{Letter(i).words[1].text, Letter(i).words[2].text}};
    return list;
  }();
  return words;
}

// A negative index turns into a huge unsigned one, so the lookup's range check throws for it too.
char32_t LetterOf(int index) { return Letter(static_cast<std::size_t>(index)).letter; }

std::vector<std::string> LettersOf(const std::string& word) {
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < word.size();) {
    const unsigned char lead = static_cast<unsigned char>(word[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    letters.push_back(word.substr(i, length));
    i += length;
  }
  return letters;
}

std::size_t LetterPlace(const std::vector<std::string>& letters, char32_t letter) {
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const char32_t code = FirstCodePoint(letters[k]);
    // Only the word's side is folded, so `letter` must be plain alef: passing U+0622 matches
    // nothing and gives 0.
    if ((code == U'\u0622' ? U'\u0627' : code) == letter) return k;
  }
  return 0;
}

char32_t FirstCodePoint(const std::string& text) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (text.empty()) return 0;
  if (b[0] < 0x80) return b[0];
  // The bytes D8 A7 give (0x18 << 6) | 0x27 = 0x627, alef.
  if (b[0] < 0xE0 && text.size() >= 2) return static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
  if (text.size() >= 3) return static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
  return 0;
}

}  // namespace letters_package
