#pragma once
// The reading and balloon games' words, from the word table (tools/art/word_table.h), one entry per letter of the
// alphabet term in the order of the letter items (LevelsData::itemNamesLiterature). A letter's reading word is its
// first word: the word the child spells (letter by letter, as Unicode code point strings; the letter forms are the
// isolated ones) with its three-word sentence, whose first word is that word; the sentence's other two words are
// the loose words of the complete-a-sentence game.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace letters_package {

struct ReaderWord {
  std::string word;           // UTF-8
  std::string looseWords[2];  // UTF-8: the sentence's second and third word
};

inline constexpr int kWordCount = 32;

// Throws std::runtime_error when the word table lacks a letter, or a reading word's sentence is not three words
// beginning with the word.
const std::array<ReaderWord, kWordCount>& ReaderWords();

// The letter's next two words (UTF-8), in the same order: the balloon game's second and third words.
struct LetterWords {
  std::string words[2];
};
const std::array<LetterWords, kWordCount>& MoreLetterWords();
// The letter the words of entry `index` hold (alef for alef madda's words).
char32_t LetterOf(int index);
// The word split into its letters (one code point each).
std::vector<std::string> LettersOf(const std::string& word);
// The place among a word's letters (LettersOf) of the first that is `letter`, alef madda counting as alef; 0 when
// none is.
std::size_t LetterPlace(const std::vector<std::string>& letters, char32_t letter);
// The first code point of a UTF-8 text (the letter a word begins with; a letter of LettersOf); 0 for "".
char32_t FirstCodePoint(const std::string& text);

}  // namespace letters_package
