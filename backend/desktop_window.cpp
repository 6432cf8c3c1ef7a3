/*
 * Runs the window's life and its frame loop. Open() starts the video driver, window, renderer and
 * FrameRenderer in that order, each needing the one before, and Close() undoes them in reverse,
 * also after an Open() that failed halfway. AfterFrame(), CaptureFrame() and Touch() each drain
 * SDL's queue through ReadEvents() into Handle(), where events become engine input and a quit sets
 * closed_. The size read from the renderer in Open() is the one used for drawing, for flipping y
 * and for scaling finger positions.
 */
#include "backend/desktop_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/input.h"
#include "engine/math/vector2.h"

namespace backend {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool DisplayAvailable() { return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

std::string WindowVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (Set("DISPLAY")) return "x11";
  if (Set("WAYLAND_DISPLAY")) return "wayland";
  return "";
}

DesktopWindow::DesktopWindow(std::string title, std::string imageRoot, double frameSeconds)
    : title_(std::move(title)), imageRoot_(std::move(imageRoot)), frameSeconds_(frameSeconds) {}

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(int& width, int& height, std::string* error) {
  const std::string driver = WindowVideoDriver();
  if (driver.empty()) {
    *error = "no window: no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
    return false;
  }
  // The hint is read when the video subsystem starts, so it has to be set before
  // SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv(driver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
    *error = "no window: SDL's " + driver + " video driver did not start on display \"" +
             (display != nullptr ? display : "") + "\" (" + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;
  const char* current = SDL_GetCurrentVideoDriver();
  // A start that succeeded does not prove which driver runs, so the name is checked. Case is
  // ignored: "X11" in SDL_VIDEODRIVER matches SDL's "x11".
  if (current == nullptr || SDL_strcasecmp(current, driver.c_str()) != 0) {
    *error = "no window: SDL started the " + std::string(current != nullptr ? current : "no") +
             " video driver, not " + driver;
    Close();
    return false;
  }
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // When SDL's first choice of renderer cannot be made, the software renderer is tried before
  // giving up.
  if (window_ != nullptr && renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    *error = std::string("no window: ") + SDL_GetError();
    Close();
    return false;
  }
  // The output size can differ from the size asked for; the caller gets the real one back through
  // width and height.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  width = width_;
  height = height_;
  frame_ = std::make_unique<FrameRenderer>(renderer_, imageRoot_);
  nextFrameCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopWindow::Close() {
  // A scripted press still held is released first, while the display connection is open; otherwise
  // the desktop's button would stay down after the window is gone.
  if (pointerPressed_) pointer_->SetLeftButton(false);
  pointerPressed_ = false;
  pointer_.reset();
  // FrameRenderer was built on renderer_, so it goes before the renderer is destroyed.
  frame_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  // Balances a successful SDL_InitSubSystem; the flag makes a second Close(), such as the
  // destructor's, do nothing here.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool DesktopWindow::AfterFrame() {
  if (renderer_ == nullptr || closed_) return false;
  frame_->Draw(width_, height_);
  SDL_RenderPresent(renderer_);
  ReadEvents();
  // Real time: wait until this frame's time is up (a late frame starts the next one at once, no catching up).
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  // The deadline moves on by one frame from the last deadline, not from now, so small errors in
  // waiting do not add up. At 1,000,000,000 ticks a second, a frame of 0.02 s adds 20,000,000.
  nextFrameCounter_ += static_cast<std::uint64_t>(frameSeconds_ * static_cast<double>(frequency));
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (now < nextFrameCounter_) {
    // The division drops the part below a millisecond: 16,700,000 ticks left at 1,000,000,000 a
    // second wait 16 ms. The unwaited 0.7 ms stays in the next frame's wait, as the deadline
    // itself is exact.
    SDL_Delay(static_cast<Uint32>((nextFrameCounter_ - now) * 1000 / frequency));
  } else {
    nextFrameCounter_ = now;
  }
  return !closed_;
}

bool DesktopWindow::CaptureFrame(std::vector<std::uint32_t>& argb, std::string* error) {
  if (renderer_ == nullptr) {
    *error = "the window is not open";
    return false;
  }
  // Draws afresh instead of reading what AfterFrame() presented. No time is waited out here and
  // the deadline is left alone, so a capture does not lengthen the frame unless it runs past it.
  frame_->Draw(width_, height_);
  argb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Read before presenting: after a present the back buffer of an accelerated renderer holds nothing defined.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4) != 0) {
    *error = std::string("the window's frame could not be read: ") + SDL_GetError();
    return false;
  }
  SDL_RenderPresent(renderer_);
  ReadEvents();
  return true;
}

std::string DesktopWindow::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "";
  return info.name;
}

bool DesktopWindow::Touch(engine::driver::TouchAction action, int finger, engine::Vector2 screen,
                          std::string* error) {
  using engine::driver::TouchAction;
  if (finger != 0) {
    *error = "finger " + std::to_string(finger) +
             " cannot be made with --mouse: the desktop has one pointer (finger 0); run without --mouse for more";
    return false;
  }
  if (renderer_ == nullptr) {
    *error = "no desktop pointer: the window is not open";
    return false;
  }
  // After a failure pointer_ stays null, so the next Touch() tries to open it again.
  if (!pointer_) pointer_ = DesktopPointer::Open(window_, error);
  if (!pointer_) return false;
  if (action == TouchAction::Down || action == TouchAction::Move) {
    // Window pixels, top-left origin, on the window (a point on its far edge is the last pixel).
    const int x = std::clamp(static_cast<int>(std::lround(screen.x)), 0, width_ - 1);
    // The engine's y runs upwards: in a window 720 high, y = 0 flips to 720 and is clamped to row
    // 719, while y = 720 gives row 0.
    const int y = std::clamp(static_cast<int>(std::lround(FlipY(screen.y))), 0, height_ - 1);
    pointer_->MoveTo(x, y);
  }
  // The pointer has already moved, so the press lands on the new point. A second Down while
  // pressed just moves it, and an Up without a press does nothing.
  if (action == TouchAction::Down && !pointerPressed_) {
    pointer_->SetLeftButton(true);
    pointerPressed_ = true;
  } else if ((action == TouchAction::Up || action == TouchAction::Cancel) && pointerPressed_) {
    pointer_->SetLeftButton(false);
    pointerPressed_ = false;
  }
  ReadEvents();
  return true;
}

void DesktopWindow::ReadEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void DesktopWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends mouse events made from touches, marked SDL_TOUCH_MOUSEID. They are skipped
      // here and below, since the finger events already report the same touch and it would count
      // twice.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !mouseHeld_) {
        const engine::Vector2 p{static_cast<float>(event.button.x), FlipY(static_cast<float>(event.button.y))};
        mouseHeld_ = true;
        engine::Input::InjectTouchDown(0, p);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not taken as touch 0 is ignored, so each InjectTouchUp(0) here
      // follows an InjectTouchDown(0).
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && mouseHeld_) {
        mouseHeld_ = false;
        engine::Input::InjectTouchUp(0);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        const engine::Vector2 p{static_cast<float>(event.motion.x), FlipY(static_cast<float>(event.motion.y))};
        if (mouseHeld_) {
          engine::Input::InjectTouchMove(0, p);
        } else {
          engine::Input::InjectMouseMove(p);
        }
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const engine::Vector2 p{event.tfinger.x * static_cast<float>(width_),
                              FlipY(event.tfinger.y * static_cast<float>(height_))};
      auto found = fingers_.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        // A finger that is already down keeps its id; a repeated down event is dropped.
        if (found != fingers_.end()) break;
        // Ids are not reused: if fingers 1 and 2 lift, the next one to land is touch 3. Id 0 stays
        // the mouse's.
        const int id = nextFingerId_++;
        fingers_.emplace(event.tfinger.fingerId, id);
        engine::Input::InjectTouchDown(id, p);
      } else if (found != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
          engine::Input::InjectTouchMove(found->second, p);
        } else {
          engine::Input::InjectTouchUp(found->second);
          // Forgetting the finger lets SDL use the same fingerId again for a new touch with a new
          // id; motion for an unknown finger falls through unused.
          fingers_.erase(found);
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace backend
