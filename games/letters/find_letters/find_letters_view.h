#pragma once
// What the find-the-letters part shows while it prepares: the sentence's words as white text across the view,
// right to left (child "Sentence" of the part, one child "Word i" per word, an empty word keeping its place), and,
// once each word is split, the same words shown as their letters apart (isolated forms, a blank between).

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "games/letters/find_letters/scentence_creator.h"

namespace find_letters {

// Makes the part's "Sentence" with one word per slot across `viewWidth` world units (a 16-unit view when it is 0).
engine::GameObject& ShowWords(engine::GameObject& part, const std::vector<std::string>& words, float viewWidth);
// Shows word i of `sentence` as letters[i] apart; words without an entry are left as they are.
void ShowLetters(engine::GameObject& sentence, const std::vector<WordsLetter>& letters);

}  // namespace find_letters
