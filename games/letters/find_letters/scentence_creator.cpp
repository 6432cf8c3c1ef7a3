/*
 * Hands both splits to the shared text helpers, so a change to their rules also changes this game.
 */
#include "games/letters/find_letters/scentence_creator.h"

#include "games/letters/text/story_text.h"

std::vector<std::string> ScentenceCreator::word(std::string_view sentence) { return letters::SplitOnBlanks(sentence); }

std::vector<std::string> ScentenceCreator::letter(std::string_view word) { return letters::SplitIntoUtf16Units(word); }
