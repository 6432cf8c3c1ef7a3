// The picture store: each file loaded once, what its pixels are like, its pixels read back, missing files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/picture_store.h"

namespace {

// Checks the picture store against small PNG files that each test writes itself and then asks the
// store for by path. The fixture gives every test a software renderer drawing into a small surface
// in memory, so textures can be made without a window. Write saves eight chosen pixels and
// remembers the file, and TearDown deletes what was written. Each store is local to its test body,
// so it is gone before TearDown destroys the renderer it was given.
class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
    ASSERT_NE(renderer_, nullptr);
  }
  // Runs even when an assertion in SetUp failed, hence the null checks. The renderer goes before
  // the surface because it draws into that surface's memory.
  void TearDown() override {
    for (const std::string& file : files_) std::remove(file.c_str());
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (frame_ != nullptr) SDL_FreeSurface(frame_);
  }
  // A 4 x 2 PNG whose pixels (RGBA) are `pixels`; with `alpha` false, saved without an alpha channel.
  std::string Write(const char* name, const std::vector<std::uint32_t>& pixels, bool alpha = true) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA8888);
    // Needs at least eight entries in `pixels`. One running index covers both rows because a row
    // is 4 x 4 = 16 bytes, with no padding between them.
    for (int i = 0; i < 8; ++i) static_cast<std::uint32_t*>(surface->pixels)[i] = pixels[static_cast<std::size_t>(i)];
    SDL_Surface* saved = alpha ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    const std::string file = ::testing::TempDir() + "picture_store_test-" + name + ".png";
    // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, which a function
    // returning a string can't do.
    EXPECT_EQ(IMG_SavePNG(saved, file.c_str()), 0) << IMG_GetError();
    // With alpha kept, both pointers name the same surface, which must be freed just once.
    if (saved != surface) SDL_FreeSurface(saved);
    SDL_FreeSurface(surface);
    files_.push_back(file);
    return file;
  }

  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::string> files_;
};

// Alphas in order are 128, 255, 0, 255, then four of 255: exactly half, full and none are all
// covered.
const std::vector<std::uint32_t> kMixed = {0xff000080u, 0x00ff00ffu, 0x0000ff00u, 0xffffffffu,
                                           0x102030ffu, 0x405060ffu, 0x708090ffu, 0xa0b0c0ffu};

TEST_F(PictureStoreTest, LoadsEachFileOnceAndKeepsMissingOnesAbsent) {
  backend::PictureStore store(renderer_, "", false);
  const std::string file = Write("once", kMixed);
  backend::Picture* first = store.Find(file);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->texture, nullptr);
  EXPECT_EQ(store.Find(file), first);
  EXPECT_EQ(store.loads(), 1);

  const std::string missing = ::testing::TempDir() + "picture_store_test-missing.png";
  EXPECT_EQ(store.Find(missing), nullptr);
  EXPECT_EQ(store.Find(missing), nullptr);
  // An empty name adds nothing to the load count, which stands at 2 afterwards: the real file and
  // the missing one.
  EXPECT_EQ(store.Find(""), nullptr);
  EXPECT_EQ(store.loads(), 2);  // tried once

  // A file that is there but is no picture: opened once, absent from then on.
  const std::string broken = ::testing::TempDir() + "picture_store_test-broken.png";
  std::FILE* out = std::fopen(broken.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fputs("not a picture", out);
  std::fclose(out);
  files_.push_back(broken);
  EXPECT_EQ(store.Find(broken), nullptr);
  EXPECT_EQ(store.Find(broken), nullptr);
  EXPECT_EQ(store.loads(), 3);
}

TEST_F(PictureStoreTest, KnowsTranslucentAndOpaquePictures) {
  // The two flags are not opposites: a picture with only alphas 0 and 255 is neither translucent
  // nor opaque.
  struct Case {
    const char* name;
    std::vector<std::uint32_t> pixels;
    bool alpha;
    bool translucent, opaque;
  };
  const std::vector<std::uint32_t> solid(8, 0x336699ffu);
  std::vector<std::uint32_t> cutOut = solid;
  cutOut[3] = 0x33669900u;
  std::vector<std::uint32_t> soft = cutOut;
  // Alpha 254, one short of full, is enough to make the picture translucent.
  soft[5] = 0x336699feu;
  const Case cases[] = {{"solid", solid, true, false, true},
                        {"no-alpha-channel", kMixed, false, false, true},
                        {"cut-out", cutOut, true, false, false},
                        {"soft-edge", soft, true, true, false}};
  backend::PictureStore store(renderer_, "", false);
  for (const Case& c : cases) {
    // The names must differ, since the shared store would answer a repeated path with the picture
    // it already holds.
    const backend::Picture* picture = store.Find(Write(c.name, c.pixels, c.alpha));
    ASSERT_NE(picture, nullptr) << c.name;
    EXPECT_EQ(picture->translucent, c.translucent) << c.name;
    EXPECT_EQ(picture->opaque, c.opaque) << c.name;
  }
}

// The pixels read back are the texture's, in its format; as silhouettes, white where at least half opaque.
TEST_F(PictureStoreTest, ReadsAPicturesPixelsInItsTexturesFormat) {
  for (const bool silhouettes : {false, true}) {
    backend::PictureStore store(renderer_, "", silhouettes);
    backend::Picture* picture = store.Find(Write(silhouettes ? "silhouette" : "pixels", kMixed));
    ASSERT_NE(picture, nullptr);
    const backend::PicturePixels* read = store.PixelsOf(*picture);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(store.PixelsOf(*picture), read);
    ASSERT_EQ(read->width, 4);
    ASSERT_EQ(read->height, 2);
    std::vector<std::uint32_t> rgba(8);
    // 16 is the bytes in a row on both sides, so the pixels read back must be packed without gaps.
    ASSERT_EQ(SDL_ConvertPixels(4, 2, read->format, read->pixels.data(), 16, SDL_PIXELFORMAT_RGBA8888, rgba.data(), 16),
              0);
    for (std::size_t i = 0; i < 8; ++i) {
      const std::uint32_t alpha = kMixed[i] & 0xffu;
      // Pixel 0 has alpha 128, right on the limit, so its silhouette is opaque white; pixel 2 with
      // alpha 0 becomes white with alpha 0, not black.
      const std::uint32_t expected = !silhouettes ? kMixed[i] : alpha >= 128 ? 0xffffffffu : 0xffffff00u;
      EXPECT_EQ(rgba[i], expected) << "pixel " << i << (silhouettes ? " (silhouette)" : "");
    }
  }
}

}  // namespace
