#pragma once
// The clipped rule of check-screen (engine/driver/screen_checks.h): what a list holds is drawn only inside its
// viewport. For every active LoopListView with a content and a viewport, each row (each active child of the
// content) whose family (the row and its children) shows at a screen pixel whose centre lies more than
// kClipSlackPixels outside the viewport's rect is a fault of that row: a row scrolled part way out must be cut at
// the viewport's edge (a RectMask2D on the viewport), not drawn over the list's frame or past the screen's edge.
// The pixels are what the screen shows (DrawnScreen::DrawAt), so a draw covered there by a later one is not
// counted; a screen whose draws are not told apart (a screenshot read back) shows no fault.

#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"

namespace engine::driver {

inline constexpr const char* kRuleClipped = "clipped";  // a list's row drawn outside its viewport
inline constexpr float kClipSlackPixels = 1.0f;

// The clipped rule's faults, one per row, in the lists' creation order.
std::vector<ScreenFault> ClippedFaults(const DrawnScreen& screen);

// Whether the object sits in a list's content and its rect is not wholly inside the list's viewport: a row the
// list has scrolled part way out, cut at the viewport's edge. Its outline there is the cut, not its own, so the
// stand-out rule leaves it until the list brings it wholly in.
bool CutByListViewport(const GameObject& object);

}  // namespace engine::driver
