/*
 * Switches the look of a built numeral by walking two sets of its objects: the eye pairs listed in
 * its Number, and the digit objects under its first child. Each pose passes a small visitor to
 * ForEachEye or ForEachDigit, which do the lookups and leave out what is missing. Nothing here
 * remembers the current pose: visibility is set outright, but sorting orders are changed relative
 * to their present value, so every raise needs its opposite call later.
 */
#include "games/numbers/numeral/numeral_poses.h"

#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "gamekit/scene/look_at_mouse.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/numeral_parts.h"

#include <algorithm>

namespace numerals {

namespace {

constexpr int kLiftOrders = 10;
constexpr int kMostDigits = 3;

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void Raise(engine::SpriteRenderer* sprite, int delta) {
  if (sprite != nullptr) sprite->SetSortingOrder(sprite->sortingOrder() + delta);
}

// Calls visit(eye, closedEye) for every eye pair of the numeral (either may be null).
template <class Visit>
void ForEachEye(const engine::GameObject& numeral, Visit visit) {
  const Number* number = numeral.GetComponent<Number>();
  if (number == nullptr) return;
  // The two lists are matched by index, and closedEyes may be the shorter one: with three eyes and
  // two closed eyes, the third eye is still visited, with null as its partner.
  for (std::size_t i = 0; i < number->eyes.size(); ++i) {
    engine::GameObject* closed = i < number->closedEyes.size() ? number->closedEyes[i].Get() : nullptr;
    visit(number->eyes[i].Get(), closed);
  }
}

template <class Visit>
void ForEachDigit(const engine::GameObject& numeral, Visit visit) {
  const engine::GameObject* holder = Child(numeral, 0);
  if (holder == nullptr) return;
  // Children past the third are ignored, since the longest value, 100, has three digits.
  const int digits = std::min(holder->transform().childCount(), kMostDigits);
  for (int i = 0; i < digits; ++i) {
    if (engine::GameObject* digit = Child(*holder, i)) visit(*digit);
  }
}

}  // namespace

void OpenEyes(const engine::GameObject& numeral) {
  ForEachEye(numeral, [](engine::GameObject* eye, engine::GameObject* closed) {
    Show(closed, false);
    if (eye == nullptr) return;
    Show(Pupil(*eye), false);
    Show(eye, true);
  });
}

void CloseEyes(const engine::GameObject& numeral) {
  ForEachEye(numeral, [](engine::GameObject* eye, engine::GameObject* closed) {
    Show(closed, true);
    Show(eye, false);
  });
}

void ShowOpenEyes(const engine::GameObject& numeral) {
  ForEachEye(numeral, [](engine::GameObject* eye, engine::GameObject* closed) {
    Show(closed, false);
    Show(eye, true);
  });
}

void WatchFinger(const engine::GameObject& numeral, bool watching) {
  ForEachEye(numeral, [watching](engine::GameObject* eye, engine::GameObject* closed) {
    Show(eye, watching);
    Show(closed, !watching);
    if (eye == nullptr) return;
    Show(Child(*eye, 0), !watching);
    engine::GameObject* pupil = Pupil(*eye);
    Show(pupil, watching);
    if (auto* look = pupil != nullptr ? pupil->GetComponent<LookAtMouse>() : nullptr) look->face = watching;
  });
}

// Lifting and putting down must alternate, because the order is shifted and not stored: a sprite
// at order 5 goes to 15 and back to 5, while two lifts in a row would leave it at 25.
void LiftEyes(const engine::GameObject& numeral, bool lifted) {
  const int delta = lifted ? kLiftOrders : -kLiftOrders;
  ForEachEye(numeral, [lifted, delta](engine::GameObject* eye, engine::GameObject* closed) {
    Show(closed, !lifted);
    Show(eye, lifted);
    if (eye == nullptr) return;
    Raise(eye->GetComponent<engine::SpriteRenderer>(), delta);
    Raise(SpriteOfChild(*eye, 0), delta);
    if (lifted) Show(Child(*eye, 1), false);
  });
}

void SetDigitsMove(const engine::GameObject& numeral, bool move) {
  ForEachDigit(numeral, [move](engine::GameObject& digit) {
    if (auto* animator = digit.GetComponent<engine::Animator>()) animator->SetBool("Move", move);
  });
}

// A negative delta lowers the digits again, so a caller undoes a raise of 10 with -10.
void RaiseDigits(const engine::GameObject& numeral, int delta) {
  ForEachDigit(numeral, [delta](engine::GameObject& digit) { Raise(SpriteOfChild(digit, 0), delta); });
}

}  // namespace numerals
