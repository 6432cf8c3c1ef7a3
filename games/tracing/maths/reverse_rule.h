#pragma once
// The reverse rule of a double-traced letter in the letter journey: whether the character walks the letter
// backwards (`reverse`) and whether the letter's two passes swap (the compound's sub-shapes in reverse order).
// Inputs: the screen index and the number of screens, the game's direction codes g (`whereToGoNext`) and
// w (`whereTogo`), the letter's double-trace mode (0 None, 1 Vertical, 2 Horizontal) and the value the previous
// letter left.
//
// First or last screen, mode None (or an unknown mode): not reversed, passes kept.
// Vertical:   g in {2,5,7}: reverse. g in {1,4}: w in {2,5,7} reverse; w in {3,6,8} swap, no reverse; other w keep.
//             any other g: swap, no reverse.
// Horizontal: g in {1,5,6}: swap and reverse. g in {2,3}: w in {1,5,6} swap and reverse; w in {4,7,8} no reverse;
//             other w keep. any other g: no reverse.
namespace tracing {

struct ReverseChoice {
  bool reverse = false;
  bool swapPasses = false;
  friend bool operator==(const ReverseChoice&, const ReverseChoice&) = default;
};

ReverseChoice ReverseRule(int spaceIndex, int screenCount, int whereToGoNext, int whereTogo, int mode,
                          bool previousReverse);

}  // namespace tracing
