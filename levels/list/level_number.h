#pragma once
// The number a catalogue level carries in `levelName` (its item's number within the term, counted from 0).
// Content may hold anything there, so every reader goes through this checked parse.

#include <optional>
#include <string>
#include <string_view>

#include "platform/persian_digits.h"

// The decimal integer that is the whole of `text` (an optional leading '-', then digits; no spaces, no '+', no
// other characters), when it fits an int. Nothing for empty, partial, malformed or too large text.
std::optional<int> ParseLevelNumber(std::string_view text);

// `value`'s decimal text in the Persian digits, as the games teach a child to read them: the level list's row
// numbers (platform/persian_digits.h).
using platform::PersianDigits;
