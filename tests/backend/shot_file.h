#pragma once
// What the screenshot tools share: a PNG loaded as RGBA, a colour written as RRGGBB, and the pixel under (x, y).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace shot {

struct Colour {
  int r = 0;
  int g = 0;
  int b = 0;
};

// The file as a 32-bit RGBA surface (the caller frees it), or null with a line on standard error naming `tool`.
inline SDL_Surface* LoadRgba(const char* tool, const char* file) {
  SDL_Surface* loaded = IMG_Load(file);
  if (loaded == nullptr) {
    std::fprintf(stderr, "%s: %s does not load (%s)\n", tool, file, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba != nullptr && (rgba->w == 0 || rgba->h == 0)) {
    std::fprintf(stderr, "%s: %s has no pixels\n", tool, file);
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  return rgba;
}

inline bool ParseColour(const char* text, Colour* colour) {
  const std::string hex(text);
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const long value = std::strtol(hex.c_str(), nullptr, 16);
  *colour = {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
             static_cast<int>(value & 0xFF)};
  return true;
}

// The pixel at (x, y), rows from the top, is within `tolerance` of the colour in every channel.
inline bool Near(const SDL_Surface* shot, int x, int y, Colour colour, int tolerance) {
  const auto* pixel = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
  return std::abs(int{pixel[0]} - colour.r) <= tolerance && std::abs(int{pixel[1]} - colour.g) <= tolerance &&
         std::abs(int{pixel[2]} - colour.b) <= tolerance;
}

}  // namespace shot
