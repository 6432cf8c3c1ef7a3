#pragma once
// DrawnScreen: the frame as the program drew it, for the driver's screen checks (engine/driver/screen_checks.h).
// The engine draws nothing: a program's renderer makes it (the app's: backend/drawn_frame.h) through
// RunnerOptions::drawnScreen.
//
// Pixels are screen pixels with the origin at the bottom-left, as touches are. Each pixel has its colour and the
// draw that shows there: every sprite, image, text, line, particle system or video area the renderer drew is one
// draw, numbered from 1 in the order drawn (0: nothing, only the background). A draw shows at a pixel when it
// was the last to cover it at least half opaque (its colour's alpha at least 0.5 and, for a picture, the
// picture's alpha there at least 0.5; a letter shape covers every pixel it has ink on, its soft edges included);
// fainter draws leave the pixel to what lies below. A particle system's draw is sparks: it shows at its pixels but
// covers nothing there (the screen checks' rule, docs/driver.md).

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
}

namespace engine::driver {

// A box in screen pixels (origin bottom-left), x0 <= x1 and y0 <= y1.
struct ScreenBox {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  float area() const { return width() * height(); }
  // The part inside a screen of `w` x `h` pixels (empty boxes have no area).
  ScreenBox ClippedTo(float w, float h) const;
};

// Where an object drew, over all its draws: their box (not cut to the screen) and their first and last numbers.
struct DrawnExtent {
  ScreenBox box;
  std::uint32_t firstDraw = 0;
  std::uint32_t lastDraw = 0;
  // For a text: its font size on the screen, pixels per em (0 when it drew no letter at least half opaque).
  float fontPixels = 0.0f;
  // The box of its draws that are no sparks (a particle system's, which pass over in a moment); unset when it drew
  // only sparks.
  std::optional<ScreenBox> solidBox;
  // Of its draws that are pictures meant to keep their shape (a simple sprite or image whose picture is not marked
  // to stretch; sliced, tiled and filled ones are not), the one drawn furthest from its own aspect: that picture's
  // aspect (width over height) and the aspect it was drawn at on the screen. 0: it drew no such picture.
  float ownAspect = 0.0f;
  float drawnAspect = 0.0f;
};

// Direct reads of a drawn screen's pixels, for the checks that look at many: its colours and its draw numbers as
// rows of 32-bit words whose low 24 bits are the colour (0xRRGGBB) or the draw, the first row the screen's top and
// `pitch` words from one row to the next. Null when the program keeps no such rows (ColourAt and DrawAt tell).
struct PixelRows {
  const std::uint32_t* colours = nullptr;
  const std::uint32_t* draws = nullptr;
  int pitch = 0;
};

class DrawnScreen {
 public:
  virtual ~DrawnScreen() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The pixel's colour as 0xRRGGBB (0 outside the screen).
  virtual std::uint32_t ColourAt(int x, int y) const = 0;
  // The draw that shows at the pixel (0: none, or outside the screen).
  virtual std::uint32_t DrawAt(int x, int y) const = 0;
  // The object a draw belongs to (nullptr for 0 or an unknown number).
  virtual const GameObject* ObjectOfDraw(std::uint32_t draw) const = 0;
  // Whether the draw is a particle system's sparks (false for 0 or an unknown number).
  virtual bool IsSparks(std::uint32_t /*draw*/) const { return false; }
  // Whether the draw is sparks drawn without a picture on them: solid squares.
  virtual bool IsBareSparks(std::uint32_t /*draw*/) const { return false; }
  // The same pixels as ColourAt and DrawAt give, as rows (none: read them one by one).
  virtual PixelRows Rows() const { return {}; }
  // Where the object drew itself (its children's draws are theirs); nothing when it drew nothing.
  virtual std::optional<DrawnExtent> ExtentOf(const GameObject& object) const = 0;
};

}  // namespace engine::driver
