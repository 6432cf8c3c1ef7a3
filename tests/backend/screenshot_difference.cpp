// screenshot_difference A.png B.png: compares two screenshots pixel by pixel (RGBA). Prints one line, the size and
// how many pixels differ and by how much at most (in any channel, 0 .. 255); exits 0 when they are the same size
// and no channel differs by more than --tolerance N (default 0), 1 when they differ, 2 when a file does not load
// or the arguments are bad.
#include "shot_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SDL_Surface* LoadRgba(const char* file) { return shot::LoadRgba("screenshot_difference", file); }

}  // namespace

int main(int argc, char** argv) {
  int tolerance = 0;
  if (argc == 5 && std::strcmp(argv[3], "--tolerance") == 0) tolerance = std::atoi(argv[4]);
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: screenshot_difference A.png B.png [--tolerance N]\n");
    return 2;
  }
  SDL_Surface* a = LoadRgba(argv[1]);
  SDL_Surface* b = LoadRgba(argv[2]);
  int code = 2;
  if (a != nullptr && b != nullptr && (a->w != b->w || a->h != b->h)) {
    std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a->w, a->h, argv[2], b->w, b->h);
    code = 1;
  } else if (a != nullptr && b != nullptr) {
    long differing = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
      const auto* rowA = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
      const auto* rowB = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
      for (int x = 0; x < a->w * 4; x += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{rowA[x + c]} - int{rowB[x + c]}));
        if (worst > 0) ++differing;
        largest = std::max(largest, worst);
      }
    }
    std::printf("%s vs %s: %dx%d, %ld pixels differ, by at most %d\n", argv[1], argv[2], a->w, a->h, differing,
                largest);
    code = largest > tolerance ? 1 : 0;
  }
  if (a != nullptr) SDL_FreeSurface(a);
  if (b != nullptr) SDL_FreeSurface(b);
  return code;
}
