/*
 * Holds one process-wide set of screen metrics, which the getters read and the setters change only
 * after checking their input.
 */
#include "engine/screen.h"

#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
constexpr float kDefaultDpi = 160.0f;

struct ScreenState {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  float dpi = kDefaultDpi;
};

// Built on first use, so it is ready even for calls made during static initialisation.
ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetResolution(int width, int height) {
  // Both sizes are tested before either is stored, so 800x0 leaves the old width too.
  if (width < 1 || height < 1) {
    Debug::LogWarning("Screen.SetResolution: ignored bad size " + std::to_string(width) + "x" +
                      std::to_string(height));
    return;
  }
  State().width = width;
  State().height = height;
}

void Screen::SetDpi(float dpi) {
  // NaN would pass the `<= 0` test, so isfinite has to catch it.
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    Debug::LogWarning("Screen.SetDpi: ignored bad density " + std::to_string(dpi));
    return;
  }
  State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
