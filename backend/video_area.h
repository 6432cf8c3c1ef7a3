#pragma once
// The video player's area. Nothing is decoded and the engine's VideoPlayer names no target (no renderer, rect or
// camera plane), so each active-and-enabled player is drawn as the usual engine's default camera target: the
// main camera's far plane, i.e. the whole view of Camera::main(), behind everything that camera draws. It is a
// dark rectangle with a play-progress bar along its bottom (time / length; empty until the player is prepared)
// and, while the player is not running (stopped, paused, or not yet started), a light play sign in its middle.
// A parent sees where the video plays and whether it moves.

#include <SDL.h>

#include "engine/math/color.h"

namespace backend {

struct VideoAreaShape {
  SDL_FRect area;      // the whole view
  SDL_FRect track;     // the progress bar's track
  SDL_FRect progress;  // its played part (width 0 at the start)
  bool showPlaySign;
  SDL_FPoint playSign[3];
};

inline constexpr engine::Color kVideoAreaColour{0.08f, 0.08f, 0.1f, 1.0f};
inline constexpr engine::Color kVideoTrackColour{0.3f, 0.3f, 0.32f, 1.0f};
inline constexpr engine::Color kVideoProgressColour{0.95f, 0.95f, 0.95f, 1.0f};

// The shape for a view of `width` x `height` pixels (y down) showing `time` of `length` seconds.
VideoAreaShape VideoAreaFor(float width, float height, double time, double length, bool running);

}  // namespace backend
