#pragma once
// DesktopPointer: the desktop's own pointer over an SDL window, for runs whose scripted touches must arrive as the
// window's real mouse events. Moving warps the pointer into the window (SDL_WarpMouseInWindow); the left button
// is pressed and released through the X server's XTEST extension, so both come back to the window as the X
// server's motion and button events, read by SDL's event loop like a person's mouse. After each call every event
// it caused has reached SDL's queue (the X connection is synced), so the window's next poll sees it.
//
// X11 only (SDL's x11 video driver, an X server with XTEST: Xorg, Xvfb); Open() says why it cannot elsewhere.

#include <memory>
#include <string>

#include <SDL.h>

namespace backend {

class DesktopPointer {
 public:
  // The pointer of the X display `window` is on; nullptr with *error when it is not on X11 or XTEST is missing.
  static std::unique_ptr<DesktopPointer> Open(SDL_Window* window, std::string* error);
  ~DesktopPointer();
  DesktopPointer(const DesktopPointer&) = delete;
  DesktopPointer& operator=(const DesktopPointer&) = delete;

  // The pointer to pixel (x, y) of the window (SDL's coordinates: origin top-left).
  void MoveTo(int x, int y);
  // The left button down or up where the pointer is.
  void SetLeftButton(bool down);

 private:
  struct XDisplay;
  DesktopPointer(SDL_Window* window, std::unique_ptr<XDisplay> display);

  SDL_Window* window_;
  std::unique_ptr<XDisplay> display_;
};

}  // namespace backend
