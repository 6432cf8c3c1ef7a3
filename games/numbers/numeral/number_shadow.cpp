/*
 * Lays out the outline of a value with the same plan that Number uses, so both put their digits in
 * the same places.
 */
#include "games/numbers/numeral/number_shadow.h"

#include "engine/instantiate.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/numbers/numeral/numeral_parts.h"
#include "games/numbers/numeral/numeral_plan.h"

void NumberShadow::Describe(engine::TypeBuilder<NumberShadow>& t) {
  t.Field("number", &NumberShadow::number);
  t.Field("shadowsObjects", &NumberShadow::shadowsObjects);
  t.Field("shadowsHolder", &NumberShadow::shadowsHolder);
  t.Field("currentShadows", &NumberShadow::currentShadows);
  t.Field("shadows", &NumberShadow::shadows);
  t.Method("SetShadows", &NumberShadow::SetShadows);
}

void NumberShadow::SetShadows() {
  if (built_) return;
  // Marked as built before the text is checked, so a failed attempt is not repeated.
  built_ = true;
  const auto plan = numerals::PlanNumeral(number);
  if (!plan) return warnings_.Warn(0, *this, "number \"" + number + "\" is not a value from 0 to 100");
  shadows = plan->digits;
  engine::GameObject* holder = shadowsHolder.Get();
  if (holder == nullptr) return warnings_.Warn(1, *this, "no shadowsHolder");
  for (std::size_t i = 0; i < plan->digits.size(); ++i) {
    const auto digit = static_cast<std::size_t>(plan->digits[i]);
    if (digit >= shadowsObjects.size() || !shadowsObjects[digit]) {
      // Shadows made for earlier digits stay: if 47 lacks the template for 7, the 4 remains in
      // currentShadows.
      return warnings_.Warn(2, *this, "no shadow template for " + number);
    }
    engine::GameObject* made = engine::Instantiate(shadowsObjects[digit], &holder->transform(), false);
    // The sprite is looked for on the shadow object itself, not on child 0 as for a numeral's
    // digit. Order 4 keeps it beneath digit bodies at 7.
    if (auto* sprite = made->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(numerals::kShadowOrder);
    made->transform().SetLocalPosition(plan->digitPositions[i]);
    currentShadows.emplace_back(made);
  }
}
