#pragma once
// Small UTF-8 helpers for the UI (code points of typed text). Ill-formed input never fails: each bad sequence
// reads as one U+FFFD.

#include <string>
#include <string_view>

namespace engine::utf8 {

// Reads the code point at `offset` and moves offset past it (by at least one byte).
char32_t Next(std::string_view text, std::size_t& offset);
// Appends the UTF-8 of a code point (surrogates and values above U+10FFFF append U+FFFD).
void Append(std::string& out, char32_t codePoint);
// The number of code points.
std::size_t Length(std::string_view text);
// Removes the last code point (nothing for an empty string).
void PopBack(std::string& text);

}  // namespace engine::utf8
