#pragma once
// The plain rules of the gravity ramp lab: the plank angles, the closest-angle pick and the stop judgement.
#include <array>
#include <vector>

namespace science::gravity {

// The plank angles (local z rotation, degrees) appended after the designer's own: one more book each.
inline constexpr std::array<float, 5> kBuiltInAngles{351.637f, 344.629f, 338.34f, 333.092f, 328.015f};
// A ball is judged once its squared speed is strictly below this.
inline constexpr float kRestSpeedSquared = 0.02f;

// The entry of `list` closest to `number`; on equal distance the later entry wins. An empty list gives 0.
float getClosestInList(const std::vector<float>& list, float number);

// The angle index AddBook moves to (the book to show), or -1 when every book is in.
int NextBookIndex(const std::vector<float>& angles, float plankAngle);
// The angle index RemoveBook moves to (the book to hide is this + 1), or -1 when no book is in.
int PreviousBookIndex(const std::vector<float>& angles, float plankAngle);

// A stopped ball wins when it lies strictly between the two markers.
bool StopsInGoal(float ballX, float leftMarkerX, float rightMarkerX);

}  // namespace science::gravity
