/*
 * Draws the world in colour and as draw numbers, then folds the recorded draws into one extent per
 * object, keyed by its address. Pixel queries read the two surfaces, draw queries index the record
 * with the number less 1, and ExtentOf looks in the map of the last Render that got through both
 * passes.
 */
#include "backend/drawn_frame.h"

#include <algorithm>
#include <utility>

#include "engine/screen.h"

namespace backend {
namespace {

// How far a drawn aspect lies from a picture's own: the larger over the smaller, less 1 (0: none kept).
float AspectDifference(float own, float drawn) {
  // The negated tests also turn a NaN away.
  if (!(own > 0.0f) || !(drawn > 0.0f)) return 0.0f;
  return std::max(own, drawn) / std::min(own, drawn) - 1.0f;
}

engine::driver::ScreenBox BoxAround(const engine::driver::ScreenBox& a, const engine::driver::ScreenBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

DrawnFrame::DrawnFrame(std::string imageRoot) : colour_(imageRoot), ids_(imageRoot, &record_) {}

bool DrawnFrame::Render(std::string* error) {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (!colour_.Render(w, h, error) || !ids_.Render(w, h, error)) return false;
  extents_.clear();
  const float height = static_cast<float>(h);
  std::uint32_t number = 0;
  for (const DrawRecord::Draw& d : record_.draws()) {
    // Counted before the skip below, so that numbers stay in step with the painted ones.
    ++number;
    if (!d.drewAny || d.object == nullptr) continue;
    // SDL's pixels run top down; the screen's bottom up.
    const engine::driver::ScreenBox box{d.x0, height - d.y1, d.x1, height - d.y0};
    // Sparks widen the object's box but not its solid box.
    const auto solid = d.sparks ? std::nullopt : std::optional<engine::driver::ScreenBox>(box);
    auto [it, added] =
        extents_.try_emplace(d.object, engine::driver::DrawnExtent{box, number, number, d.fontPixels, solid});
    engine::driver::DrawnExtent& e = it->second;
    // The most distorted picture wins. A first draw at its exact aspect differs by 0, no more than
    // the new entry's 0, so `added` lets it in.
    if (AspectDifference(d.ownAspect, d.drawnAspect) > AspectDifference(e.ownAspect, e.drawnAspect) ||
        (added && d.ownAspect > 0.0f)) {
      e.ownAspect = d.ownAspect;
      e.drawnAspect = d.drawnAspect;
    }
    if (added) continue;
    e.fontPixels = std::max(e.fontPixels, d.fontPixels);
    e.box = BoxAround(e.box, box);
    if (solid) e.solidBox = e.solidBox ? BoxAround(*e.solidBox, box) : box;
    e.lastDraw = number;
  }
  return true;
}

// Row 0 is the screen's bottom, so at height 600 it reads surface row 599; the shift drops the
// lowest byte.
std::uint32_t DrawnFrame::ColourAt(int x, int y) const { return colour_.PixelAt(x, height() - 1 - y) >> 8; }

std::uint32_t DrawnFrame::DrawAt(int x, int y) const { return ids_.PixelAt(x, height() - 1 - y) >> 8; }

bool DrawnFrame::IsBareSparks(std::uint32_t draw) const {
  // IsSparks goes first because it also checks that the number is in range.
  return IsSparks(draw) && record_.draws()[draw - 1].bare;
}

engine::driver::PixelRows DrawnFrame::Rows() const {
  int colourPitch = 0, drawPitch = 0;
  const std::uint32_t* colours = colour_.Pixels(&colourPitch);
  const std::uint32_t* draws = ids_.Pixels(&drawPitch);
  // Both pointers are handed out with a single pitch, so differing pitches give empty rows.
  if (colours == nullptr || draws == nullptr || colourPitch != drawPitch) return {};
  return {colours, draws, colourPitch};
}

const engine::GameObject* DrawnFrame::ObjectOfDraw(std::uint32_t draw) const {
  if (draw == 0 || draw > record_.draws().size()) return nullptr;
  return record_.draws()[draw - 1].object;
}

bool DrawnFrame::IsSparks(std::uint32_t draw) const {
  return draw != 0 && draw <= record_.draws().size() && record_.draws()[draw - 1].sparks;
}

std::optional<engine::driver::DrawnExtent> DrawnFrame::ExtentOf(const engine::GameObject& object) const {
  auto found = extents_.find(&object);
  if (found == extents_.end()) return std::nullopt;
  return found->second;
}

}  // namespace backend
