// flat_colour_share SHOT.png RRGGBB MAX: how much of a screenshot is one flat colour (the bare camera colour a
// game shows where nothing is drawn). Prints one line with the share of pixels within 3 of the colour in every
// channel and the edges that are bars of it; exits 0 when the share is at most MAX (0 .. 1) and no edge of the
// screen is a bar, 1 when it is more or an edge is one, 2 when the file does not load or the arguments are bad.
//
// An edge is a bar when more than half of its outermost row or column of pixels is the colour: a backdrop that
// stops short of the screen's side leaves such a band there, whatever lies over its middle.
#include "shot_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using shot::Colour;

bool IsFlat(const SDL_Surface* shot, int x, int y, Colour flat) { return shot::Near(shot, x, y, flat, 3); }

// Pixels of the colour along the line from (x, y), `count` steps of (dx, dy).
int FlatAlong(const SDL_Surface* shot, int x, int y, int dx, int dy, int count, Colour flat) {
  int found = 0;
  for (int i = 0; i < count; ++i) found += IsFlat(shot, x + i * dx, y + i * dy, flat) ? 1 : 0;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  Colour flat;
  char* end = nullptr;
  const double most = argc == 4 ? std::strtod(argv[3], &end) : -1.0;
  if (argc != 4 || !shot::ParseColour(argv[2], &flat) || end == argv[3] || *end != '\0' || most < 0.0 || most > 1.0) {
    std::fprintf(stderr, "usage: flat_colour_share SHOT.png RRGGBB MAX (MAX a share, 0 .. 1)\n");
    return 2;
  }
  SDL_Surface* shot = shot::LoadRgba("flat_colour_share", argv[1]);
  if (shot == nullptr) return 2;
  long flatPixels = 0;
  for (int y = 0; y < shot->h; ++y) flatPixels += FlatAlong(shot, 0, y, 1, 0, shot->w, flat);
  const double share = static_cast<double>(flatPixels) / (static_cast<double>(shot->w) * shot->h);
  std::string bars;
  const auto edge = [&](const char* name, int x, int y, int dx, int dy, int count) {
    if (2 * FlatAlong(shot, x, y, dx, dy, count, flat) > count) bars += std::string(bars.empty() ? "" : ", ") + name;
  };
  edge("left", 0, 0, 0, 1, shot->h);
  edge("right", shot->w - 1, 0, 0, 1, shot->h);
  edge("top", 0, 0, 1, 0, shot->w);
  edge("bottom", 0, shot->h - 1, 1, 0, shot->w);
  std::printf("%s: %dx%d, %.1f%% of the pixels are #%s (at most %.1f%%), bars: %s\n", argv[1], shot->w, shot->h,
              share * 100.0, argv[2], most * 100.0, bars.empty() ? "none" : bars.c_str());
  SDL_FreeSurface(shot);
  return share <= most && bars.empty() ? 0 : 1;
}
