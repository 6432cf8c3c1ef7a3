// colour_rows SHOT.png X0 X1 Y0 Y1 RRGGBB TOLERANCE [MIN]: where a colour lies in a box of a screenshot. Prints the
// first and the last of the rows Y0 .. Y1 (counted from the top) in which at least MIN pixels (default 1) of the
// columns X0 .. X1 are within TOLERANCE of the colour in every channel, as "TOP BOTTOM", or "none" (the box is cut
// to the picture). Exits 0
// when such a row is found, 1 when none is, 2 when the file does not load or the arguments are bad. The measured
// screen tests (tests/driver/science_measured.cmake) read the rows a thing is drawn on with it.
#include "shot_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool ParseInt(const char* text, int* value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || read < -100000 || read > 100000) return false;
  *value = static_cast<int>(read);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  int tolerance = 0;
  int least = 1;
  shot::Colour colour;
  if ((argc != 8 && argc != 9) || !ParseInt(argv[2], &x0) || !ParseInt(argv[3], &x1) || !ParseInt(argv[4], &y0) ||
      !ParseInt(argv[5], &y1) || !shot::ParseColour(argv[6], &colour) || !ParseInt(argv[7], &tolerance) ||
      (argc == 9 && (!ParseInt(argv[8], &least) || least < 1))) {
    std::fprintf(stderr, "usage: colour_rows SHOT.png X0 X1 Y0 Y1 RRGGBB TOLERANCE [MIN]\n");
    return 2;
  }
  SDL_Surface* picture = shot::LoadRgba("colour_rows", argv[1]);
  if (picture == nullptr) return 2;
  x0 = std::max(0, x0);
  x1 = std::min(picture->w - 1, x1);
  y0 = std::max(0, y0);
  y1 = std::min(picture->h - 1, y1);
  int top = -1;
  int bottom = -1;
  for (int y = y0; y <= y1; ++y) {
    int found = 0;
    for (int x = x0; x <= x1; ++x) found += shot::Near(picture, x, y, colour, tolerance) ? 1 : 0;
    if (found < least) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  SDL_FreeSurface(picture);
  if (top < 0) {
    std::printf("none\n");
    return 1;
  }
  std::printf("%d %d\n", top, bottom);
  return 0;
}
