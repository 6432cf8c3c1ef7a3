#pragma once
// The placeholder words of the reading games: one per letter of the alphabet term, in the order of the letter
// items (LevelsData::itemNamesLiterature). Each has the word the child spells (letter by letter, as Unicode code
// point strings; the letter forms are the isolated ones) and a three-word sentence whose first word is that word;
// its other two words are the loose words of the complete-a-sentence game.

#include <array>
#include <string>
#include <vector>

namespace letters_package {

struct ReaderWord {
  const char* word;           // UTF-8
  const char* looseWords[2];  // UTF-8: the sentence's second and third word
};

inline constexpr int kWordCount = 32;

const std::array<ReaderWord, kWordCount>& ReaderWords();

// Two more words of each letter (UTF-8), in the same order, each beginning with the letter its reading word begins
// with (alef's with alef madda, as «آب») and drawn by a picture of the shared name table: the balloon game's second
// and third words.
struct LetterWords {
  const char* words[2];
};
const std::array<LetterWords, kWordCount>& MoreLetterWords();
// The word split into its letters (one code point each).
std::vector<std::string> LettersOf(const std::string& word);
// The first code point of a UTF-8 text (the letter a word begins with; a letter of LettersOf); 0 for "".
char32_t FirstCodePoint(const std::string& text);

}  // namespace letters_package
