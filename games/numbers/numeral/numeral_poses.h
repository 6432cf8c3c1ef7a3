#pragma once
// What the number games do to a built numeral (a Number on the object's root, its digit objects the children of
// its first child): open and close its eyes, let it watch the finger, raise it while dragged, and let its digits
// dance (the animator bool "Move" of each digit object). Objects without a Number (the plus sign) are left alone
// by the eye poses; missing children and components are skipped.

#include "engine/game_object.h"

namespace numerals {

// Eyes open, pupils resting: each closed eye hidden, each eye shown with its following pupil hidden.
void OpenEyes(const engine::GameObject& numeral);
// Each closed eye shown, each eye hidden.
void CloseEyes(const engine::GameObject& numeral);
// Each closed eye hidden and each eye shown, pupils as they are.
void ShowOpenEyes(const engine::GameObject& numeral);
// Watching (true): eye shown, closed eye hidden, the eye's child 0 hidden, the pupil shown and turning toward the
// pointer (LookAtMouse face). Not watching (false): the reverse, face cleared.
void WatchFinger(const engine::GameObject& numeral, bool watching);
// Picked up (true): closed eyes hidden, eyes shown, the eye's sprite and its child 0's drawn 10 orders higher, the
// eye's child 1 hidden. Put down (false): closed eyes shown, eyes hidden, both orders 10 lower.
void LiftEyes(const engine::GameObject& numeral, bool lifted);
// "Move" on every digit object (first child's children, at most three).
void SetDigitsMove(const engine::GameObject& numeral, bool move);
// Each digit's first child drawn `delta` orders higher.
void RaiseDigits(const engine::GameObject& numeral, int delta);

}  // namespace numerals
