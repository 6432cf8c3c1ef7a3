#pragma once
// The placing rules of check-screen (engine/driver/screen_checks.h), on what the program names of a game where a
// child puts pieces on their places (`Placing`, asked of PlayObjects::placing):
//
// Looks filled (kRuleLooksFilled): a place still waiting for its piece must not look like a piece put there. The
// place and its piece are drawn from pictures framed alike (the piece put there covers the place), so for each
// `waiting` pair every pixel the place's family (it and its children) shows is compared with the pixel its piece's
// family shows at the same share of its drawn box (the piece wherever it is drawn now, at whatever size): at least
// kPlainLookShare of them must stand kPlainLookContrast or more apart (WCAG 2 luminance ratio). Fewer than
// kLeastCompared such pixels (a place or piece that shows nothing, or is covered) pass: nothing to compare; a faint
// one is the faint rule's.
//
// Outside its holder (kRuleOutsideHolder): a piece lies inside the slot or tray that holds it. For each `held` pair,
// the box of all the piece's family drew (but its sparks) lies inside the box of all its holder's family drew,
// grown by kHoldSlackPixels on every side. A piece or holder that draws nothing passes.
//
// Faint (kRuleFaint): a picture of play (PlayObjects::pictures) must show. One whose family draws nothing at least
// half opaque, while a sprite or image of it is enabled with a picture at a colour alpha above 0 and under 0.5, is
// drawn too faint to be made out (the drawn screen leaves such draws to what lies below).

#include <functional>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"

namespace engine::driver {

inline constexpr const char* kRuleLooksFilled = "looks filled";
inline constexpr const char* kRuleOutsideHolder = "outside its holder";
inline constexpr const char* kRuleFaint = "faint";
inline constexpr double kPlainLookContrast = 1.5;
inline constexpr double kPlainLookShare = 0.3;
inline constexpr long kLeastCompared = 50;
inline constexpr float kHoldSlackPixels = 3.0f;

// A place that waits for its piece, and the piece that goes there (wherever it is drawn now).
struct WaitingPlace {
  const GameObject* place = nullptr;
  const GameObject* piece = nullptr;
};
// A piece at rest in what holds it (a slot of a tray).
struct HeldPiece {
  const GameObject* piece = nullptr;
  const GameObject* holder = nullptr;
};
struct Placing {
  std::vector<WaitingPlace> waiting;
  std::vector<HeldPiece> held;
};

// The program's hook that names them (program/main.cpp), which PlayObjects::placing starts from; unset: none.
void RegisterPlacing(PlacingHook hook);
PlacingHook RegisteredPlacing();

// The looks-filled and outside-its-holder faults of what `placing` names, in its order.
std::vector<ScreenFault> PlacingFaults(const DrawnScreen& screen, const PlacingHook& placing);
// The faint rule's fault of one picture of play ("" when it holds).
std::string FaintFault(const GameObject& picture, const DrawnScreen& screen);

}  // namespace engine::driver
