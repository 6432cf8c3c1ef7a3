#pragma once
// Equality of SDL's plain rectangle and colour records, which have no operator== of their own.

#include <SDL.h>

namespace backend {

inline bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; }

inline bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The same tint: red, green and blue alike (a texture's colour modulation; its alpha is set apart).
inline bool SameTint(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace backend
