#pragma once
// DesktopWindow: the run shown in an SDL window. Open() makes the window at the size asked for (the engine's
// screen size for the whole run: the window does not resize); AfterFrame() draws the frame with FrameRenderer,
// presents it, turns the window's events into engine input for the next frame and waits out the rest of the
// frame's time, so the app runs at its frame rate in real time.
//
// Input: the left mouse button is touch 0 (down, move while held, up), which the engine's input also reads as
// mouse button 0 and the mouse position; the mouse moving with no button held moves the mouse position; SDL touch events are touches 1, 2, ... by finger (positions from the window's normalised
// ones). Screen points have their origin at the bottom-left, as the engine's. Closing the window ends the run.
// Touch() plays a scripted touch with the desktop's pointer (backend/desktop_pointer.h), so it comes back through
// the same events as the mouse.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/desktop_pointer.h"
#include "backend/frame_renderer.h"
#include "engine/driver/script_runner.h"

namespace backend {

// True when a display can be asked for: SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool DisplayAvailable();
// The SDL video driver a window asks for: SDL_VIDEODRIVER when set (the person's choice), else "x11" when DISPLAY
// is set, else "wayland" when WAYLAND_DISPLAY is; "" when none is. SDL is never left to choose: when the display
// it tries first cannot be opened (an X server busy starting or resetting), it falls to its offscreen driver,
// whose windows no one sees and which has no desktop pointer.
std::string WindowVideoDriver();

class DesktopWindow {
 public:
  DesktopWindow(std::string title, std::string imageRoot, double frameSeconds);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window at width x height on the WindowVideoDriver() driver; sets both to the window's real size.
  // False with *error when SDL cannot, or that driver cannot be had (the error names the driver and the display).
  bool Open(int& width, int& height, std::string* error);
  // False once the window was closed.
  bool AfterFrame();
  // The current world's frame drawn in the window, read back from the renderer's target before it is presented
  // (ARGB8888, rows top down, the window's size), then presented. False with *error when the window is not open or
  // SDL cannot read it.
  bool CaptureFrame(std::vector<std::uint32_t>& argb, std::string* error);
  // The SDL renderer the window draws with ("opengl", "software", ...); "" while it is not open.
  std::string rendererName() const;
  // The pointer moved to `screen` (Down, Move) and the left button pressed (Down) or released (Up, Cancel), then
  // the window's events read: the next frame has the touch. False with *error when there is no desktop pointer,
  // or for a script finger other than 0: the desktop has one pointer (XTEST makes no touches), so a second finger
  // cannot be made there and the command fails saying so.
  bool Touch(engine::driver::TouchAction action, int finger, engine::Vector2 screen, std::string* error);
  void Close();

 private:
  void ReadEvents();
  void Handle(const SDL_Event& event);
  float FlipY(float y) const { return static_cast<float>(height_) - y; }

  std::string title_;
  std::string imageRoot_;
  double frameSeconds_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  std::unique_ptr<DesktopPointer> pointer_;  // opened by the first Touch()
  bool pointerPressed_ = false;
  int width_ = 0;
  int height_ = 0;
  bool mouseHeld_ = false;
  bool closed_ = false;
  bool videoStarted_ = false;
  std::uint64_t nextFrameCounter_ = 0;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> engine touch id (1, 2, ...)
  int nextFingerId_ = 1;
};

}  // namespace backend
