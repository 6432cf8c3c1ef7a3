#pragma once
// Things, animals, food and people as pictures: an emoji (one or more code points, e.g. a flag's two regional
// indicators or a ZWJ sequence) shaped by HarfBuzz in a colour emoji font and drawn from FreeType's colour glyph
// bitmaps, scaled to fit the picture.

#include <string>

#include "tools/assets/picture.h"

namespace assets {

// False with *error when the font cannot be read or the text has no colour glyph in it.
bool DrawEmoji(const std::string& fontFile, const std::string& emoji, Picture& picture, std::string* error);

}  // namespace assets
