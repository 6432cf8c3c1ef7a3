// The screen checks that look at how a picture is drawn rather than where: squeezed pictures, blank controls and
// bare screen corners (engine/driver/screen_checks.h).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/driver/screen_checks.h"
#include "engine/game_object.h"
#include "engine/rendering/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace engine::driver {
namespace {

// The screen's pixels, from its rows when it keeps them (a control's middle is many pixels), else one by one.
class RowReader {
 public:
  explicit RowReader(const DrawnScreen& screen)
      : screen_(screen), rows_(screen.Rows()), width_(screen.width()), height_(screen.height()) {}
  // Draws and colours fall back to the screen separately, as either row pointer may be null.
  // Values read from the rows keep their low 24 bits.
  std::uint32_t Draw(int x, int y) const {
    if (rows_.draws == nullptr) return screen_.DrawAt(x, y);
    return rows_.draws[Index(x, y)] & 0xFFFFFFu;
  }
  std::uint32_t Colour(int x, int y) const {
    if (rows_.colours == nullptr) return screen_.ColourAt(x, y);
    return rows_.colours[Index(x, y)] & 0xFFFFFFu;
  }

 private:
  std::size_t Index(int x, int y) const {
    // The rows run from the top of the screen down while y counts from the bottom up: at a height
    // of 720, y = 0 is row 719. Rows are stepped by the pitch, which need not equal the width.
    return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(rows_.pitch) +
           static_cast<std::size_t>(x);
  }
  const DrawnScreen& screen_;
  PixelRows rows_;
  int width_;
  int height_;
};

bool OfFamily(const GameObject* shown, const GameObject& object) {
  return shown != nullptr && shown->transform().IsChildOf(object.transform());
}

bool HasText(const GameObject& o) { return o.GetComponent<Text>() != nullptr || o.GetComponent<TextMesh>() != nullptr; }

// The box of what the object and its active children drew, their sparks left out.
std::optional<ScreenBox> SolidFamilyBox(const GameObject& object, const DrawnScreen& screen) {
  // Stays empty until something was drawn, so an object without draws does not pull the box
  // towards (0, 0). Boxes (0, 0) to (10, 10) and (5, -2) to (20, 8) join to (0, -2) to (20, 10).
  std::optional<ScreenBox> box;
  if (auto extent = screen.ExtentOf(object)) box = extent->solidBox;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (auto b = SolidFamilyBox(child, screen)) {
      box = box ? ScreenBox{std::min(box->x0, b->x0), std::min(box->y0, b->y0), std::max(box->x1, b->x1),
                            std::max(box->y1, b->y1)}
                : *b;
    }
  }
  return box;
}

bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    // Each channel is made signed before the subtraction; unsigned, 0x10 - 0x12 would wrap to a
    // huge number instead of -2.
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kBareColourSlack || d < -kBareColourSlack) return false;
  }
  return true;
}

}  // namespace

std::string SqueezedFault(const GameObject& object, const DrawnScreen& screen) {
  const auto extent = screen.ExtentOf(object);
  // Written as !(x > 0) so that a NaN is turned away along with zero and negative aspects, before
  // the division below.
  if (!extent || !(extent->ownAspect > 0.0f) || !(extent->drawnAspect > 0.0f)) return "";
  const double own = extent->ownAspect, drawn = extent->drawnAspect;
  // Larger over smaller makes stretching and squeezing count alike: for a picture of aspect 1.0,
  // drawing it at 1.25 or at 0.8 both give 0.25.
  const double difference = std::max(own, drawn) / std::min(own, drawn) - 1.0;
  if (difference <= kMostSqueeze) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "its picture is drawn squeezed: at an aspect of %.2f (width over height) on the screen, its own %.2f, "
                "%.0f%% off (at most %.0f%%)",
                drawn, own, 100.0 * difference, 100.0 * kMostSqueeze);
  return text;
}

// Looks for a reason to pass the control, cheapest answer first: nothing drawn on the screen, a
// caption showing somewhere, a middle that is covered, or enough pixels in the middle that stand
// apart from their mean. A fault is left when none of these holds.
std::string BlankControlFault(const GameObject& control, const DrawnScreen& screen) {
  const auto box = SolidFamilyBox(control, screen);
  if (!box) return "";
  const int w = screen.width(), h = screen.height();
  const ScreenBox on = box->ClippedTo(static_cast<float>(w), static_cast<float>(h));
  if (on.area() <= 0.0f) return "";
  const RowReader pixels(screen);
  // One look at each draw number met: whether it is the family's, and a text's.
  std::uint32_t lastDraw = 0;
  bool lastInFamily = false, lastText = false;
  auto inFamily = [&](std::uint32_t draw) {
    // Draw 0 is no draw and never reaches the cache, so lastDraw can start at 0. Neighbouring
    // pixels mostly repeat a draw number, which spares the walk up the tree for each of them.
    if (draw == 0 || screen.IsSparks(draw)) return false;
    if (draw != lastDraw) {
      lastDraw = draw;
      const GameObject* shown = screen.ObjectOfDraw(draw);
      lastInFamily = OfFamily(shown, control);
      lastText = lastInFamily && HasText(*shown);
    }
    return lastInFamily;
  };
  const int x0 = std::clamp(static_cast<int>(std::floor(on.x0)), 0, w - 1);
  // The upper bounds are inclusive, hence the - 1: a box from 10.2 to 20.0 covers pixels 10 to 19.
  const int x1 = std::clamp(static_cast<int>(std::ceil(on.x1)) - 1, 0, w - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(on.y0)), 0, h - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(on.y1)) - 1, 0, h - 1);
  // A caption of its family that shows anywhere on it.
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // lastText describes this pixel only after inFamily has returned true for it, so the order
      // of the two tests matters.
      if (inFamily(pixels.Draw(x, y)) && lastText) return "";
    }
  }
  // Its middle: the mean luminance of the pixels it shows there, then the share that stand apart from it.
  const int mx = (x1 - x0) / 5, my = (y1 - y0) / 5;
  double sum = 0;
  long shown = 0;
  for (int y = y0 + my; y <= y1 - my; ++y) {
    for (int x = x0 + mx; x <= x1 - mx; ++x) {
      if (!inFamily(pixels.Draw(x, y))) continue;
      sum += RelativeLuminance(pixels.Colour(x, y));
      ++shown;
    }
  }
  // The middle may be wholly covered by other objects; there is nothing to judge then, and the
  // mean would divide by zero.
  if (shown == 0) return "";
  const double mean = sum / static_cast<double>(shown);
  long marks = 0;
  // A second pass is needed because the mean is known only after the first. If a tenth of the
  // middle has luminance 1.0 and the rest 0.2, the mean is 0.28; by the WCAG ratio the bright part
  // stands about 3.2:1 from it and the rest about 1.3:1.
  for (int y = y0 + my; y <= y1 - my; ++y) {
    for (int x = x0 + mx; x <= x1 - mx; ++x) {
      if (!inFamily(pixels.Draw(x, y))) continue;
      if (ContrastRatio(RelativeLuminance(pixels.Colour(x, y)), mean) >= kMarkContrast) ++marks;
    }
  }
  const double share = static_cast<double>(marks) / static_cast<double>(shown);
  if (share >= kLeastMarkShare) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "it shows no picture and no caption: no text of it shows and %.1f%% of its middle stands %.1f:1 from "
                "the rest (at least %.0f%%): a blank %.0f x %.0f px",
                100.0 * share, kMarkContrast, 100.0 * kLeastMarkShare, static_cast<double>(box->width()),
                static_cast<double>(box->height()));
  return text;
}

std::string BareCornerFault(const DrawnScreen& screen, std::uint32_t rgb) {
  const int w = screen.width(), h = screen.height();
  // On a screen smaller than the square, the side shrinks to fit, so the loops stay inside the
  // screen. Two corner squares may then overlap.
  const int side = std::min({kBareCornerPixels, w, h});
  if (side <= 0) return "";
  const RowReader pixels(screen);
  std::string bare;
  struct Corner {
    const char* name;
    int x0, y0;
  };
  const Corner corners[4] = {{"bottom left", 0, 0}, {"bottom right", w - side, 0}, {"top left", 0, h - side},
                             {"top right", w - side, h - side}};
  double worst = 0.0;
  for (const Corner& corner : corners) {
    long count = 0;
    for (int y = corner.y0; y < corner.y0 + side; ++y) {
      for (int x = corner.x0; x < corner.x0 + side; ++x) {
        // Both tests are needed: an object painted in the clear colour has a draw number and is
        // not bare.
        count += pixels.Draw(x, y) == 0 && NearColour(pixels.Colour(x, y), rgb) ? 1 : 0;
      }
    }
    const double share = static_cast<double>(count) / static_cast<double>(side * side);
    if (share <= kMostBareCornerShare) continue;
    // The message gives one figure for all the corners it names, the largest share among them.
    worst = std::max(worst, share);
    bare += std::string(bare.empty() ? "" : ", ") + corner.name;
  }
  if (bare.empty()) return "";
  char text[240];
  std::snprintf(text, sizeof text,
                "a screen corner shows the bare clear colour #%06X (up to %.0f%% of its %d px square, at most %.0f%%): %s",
                static_cast<unsigned>(rgb), 100.0 * worst, side, 100.0 * kMostBareCornerShare, bare.c_str());
  return text;
}

}  // namespace engine::driver
