/*
 * Loads the word table from JSON into plain structs and answers look-ups by a word's text.
 * ReadWordTable checks each entry as it reads and stops at the first bad one by throwing through
 * Fail, so a returned table has passed these checks. Words() keeps one table for the whole
 * process, and the file-name functions at the end search it through FindWord, with "" standing for
 * no such file.
 */
#include "tools/art/word_table.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace art {

namespace {

using Json = nlohmann::json;

// Being [[noreturn]], it lets callers use the checked value right after the test.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + where + ": " + what);
}

// Keys become parts of file names, so '/', '.', spaces and capitals are refused.
bool IsKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// An absent field and one that is not a string both come back as "", so callers need only test for
// emptiness.
std::string Text(const Json& entry, const char* field) {
  const auto it = entry.find(field);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

// The one code point of a UTF-8 text, or 0 when it holds none or more than one.
char32_t SingleCodePoint(const std::string& text) {
  // Read as unsigned, because a plain char may be negative above 0x7F. Example: the bytes D8 B4
  // give (0x18 << 6) | 0x34 = 0x634.
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (text.size() == 1 && b[0] < 0x80) return b[0];
  if (text.size() == 2 && (b[0] & 0xE0) == 0xC0) return static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
  if (text.size() == 3 && (b[0] & 0xF0) == 0xE0) {
    return static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
  }
  return 0;
}

Word ReadWord(const std::filesystem::path& file, const std::string& where, const Json& entry) {
  if (!entry.is_object()) Fail(file, where, "not an object");
  // Filled by position, so this order must stay that of Word's fields.
  Word word{Text(entry, "word"), Text(entry, "key"), Text(entry, "picture"), Text(entry, "say"), Text(entry, "sentence")};
  if (word.text.empty()) Fail(file, where, "no \"word\"");
  if (!IsKey(word.key)) Fail(file, where, "\"key\" must be lower case ASCII letters, digits and '-'");
  if (!word.picture.empty() && !IsKey(word.picture)) Fail(file, where, "\"picture\" must be a picture key");
  if (word.say.empty()) word.say = word.text;
  return word;
}

// Returns a reference into `table`, which must outlive its use.
const Json& Array(const std::filesystem::path& file, const Json& table, const char* field) {
  const auto it = table.find(field);
  if (it == table.end() || !it->is_array()) Fail(file, field, "missing or not an array");
  return *it;
}

}  // namespace

WordTable ReadWordTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "$", "cannot be read");
  // With exceptions off, broken JSON becomes a discarded value, which fails the object test below.
  const Json table = Json::parse(in, nullptr, false);
  if (!table.is_object()) Fail(file, "$", "not a JSON object");
  WordTable words;
  const Json& letters = Array(file, table, "letters");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::string where = "letters[" + std::to_string(i) + "]";
    if (!letters[i].is_object()) Fail(file, where, "not an object");
    LetterWords entry;
    entry.letter = SingleCodePoint(Text(letters[i], "letter"));
    if (entry.letter == 0) Fail(file, where, "\"letter\" must be one letter");
    const Json& list = Array(file, letters[i], "words");
    for (std::size_t k = 0; k < list.size(); ++k) {
      entry.words.push_back(ReadWord(file, where + ".words[" + std::to_string(k) + "]", list[k]));
    }
    words.letters.push_back(std::move(entry));
  }
  const Json& sentenceWords = Array(file, table, "sentence words");
  for (std::size_t k = 0; k < sentenceWords.size(); ++k) {
    words.sentenceWords.push_back(ReadWord(file, "sentence words[" + std::to_string(k) + "]", sentenceWords[k]));
  }
  for (const Json& first : Array(file, table, "first words")) {
    if (!first.is_string()) Fail(file, "first words", "not a list of words");
    words.firstWords.push_back(first.get<std::string>());
  }
  return words;
}

const WordTable& Words() {
  // Read at the first call; if reading throws, the next call tries again.
  static const WordTable table = ReadWordTable(KIDLEARN_WORD_TABLE);
  return table;
}

const Word* FindWord(const WordTable& table, std::string_view text) {
  // Letter words are searched first, so they win over a sentence word of the same text. The
  // pointer returned points into `table` and lasts only as long as its vectors are unchanged.
  for (const LetterWords& letter : table.letters) {
    for (const Word& word : letter.words) {
      if (word.text == text) return &word;
    }
  }
  for (const Word& word : table.sentenceWords) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

std::string WordVoiceKey(const Word& word) { return "word-" + word.key; }

std::string WordPictureFile(std::string_view text) {
  const Word* word = FindWord(Words(), text);
  return word != nullptr && !word->picture.empty() ? "art/" + word->picture + ".png" : "";
}

std::string WordOutlinedPictureFile(std::string_view text) {
  const Word* word = FindWord(Words(), text);
  return word != nullptr && !word->picture.empty() ? "art/" + word->picture + "-outlined.png" : "";
}

std::string WordVoiceFile(std::string_view text) {
  // A word without a picture still has a voice, so only the look-up decides here.
  const Word* word = FindWord(Words(), text);
  return word != nullptr ? "voices/" + WordVoiceKey(*word) + ".wav" : "";
}

}  // namespace art
