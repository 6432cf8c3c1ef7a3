// Text pictures are laid out as the app lays out its text: a number reads left to right, also inside Persian
// text, which reads right to left. Persian one (۱) is a tall stroke and zero (۰) a small dot at mid height, so
// where the topmost ink lies tells which way a picture reads.
#include "tools/assets/text_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/font.h"

namespace {

struct TopCase {
  std::string name;
  std::string text;
  double topInkFrom;  // the topmost ink lies between these fractions of the width, from the left
  double topInkTo;
};
void PrintTo(const TopCase& c, std::ostream* out) { *out << c.name; }

class TextPicture : public testing::TestWithParam<TopCase> {};

TEST_P(TextPicture, ReadsInTheAppsOrder) {
  const TopCase& c = GetParam();
  assets::Picture picture(240, 120);
  std::string error;
  ASSERT_TRUE(assets::DrawText(std::string(platform::kDefaultFontFamily), c.text, assets::TextStyle::Fill,
                               assets::Rgba{0.0, 0.0, 0.0, 1.0}, assets::Rgba{0.0, 0.0, 0.0, 0.0}, 1.0, picture, &error))
      << error;
  int topX = -1;
  for (int y = 0; y < picture.height() && topX < 0; ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.AlphaAt(x, y) > 128) {
        topX = x;
        break;
      }
    }
  }
  ASSERT_GE(topX, 0) << "nothing drawn";
  const double at = static_cast<double>(topX) / picture.width();
  EXPECT_GE(at, c.topInkFrom) << c.text;
  EXPECT_LE(at, c.topInkTo) << c.text;
}

INSTANTIATE_TEST_SUITE_P(TextPicture, TextPicture,
                         testing::Values(TopCase{"TenReadsLeftToRight", "۱۰", 0.0, 0.5},
                                         TopCase{"OneAfterZeroStandsRight", "۰۱", 0.5, 1.0},
                                         // "ب ۱۰": the number after the letter is drawn left of it.
                                         TopCase{"NumberAfterALetterStandsLeft", "ب ۱۰", 0.0, 0.34},
                                         TopCase{"NumberBeforeALetterStandsRight", "۱۰ ب", 0.5, 1.0}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
