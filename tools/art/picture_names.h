#pragma once
// The names every content generator uses for pictures and voices (docs/assets.md): a game's name -> the picture
// key of content/art/pictures.json, and a Persian sentence, shape name, letter or number -> the voice key of
// content/art/voices.json, with the file names a package writes for them. Words have theirs in the word table
// (tools/art/word_table.h).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace art {

// The picture key for a game's name ("Daberna" -> "game-bingo"), or for a name that is itself a key (lower case
// ASCII letters, digits and '-', returned as it is). "" for anything else.
std::string PictureKey(std::string_view name);
// "art/<key>.png" for PictureKey(name); "" when it has none.
std::string PictureFile(std::string_view name);

// The ink of a text picture: dark for untinted text on a light ground; white (with a grey rim) where a sprite's
// colour tints it or the ground is dark; rimmed (white in a wide dark slate rim) where a tinted letter must stand
// out from a light ground of another hue; halo (dark inside a broad white rim) where it lies on a light ground at
// one time and a dark one at another; badge (the same in the broadest white band) where that dark ground is a hue
// the halo's thin rim melts into (docs/assets.md).
enum class TextInk { Dark, White, Rimmed, Halo, Badge };

// The picture of `text` drawn by grammar: "art/text-<style>[-white|-rimmed|-halo|-badge]-<code points>.png", style "fill", "outline",
// "body" or "dots" (docs/assets.md).
std::string TextPictureFile(std::u32string_view text, std::string_view style = "fill", TextInk ink = TextInk::Dark);

// The 32 letters of the Persian alphabet in order, alef to ye.
std::u32string PersianAlphabet();

// The voice key of a Persian sentence or shape name of the table, "" when it has none.
std::string VoiceKey(std::string_view text);
// The key of a letter's name ("letter-be" for U'ب'), "" for a code point that is not one of the 32 letters.
std::string LetterVoiceKey(char32_t letter);
// The key of a letter's sound ("letter-sound-be", "ba", for U'ب'; alef madda as alef), "" for a code point that is
// not one of the 32 letters.
std::string LetterSoundVoiceKey(char32_t letter);
// The key of a number spoken, 0..100 ("number-7"); "" outside.
std::string NumberVoiceKey(int number);
// "voices/<key>.wav", or "" for an empty key.
std::string VoiceFile(std::string_view key);

// The tables behind PictureKey and VoiceKey as (name, key) pairs, so a check can hold them to the recipe tables.
using NamedKeys = std::vector<std::pair<std::string_view, std::string_view>>;
NamedKeys WordPictures();
NamedKeys SpokenTexts();

}  // namespace art
