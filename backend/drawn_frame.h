#pragma once
// DrawnFrame: the driver's drawn screen (engine/driver/drawn_screen.h) made with the backend. Render draws the
// current world twice with SDL's software renderer into surfaces in memory (no display needed): once in colour
// and once with the same traversal as draw numbers (an OffscreenFrame with a DrawRecord), so each pixel knows its
// colour and the last draw that covered it.

#include <optional>
#include <string>
#include <unordered_map>

#include "backend/draw_record.h"
#include "backend/offscreen_frame.h"
#include "engine/driver/drawn_screen.h"

namespace backend {

class DrawnFrame : public engine::driver::DrawnScreen {
 public:
  explicit DrawnFrame(std::string imageRoot);
  DrawnFrame(const DrawnFrame&) = delete;
  DrawnFrame& operator=(const DrawnFrame&) = delete;

  // Draws the frame at the engine's screen size. Returns false and sets *error when SDL cannot.
  bool Render(std::string* error);
  // The colour frame (for screenshots of the same frame).
  OffscreenFrame& colour() { return colour_; }

  int width() const override { return colour_.width(); }
  int height() const override { return colour_.height(); }
  std::uint32_t ColourAt(int x, int y) const override;
  std::uint32_t DrawAt(int x, int y) const override;
  const engine::GameObject* ObjectOfDraw(std::uint32_t draw) const override;
  bool IsSparks(std::uint32_t draw) const override;
  bool IsBareSparks(std::uint32_t draw) const override;
  engine::driver::PixelRows Rows() const override;
  std::optional<engine::driver::DrawnExtent> ExtentOf(const engine::GameObject& object) const override;

 private:
  OffscreenFrame colour_;
  DrawRecord record_;
  OffscreenFrame ids_;
  std::unordered_map<const engine::GameObject*, engine::driver::DrawnExtent> extents_;
};

}  // namespace backend
