#include "program/numerals_of_play.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_shadow.h"
#include "games/numbers/numeral/numeral_parts.h"

void NumeralsOfPlay(std::vector<engine::driver::ShownNumeral>& out) {
  for (const Number* number : engine::Object::FindObjectsOfType<Number>()) {
    if (!number->isActiveAndEnabled()) continue;
    engine::driver::ShownNumeral shown{&number->gameObject(), {}};
    for (const auto& digit : number->currentNumbers) {
      const engine::SpriteRenderer* body = digit ? numerals::SpriteOfChild(*digit, 0) : nullptr;
      shown.digits.push_back(body != nullptr ? &body->gameObject() : nullptr);
    }
    out.push_back(std::move(shown));
  }
  for (const NumberShadow* shadow : engine::Object::FindObjectsOfType<NumberShadow>()) {
    if (!shadow->isActiveAndEnabled()) continue;
    engine::driver::ShownNumeral shown{&shadow->gameObject(), {}};
    for (const auto& digit : shadow->currentShadows) shown.digits.push_back(digit.Get());
    out.push_back(std::move(shown));
  }
}
