#pragma once
// The gift-box runner's pure rules: the theme table, the wrong item's draw, the wrong round's draw and the
// all-but-last draws of clips and gifts. The component (memorize_runner_loop_on_handler.h) calls them.

#include <optional>

namespace gift_runner {

// The kinds of content, as Memorize_RunnerLoop_OnHandler::RunnerType numbers them.
enum class Kind { Alphabet = 0, Number = 1, Shape = 2 };

// The theme (0..3) of a level index by kind (ranges inclusive); none outside them (the theme set on the object
// stays).
std::optional<int> ThemeFor(Kind kind, int levelIndex);

// The wrong item's index: drawn from [0, count - 1), drawn again while it meets the level index. None when the
// list holds no such index (one entry, or two at level index 0): the game then repeats the level item in every
// round instead of drawing for ever.
std::optional<int> DrawFalseIndex(int levelIndex, int count);

// The round (from 1) that brings the wrong item: drawn from [1, rounds).
int DrawWrongRound(int rounds);

// A uniform index below count - 1 (the last entry is never drawn unless it is the only one); -1 for an empty list.
int AllButLastIndex(int count);

inline constexpr int kRounds = 4;
// A dropped item is accepted within this squared 2D distance of its target.
inline constexpr float kAcceptSqrDistance = 1.5f;
// The glide to the centre ends after the first step taken from within this squared 2D distance.
inline constexpr float kGlideSqrDistance = 0.5f;
inline constexpr float kGlideRate = 2.5f;
// A tile's layer has reached the centre once its x is below the camera's x + this.
inline constexpr float kCentreMargin = 0.05f;

// The scroll speed of layer i in units per second: (2 + 10 i) / 12.
inline float LayerSpeed(int layer) { return (2.0f + 10.0f * static_cast<float>(layer)) / 12.0f; }

}  // namespace gift_runner
