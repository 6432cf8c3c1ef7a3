#pragma once
// The screen metrics in pixels. There is no window yet: the values are whatever the host or a test set.
// Main thread only. Default 1920x1080 at 160 dpi.

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();

  // Sets the size in pixels. Both must be at least 1; a bad size is logged as a warning and ignored.
  static void SetResolution(int width, int height);
  // Sets the pixel density. Must be finite and above 0; a bad value is logged as a warning and ignored.
  static void SetDpi(float dpi);

  // Restores the defaults.
  static void Reset();
};

}  // namespace engine
