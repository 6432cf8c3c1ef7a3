#pragma once
// The content of the spell-a-word and complete-a-sentence games, as JSON for the package format
// (docs/content-format.md): the shared asset table (placeholder sprites, stand-in clips, the "Move" animator), the
// two level parts of "EndlessReaderPuzzle", and per word of reader_words.h its word of letters, its main word and
// its sentence (docs/letter-word-games.md describes their object trees).

#include <string>

#include <nlohmann/json.hpp>

namespace letters_package {

using Json = nlohmann::ordered_json;

inline constexpr const char* kReaderAssetsKey = "levels/letters/reader-assets";
inline constexpr const char* kPuzzleKey = "levels/letters/endless-reader-puzzle";
inline constexpr const char* kPuzzlePart2Key = "levels/letters/endless-reader-puzzle-part2";

// "levels/letters/reader/word-07" and the like; the file is the key after "levels/letters/" plus ".package.json".
std::string WordKey(int index);
std::string MainWordKey(int index);
std::string SentenceKey(int index);

Json ReaderAssetsPackage();
Json SpellWordPackage();
Json CompleteSentencePackage();
Json WordPackage(int index);
Json MainWordPackage(int index);
Json SentencePackage(int index);

}  // namespace letters_package
