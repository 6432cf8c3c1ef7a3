/*
 * Finds numerals whose digits are drawn out of place. NumeralFaults asks the function stored by
 * SetNumeralsOfPlay for the numerals shown, takes an ink box for each digit from the drawn screen,
 * and passes neighbouring boxes to PairFault, whose text becomes the fault. Without a stored
 * function the result is empty.
 */
#include "engine/driver/numeral_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/driver/object_path.h"
#include "engine/game_object.h"

namespace engine::driver {

namespace {

// Built on first use, so the setter works even when called while other globals are still being
// initialised.
NumeralsOfPlay& Numerals() {
  static NumeralsOfPlay numerals;
  return numerals;
}

// The box of the pixels the screen shows of the digit's own draws, or nothing when it draws nothing there, is not
// wholly on the screen (another rule's) or is drawn too small to read (shrunk away).
std::optional<ScreenBox> InkBox(const GameObject& digit, const DrawnScreen& screen) {
  if (!digit.activeInHierarchy()) return std::nullopt;
  const auto extent = screen.ExtentOf(digit);
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  if (!extent || extent->box.x0 < 0.0f || extent->box.y0 < 0.0f || extent->box.x1 > w || extent->box.y1 > h ||
      extent->box.height() < kLeastDigitPixels)
    return std::nullopt;
  // Rounded outwards to whole pixels: 10.2 to 19.5 scans 10 through 19. The screen test above
  // keeps the scan inside the picture.
  const int x0 = static_cast<int>(std::floor(extent->box.x0)), x1 = static_cast<int>(std::ceil(extent->box.x1));
  const int y0 = static_cast<int>(std::floor(extent->box.y0)), y1 = static_cast<int>(std::ceil(extent->box.y1));
  std::optional<ScreenBox> ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t draw = screen.DrawAt(x, y);
      // Another object's draw may fall between the digit's first and last, so the range only sorts
      // out pixels early and the owner decides.
      if (draw < extent->firstDraw || draw > extent->lastDraw || screen.ObjectOfDraw(draw) != &digit) continue;
      const ScreenBox pixel{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1),
                            static_cast<float>(y + 1)};
      ink = ink ? ScreenBox{std::min(ink->x0, pixel.x0), std::min(ink->y0, pixel.y0), std::max(ink->x1, pixel.x1),
                            std::max(ink->y1, pixel.y1)}
                : pixel;
    }
  }
  return ink ? ink : std::optional<ScreenBox>(extent->box);  // wholly covered: its picture's box
}

// What is wrong with digit `later` standing after `earlier` ("" when they stand as a number is written).
std::string PairFault(const ScreenBox& earlier, const ScreenBox& later, std::size_t index) {
  // index counts the later digit from zero, so it is also the earlier digit's number counted from
  // one. The tests run in order and the first that fails gives the text.
  const double earlierHeight = earlier.y1 - earlier.y0, laterHeight = later.y1 - later.y0;
  const double earlierWidth = earlier.x1 - earlier.x0, laterWidth = later.x1 - later.x0;
  const double shared = std::min(earlier.y1, later.y1) - std::max(earlier.y0, later.y0);
  const double shorter = std::min(earlierHeight, laterHeight);
  char text[200];
  // Boxes 40 and 20 px tall that share 10 px have half the shorter one's height in common, under
  // 0.6, so they fail. shared is negative when one lies wholly above the other, hence the clamp in
  // the message.
  if (shared < kLeastLineShare * shorter) {
    std::snprintf(text, sizeof text,
                  "digit %zu does not stand on the line of digit %zu: they share %.0f %% of the shorter one's height "
                  "(at least %.0f %%)",
                  index + 1, index, 100.0 * std::max(0.0, shared) / shorter, 100.0 * kLeastLineShare);
    return text;
  }
  // How far they overlap side to side (a digit beyond its neighbour overlaps it by none).
  const double overlap = std::min(earlier.x1, later.x1) - std::max(earlier.x0, later.x0);
  const double narrower = std::min(earlierWidth, laterWidth);
  // With widths of 20 and 10 px, 4 px of overlap passes and 5 px fails. Digits that stand apart
  // give a negative overlap and pass.
  if (overlap > kMostOverlapShare * narrower) {
    std::snprintf(text, sizeof text,
                  "digit %zu lies over digit %zu by %.0f px, %.0f %% of the narrower one's width (at most %.0f %%)",
                  index + 1, index, overlap, 100.0 * overlap / narrower, 100.0 * kMostOverlapShare);
    return text;
  }
  const double earlierMiddle = (earlier.x0 + earlier.x1) / 2.0, laterMiddle = (later.x0 + later.x1) / 2.0;
  if (laterMiddle <= earlierMiddle) {
    std::snprintf(text, sizeof text, "digit %zu stands left of digit %zu: the number reads backwards", index + 1,
                  index);
    return text;
  }
  const double gap = later.x0 - earlier.x1;
  const double taller = std::max(earlierHeight, laterHeight);
  // Beside a 40 px tall digit a gap of 20 px passes, and one of 24 px, 60 %, fails.
  if (gap > kMostGapShare * taller) {
    std::snprintf(text, sizeof text,
                  "digit %zu stands %.0f px right of digit %zu, %.0f %% of the taller one's height (at most %.0f %%)",
                  index + 1, gap, index, 100.0 * gap / taller, 100.0 * kMostGapShare);
    return text;
  }
  return "";
}

}  // namespace

void SetNumeralsOfPlay(NumeralsOfPlay numerals) { Numerals() = std::move(numerals); }

std::vector<ScreenFault> NumeralFaults(const DrawnScreen& screen) {
  std::vector<ScreenFault> faults;
  if (!Numerals()) return faults;
  std::vector<ShownNumeral> numerals;
  Numerals()(numerals);
  for (const ShownNumeral& shown : numerals) {
    if (shown.numeral == nullptr || !shown.numeral->activeInHierarchy()) continue;
    std::optional<ScreenBox> earlier;
    for (std::size_t i = 0; i < shown.digits.size(); ++i) {
      const std::optional<ScreenBox> box =
          shown.digits[i] != nullptr ? InkBox(*shown.digits[i], screen) : std::optional<ScreenBox>();
      std::string fault = earlier && box ? PairFault(*earlier, *box, i) : "";
      // Stored even when empty: a digit without a box breaks the chain, so digits 1 and 3 are not
      // compared across a missing 2.
      earlier = box;
      if (fault.empty()) continue;
      faults.push_back({shown.numeral, ObjectPathOf(*shown.numeral), kRuleNumeral, "its digits are not written as a number: " + fault});
      break;
    }
  }
  return faults;
}

}  // namespace engine::driver
