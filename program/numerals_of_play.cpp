/*
 * Collects the numerals on show in two passes, numerals first and then the silhouettes that none
 * of them covers. Both passes use the same list of numerals, fetched once at the start.
 */
#include "program/numerals_of_play.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/object.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_shadow.h"
#include "games/numbers/numeral/numeral_parts.h"

namespace {

constexpr float kOnSilhouette = 0.05f;  // world units

// Whether a numeral stands on the silhouette (laid out on it, or placed): its digits hide the outline's, and are
// looked at themselves.
bool Covered(const NumberShadow& shadow, const std::vector<Number*>& numbers) {
  // Only x and y count, and both must be within the limit: an offset of 0.04 in each covers the
  // silhouette, 0.06 in either does not. Inactive numerals cover nothing.
  const engine::Vector3 at = shadow.transform().position();
  for (const Number* number : numbers) {
    const engine::Vector3 there = number->transform().position();
    if (number->isActiveAndEnabled() && std::abs(there.x - at.x) < kOnSilhouette &&
        std::abs(there.y - at.y) < kOnSilhouette)
      return true;
  }
  return false;
}

}  // namespace

void NumeralsOfPlay(std::vector<engine::driver::ShownNumeral>& out) {
  const std::vector<Number*> numbers = engine::Object::FindObjectsOfType<Number>();
  for (const Number* number : numbers) {
    if (!number->isActiveAndEnabled()) continue;
    engine::driver::ShownNumeral shown{&number->gameObject(), {}};
    for (const auto& digit : number->currentNumbers) {
      const engine::SpriteRenderer* body = digit ? numerals::SpriteOfChild(*digit, 0) : nullptr;
      // A digit without a body picture still gets a null entry, so later digits keep their place
      // in the number.
      shown.digits.push_back(body != nullptr ? &body->gameObject() : nullptr);
    }
    out.push_back(std::move(shown));
  }
  for (const NumberShadow* shadow : engine::Object::FindObjectsOfType<NumberShadow>()) {
    if (!shadow->isActiveAndEnabled() || Covered(*shadow, numbers)) continue;
    engine::driver::ShownNumeral shown{&shadow->gameObject(), {}};
    for (const auto& digit : shadow->currentShadows) shown.digits.push_back(digit.Get());
    out.push_back(std::move(shown));
  }
}
