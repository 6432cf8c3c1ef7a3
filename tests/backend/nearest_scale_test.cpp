// Nearest scaling of a window: the same pixels SDL's software renderer draws for the whole scaled copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/nearest_scale.h"

namespace {

// Every source pixel different: x in red and blue's low bits, y in green and blue's high bits; alpha from both,
// so opaque, clear and translucent pixels mix.
std::uint32_t Code(int x, int y) {
  const std::uint32_t alpha = static_cast<std::uint32_t>((x * 37 + y * 11) & 0xff) | ((x + y) % 3 == 0 ? 0xff : 0);
  return (alpha << 24) | (static_cast<std::uint32_t>(x & 0xff) << 16) | (static_cast<std::uint32_t>(y & 0xff) << 8) |
         static_cast<std::uint32_t>(((y >> 8) << 4) | (x >> 8));
}

struct ScaleCase {
  int sourceWidth, sourceHeight;
  SDL_Rect part;  // of the source
  SDL_Rect box;   // where it is drawn on a 320 x 240 frame
  Uint32 format;  // the picture's texture
  SDL_Color tint;
};

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A frame with something under the copy (a gradient), the copy drawn on it by `draw`.
template <typename Draw>
std::vector<std::uint32_t> Frame(const ScaleCase& c, const std::vector<std::uint32_t>& source, Draw draw) {
  std::vector<std::uint32_t> pixels;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = frame != nullptr ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  if (renderer == nullptr) return pixels;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  for (int y = 0; y < kHeight; ++y) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(y), static_cast<Uint8>(255 - y), 90, 255);
    SDL_RenderDrawLine(renderer, 0, y, kWidth - 1, y);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_STATIC, c.sourceWidth, c.sourceHeight);
  if (texture != nullptr) {
    // The codes are ARGB8888 values; the texture holds them in its own format.
    std::vector<std::uint32_t> converted(source.size());
    SDL_ConvertPixels(c.sourceWidth, c.sourceHeight, SDL_PIXELFORMAT_ARGB8888, source.data(), c.sourceWidth * 4,
                      c.format, converted.data(), c.sourceWidth * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), c.sourceWidth * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    draw(renderer, texture, converted);
    SDL_RenderPresent(renderer);
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * frame->pitch);
      pixels.insert(pixels.end(), row, row + kWidth);
    }
    SDL_DestroyTexture(texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  return pixels;
}

class NearestScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The renderer's own scaled copy across the frame's edge against the visible window scaled here and copied 1:1 from a texture of the
// picture's format with the picture's blending and tint, as the frame renderer copies it.
TEST_P(NearestScaleTest, WindowCopiedOneToOneDrawsTheRenderersScaledCopy) {
  const ScaleCase c = GetParam();
  std::vector<std::uint32_t> source(static_cast<std::size_t>(c.sourceWidth) * c.sourceHeight);
  for (int y = 0; y < c.sourceHeight; ++y) {
    for (int x = 0; x < c.sourceWidth; ++x) source[static_cast<std::size_t>(y) * c.sourceWidth + x] = Code(x, y);
  }
  const std::vector<std::uint32_t> expected =
      Frame(c, source, [&](SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<std::uint32_t>&) {
        SDL_RenderCopy(renderer, texture, &c.part, &c.box);
      });
  const std::vector<std::uint32_t> windowed =
      Frame(c, source, [&](SDL_Renderer* renderer, SDL_Texture*, const std::vector<std::uint32_t>& pixels) {
        const SDL_Rect screen{0, 0, kWidth, kHeight};
        SDL_Rect visible;
        if (!SDL_IntersectRect(&c.box, &screen, &visible)) return;
        SDL_Texture* window =
            SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_STREAMING, visible.w, visible.h);
        void* out = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(window, nullptr, &out, &pitch), 0) << SDL_GetError();
        backend::ScaleNearestWindow(pixels.data(), c.sourceWidth * 4, c.part, c.box.w, c.box.h,
                                    {visible.x - c.box.x, visible.y - c.box.y, visible.w, visible.h},
                                    static_cast<std::uint32_t*>(out), pitch);
        SDL_UnlockTexture(window);
        SDL_SetTextureBlendMode(window, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(window, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(window, c.tint.a);
        SDL_RenderCopy(renderer, window, nullptr, &visible);
        SDL_DestroyTexture(window);
      });
  ASSERT_EQ(expected.size(), windowed.size());
  ASSERT_FALSE(expected.empty());
  int wrong = 0;
  for (std::size_t i = 0; i < expected.size() && wrong < 5; ++i) {
    if (expected[i] == windowed[i]) continue;
    ++wrong;
    ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": the renderer drew " << std::hex
                  << expected[i] << ", the window " << windowed[i];
  }
}

// Across each edge (where the renderer scales the whole box first; inside the frame it scales and blends in one
// step, and the frame renderer leaves those copies to it), growing and shrinking,
// whole pictures and parts of them, steps that divide evenly and steps that do not; pictures in the two orders of
// channels a loaded picture's texture has, tinted and faded or not.
INSTANTIATE_TEST_SUITE_P(
    Boxes, NearestScaleTest,
    ::testing::Values(ScaleCase{16, 16, {0, 0, 16, 16}, {10, 190, 100, 70}, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}},
                      ScaleCase{16, 16, {0, 0, 16, 16}, {-37, -11, 300, 200}, SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255}},
                      ScaleCase{128, 128, {0, 0, 128, 128}, {-5, -3, 330, 250}, SDL_PIXELFORMAT_ABGR8888, {250, 200, 120, 255}},
                      ScaleCase{128, 128, {0, 0, 128, 128}, {250, 200, 333, 77}, SDL_PIXELFORMAT_ARGB8888, {90, 255, 160, 140}},
                      ScaleCase{300, 260, {0, 0, 300, 260}, {-140, -79, 1240, 698}, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}},
                      ScaleCase{300, 260, {0, 0, 300, 260}, {-20, 100, 150, 130}, SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255}},
                      ScaleCase{300, 260, {17, 33, 101, 97}, {-60, -60, 413, 391}, SDL_PIXELFORMAT_ABGR8888, {250, 200, 120, 255}},
                      ScaleCase{7, 5, {1, 1, 5, 3}, {310, 230, 41, 29}, SDL_PIXELFORMAT_ARGB8888, {90, 255, 160, 140}},
                      ScaleCase{255, 255, {0, 0, 255, 255}, {-1, -1, 322, 242}, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}}));

}  // namespace
