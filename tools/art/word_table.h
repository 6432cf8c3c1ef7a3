#pragma once
// The word table content/art/words.json (docs/assets.md, "The word table"): per letter of the alphabet its words,
// each with its picture key, its voice text and, for a letter's first word, its sentence; the words of those
// sentences; and the first-word cards. Every generator that shows or says a word, and the asset step, read it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Word {
  std::string text;      // as the child reads it (UTF-8)
  std::string key;       // lower case ASCII letters, digits and '-': its voice is "word-<key>"
  std::string picture;   // a key of content/art/pictures.json; "" for a word with no picture ("است")
  std::string say;       // the voice text given to espeak-ng: the word, pointed or respelled where it needs it
  std::string sentence;  // a letter's first word only: "<word> <word> <word>", its other words sentence words
};

struct LetterWords {
  char32_t letter = 0;
  std::vector<Word> words;  // the first is the letter's reading word
};

struct WordTable {
  std::vector<LetterWords> letters;  // alphabet order
  std::vector<Word> sentenceWords;   // the other words of the letters' sentences
  std::vector<std::string> firstWords;  // the first-word cards, each a word of `letters`
};

// Reads a word table. Throws std::runtime_error, naming the file and the entry, on a file that is missing, not JSON
// or not of the table's form (a word without text or key, a key that is not a key).
WordTable ReadWordTable(const std::filesystem::path& file);

// The bundled table, content/art/words.json of the source tree, read once.
const WordTable& Words();

// The letter word or sentence word written `text`, or nullptr.
const Word* FindWord(const WordTable& table, std::string_view text);

// "word-<key>": the voice key of a word.
std::string WordVoiceKey(const Word& word);

// The files a package names for a word of the bundled table: "art/<picture>.png" and "voices/word-<key>.wav"; ""
// for a text that is not a word of the table (and the picture for a word without one).
std::string WordPictureFile(std::string_view text);
// The same picture in a dark outline, "art/<picture>-outlined.png" (docs/assets.md), for a word's picture on a
// light card or board, where its own light colours would melt into it; "" as WordPictureFile.
std::string WordOutlinedPictureFile(std::string_view text);
std::string WordVoiceFile(std::string_view text);

}  // namespace art
