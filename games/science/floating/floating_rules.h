#pragma once
// The plain rules of the floating and sinking lab, kept apart from the components so tests can read them.
#include <vector>

namespace science::floating {

inline constexpr int kCopyCount = 6;
// Sorting-order steps: a copy in the row sits 100 above its template, a picked copy 10 above where it was.
inline constexpr int kRowRaise = 100;
inline constexpr int kPickRaise = 10;

// Which tray template each of the copies is made from, in order. The walk restarts at 0 whenever it reaches the
// last template, so the last one is never used (copy k is template k mod (L - 1)). Fewer than two templates give
// no copies at all.
std::vector<int> TrayCopyOrder(int templateCount, int copies = kCopyCount);

// How far a copy's sorting order is lowered when it is dropped: the first drop takes away the row raise as well.
int DropLowering(bool droppedBefore);

// Seconds a splash effect lives for an entry of the given (mass-weighted) vertical speed.
float SplashLifetime(float velocity);

}  // namespace science::floating
