#include "backend/desktop_pointer.h"

#include <SDL_syswm.h>
// After SDL_syswm.h: Xlib's macros (None, Bool, ...) stay out of the header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <utility>

namespace backend {

struct DesktopPointer::XDisplay {
  Display* display = nullptr;  // SDL's connection: its events are the window's
};

std::unique_ptr<DesktopPointer> DesktopPointer::Open(SDL_Window* window, std::string* error) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const SDL_bool got = window != nullptr ? SDL_GetWindowWMInfo(window, &info) : SDL_FALSE;
  if (got != SDL_TRUE) {
    *error = std::string("no desktop pointer: ") + (window == nullptr ? "no window" : SDL_GetError());
    return nullptr;
  }
  if (info.subsystem != SDL_SYSWM_X11) {
    *error = "no desktop pointer: the window is not on an X11 display";
    return nullptr;
  }
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (XTestQueryExtension(info.info.x11.display, &eventBase, &errorBase, &major, &minor) == False) {
    *error = "no desktop pointer: the X server has no XTEST extension";
    return nullptr;
  }
  // SDL drops a click that comes within 10 ms of the window getting the focus (the click that focused it); a
  // scripted press is never such a click, and the window gets the focus in its first frames, where scripts tap.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  auto display = std::make_unique<XDisplay>();
  display->display = info.info.x11.display;
  return std::unique_ptr<DesktopPointer>(new DesktopPointer(window, std::move(display)));
}

DesktopPointer::DesktopPointer(SDL_Window* window, std::unique_ptr<XDisplay> display)
    : window_(window), display_(std::move(display)) {}

DesktopPointer::~DesktopPointer() = default;

void DesktopPointer::MoveTo(int x, int y) {
  SDL_WarpMouseInWindow(window_, x, y);
  XSync(display_->display, False);
}

void DesktopPointer::SetLeftButton(bool down) {
  XTestFakeButtonEvent(display_->display, Button1, down ? True : False, CurrentTime);
  XSync(display_->display, False);
}

}  // namespace backend
