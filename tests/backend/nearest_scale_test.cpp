// Nearest scaling of a window: the same pixels SDL's software renderer draws for the whole scaled copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/nearest_scale.h"

namespace {

// Every source pixel different: x in red and blue's low bits, y in green and blue's high bits.
std::uint32_t Code(int x, int y) {
  return 0xff000000u | (static_cast<std::uint32_t>(x & 0xff) << 16) | (static_cast<std::uint32_t>(y & 0xff) << 8) |
         static_cast<std::uint32_t>(((y >> 8) << 4) | (x >> 8));
}

struct ScaleCase {
  int sourceWidth, sourceHeight;
  SDL_Rect part;  // of the source
  SDL_Rect box;   // where it is drawn on a 320 x 240 frame
};

class NearestScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NearestScaleTest, WindowMatchesTheRenderersScaledCopy) {
  const ScaleCase c = GetParam();
  constexpr int kWidth = 320;
  constexpr int kHeight = 240;
  std::vector<std::uint32_t> source(static_cast<std::size_t>(c.sourceWidth) * c.sourceHeight);
  for (int y = 0; y < c.sourceHeight; ++y) {
    for (int x = 0; x < c.sourceWidth; ++x) source[static_cast<std::size_t>(y) * c.sourceWidth + x] = Code(x, y);
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(frame, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           c.sourceWidth, c.sourceHeight);
  ASSERT_NE(texture, nullptr);
  SDL_UpdateTexture(texture, nullptr, source.data(), c.sourceWidth * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  ASSERT_EQ(SDL_RenderCopy(renderer, texture, &c.part, &c.box), 0) << SDL_GetError();
  SDL_RenderPresent(renderer);

  const SDL_Rect screen{0, 0, kWidth, kHeight};
  SDL_Rect visible;
  ASSERT_TRUE(SDL_IntersectRect(&c.box, &screen, &visible));
  std::vector<std::uint32_t> window(static_cast<std::size_t>(visible.w) * visible.h);
  backend::ScaleNearestWindow(source.data(), c.sourceWidth * 4, c.part, c.box.w, c.box.h,
                              {visible.x - c.box.x, visible.y - c.box.y, visible.w, visible.h}, window.data(),
                              visible.w * 4);
  int wrong = 0;
  for (int y = 0; y < visible.h && wrong < 5; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame->pixels) +
                                                             static_cast<std::ptrdiff_t>(visible.y + y) * frame->pitch);
    for (int x = 0; x < visible.w && wrong < 5; ++x) {
      const std::uint32_t drawn = row[visible.x + x];
      const std::uint32_t mine = window[static_cast<std::size_t>(y) * visible.w + x];
      if (drawn != mine) {
        ++wrong;
        ADD_FAILURE() << "pixel " << visible.x + x << "," << visible.y + y << ": the renderer drew source "
                      << ((drawn >> 16) & 0xff) << "," << ((drawn >> 8) & 0xff) << ", the window has "
                      << ((mine >> 16) & 0xff) << "," << ((mine >> 8) & 0xff);
      }
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}

// Inside the frame (scaled straight onto it) and across each edge (scaled whole first), growing and shrinking,
// whole pictures and parts of them, steps that divide evenly and steps that do not.
INSTANTIATE_TEST_SUITE_P(
    Boxes, NearestScaleTest,
    ::testing::Values(ScaleCase{16, 16, {0, 0, 16, 16}, {10, 10, 100, 70}},
                      ScaleCase{16, 16, {0, 0, 16, 16}, {-37, -11, 300, 200}},
                      ScaleCase{128, 128, {0, 0, 128, 128}, {-5, -3, 330, 250}},
                      ScaleCase{128, 128, {0, 0, 128, 128}, {250, 200, 333, 77}},
                      ScaleCase{300, 260, {0, 0, 300, 260}, {-140, -79, 1240, 698}},
                      ScaleCase{300, 260, {0, 0, 300, 260}, {-20, 100, 150, 130}},
                      ScaleCase{300, 260, {17, 33, 101, 97}, {-60, -60, 413, 391}},
                      ScaleCase{7, 5, {1, 1, 5, 3}, {310, 230, 41, 29}},
                      ScaleCase{255, 255, {0, 0, 255, 255}, {-1, -1, 322, 242}}));

}  // namespace
