#pragma once
// The idle-hint hand's animator controller, shared by the generated games: the hand (the hint's first child) plays
// its tap gesture while it shows on a tap target, three seconds per clip of the state it is in (one state, one
// clip here). The drag demonstration turns the animator off and shows the hint's DragUp / DragDown sprites.

#include <nlohmann/json.hpp>

namespace art {

inline constexpr const char* kHandTapController = "hand-tap";

inline nlohmann::ordered_json HandTapController() {
  using Json = nlohmann::ordered_json;
  return {{"kind", "animatorController"},
          {"name", kHandTapController},
          {"states", Json::array({{{"name", "Tap"}, {"clips", Json::array({{{"name", "tap"}, {"length", 1.0}}})}}})}};
}

}  // namespace art
