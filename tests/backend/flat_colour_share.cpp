// flat_colour_share SHOT.png RRGGBB MAX: the driver's bare-background rule (engine/driver/screen_checks.h,
// FlatBackgroundFault) on a screenshot: how much of it is one flat colour (the bare camera colour a game shows where
// nothing is drawn), within 3 in every channel, and which edges are bars of it (more than half of the outermost row
// or column: a backdrop that stops short of that side). Prints one line; exits 0 when the share is at most MAX
// (0 .. 1) and no edge is a bar, 1 when it is more or an edge is one, 2 when the file does not load or the
// arguments are bad. A screenshot does not tell draws apart, so the colour alone tells here.
#include "shot_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"

namespace {

// A screenshot as a drawn screen of colours only: no draw shows anywhere.
class Shot : public engine::driver::DrawnScreen {
 public:
  explicit Shot(const SDL_Surface* surface) : surface_(surface) {}
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }
  std::uint32_t ColourAt(int x, int y) const override {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* pixel =
        static_cast<const std::uint8_t*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch + x * 4;
    return (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
  }
  std::uint32_t DrawAt(int, int) const override { return 0; }
  const engine::GameObject* ObjectOfDraw(std::uint32_t) const override { return nullptr; }
  std::optional<engine::driver::DrawnExtent> ExtentOf(const engine::GameObject&) const override {
    return std::nullopt;
  }

 private:
  const SDL_Surface* surface_;
};

}  // namespace

int main(int argc, char** argv) {
  shot::Colour flat;
  char* end = nullptr;
  const double most = argc == 4 ? std::strtod(argv[3], &end) : -1.0;
  if (argc != 4 || !shot::ParseColour(argv[2], &flat) || end == argv[3] || *end != '\0' || most < 0.0 || most > 1.0) {
    std::fprintf(stderr, "usage: flat_colour_share SHOT.png RRGGBB MAX (MAX a share, 0 .. 1)\n");
    return 2;
  }
  SDL_Surface* shot = shot::LoadRgba("flat_colour_share", argv[1]);
  if (shot == nullptr) return 2;
  const auto colour = static_cast<std::uint32_t>((flat.r << 16) | (flat.g << 8) | flat.b);
  const std::string fault = engine::driver::FlatBackgroundFault(Shot(shot), colour, most);
  std::printf("%s: %dx%d, %s\n", argv[1], shot->w, shot->h, fault.empty() ? "the bare colour within bounds" : fault.c_str());
  SDL_FreeSurface(shot);
  return fault.empty() ? 0 : 1;
}
