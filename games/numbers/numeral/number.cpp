/*
 * Turns the text of a value into digit, attachment and eye objects under the holder. PlanNumeral
 * supplies indices, slots and positions, and SetNumber carries them out against the designer
 * lists. The digits come first, because attachments and eyes find their slots by looking up a
 * digit's index in currentNumbers. FitTapBox also reads that list, and the colouring step runs
 * last over the pieces that were really made. Every list access by a plan index goes through a
 * range check, so a short list costs a piece or a colour and the rest is still built.
 */
#include "games/numbers/numeral/number.h"

#include "engine/instantiate.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/numbers/numeral/numeral_plan.h"
#include "games/numbers/numeral/numeral_parts.h"

#include <cstddef>

namespace {

// Each entry is the key under which warnings_ logs once. Digits, attachments and eyes share
// kNoTemplate, so after a missing digit template a missing eye template logs nothing more.
enum Problem : unsigned { kBadNumber, kNoHolder, kNoTemplate, kNoSlot, kNoColour, kNoClip, kNoAnimator };

// Gives nullptr for an index outside the list, negative ones included, so plan indices can be
// passed without a check. The pointer leads into the vector itself and must not be kept across a
// change to that list.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

}  // namespace

void Number::Describe(engine::TypeBuilder<Number>& t) {
  t.Field("assetsPrefab", &Number::assetsPrefab);
  t.Field("baloons", &Number::baloons);
  t.Field("legs", &Number::legs);
  t.Field("eyePrefabs", &Number::eyePrefabs);
  t.Field("closedEyePrefab", &Number::closedEyePrefab);
  t.Field("numbersObjects", &Number::numbersObjects);
  t.Field("numbersColors", &Number::numbersColors);
  t.Field("assetsColor", &Number::assetsColor);
  t.Field("eyesColor", &Number::eyesColor);
  t.Field("numbersAnimator", &Number::numbersAnimator);
  t.Field("numbersHolder", &Number::numbersHolder);
  t.Field("seriousClips", &Number::seriousClips);
  t.Field("funnyClips", &Number::funnyClips);
  t.Field("number", &Number::number);
  t.Field("numbers", &Number::numbers);
  t.Field("assetKind", &Number::assetKind);
  t.Field("currentNumbers", &Number::currentNumbers);
  t.Field("assets", &Number::assets);
  t.Field("eyes", &Number::eyes);
  t.Field("closedEyes", &Number::closedEyes);
  t.Field("seriousClip", &Number::seriousClip);
  t.Field("funnyClip", &Number::funnyClip);
  t.Method("SetNumber", &Number::SetNumber);
}

// The built_ flag is set before the text is checked, so a bad text or a missing holder is final:
// correcting `number` and calling again builds nothing.
void Number::SetNumber() {
  if (built_) return;
  built_ = true;
  const auto plan = numerals::PlanNumeral(number);
  if (!plan) return warnings_.Warn(kBadNumber, *this, "number \"" + number + "\" is not a value from 0 to 100");
  numbers = plan->digits;
  // For 0 this block is skipped and assetKind keeps its -1. For 10 the clips are set from index 9,
  // while assetKind still becomes -1 because the last digit is 0.
  if (plan->clipIndex >= 0) {
    const auto* serious = At(seriousClips, plan->clipIndex);
    const auto* funny = At(funnyClips, plan->clipIndex);
    if (serious == nullptr || funny == nullptr) warnings_.Warn(kNoClip, *this, "clip lists too short for " + number);
    // The two clips are taken independently, so when one list is too short the other clip is still
    // set.
    if (serious != nullptr) seriousClip = *serious;
    if (funny != nullptr) funnyClip = *funny;
    assetKind = static_cast<AssetKind>(plan->assetKind);
  }
  engine::GameObject* holder = numbersHolder.Get();
  // Without a holder the digits, clips and asset kind are already stored, but no object is made
  // and the tap box stays as it was.
  if (holder == nullptr) return warnings_.Warn(kNoHolder, *this, "no numbersHolder");

  // For 47 the index is 3, from the first digit 4, and both digits get that colour; 0 and 100 use
  // index 9. A null colour leaves the templates' own tint.
  const engine::Color* body = At(numbersColors, plan->bodyColorIndex);
  if (body == nullptr) warnings_.Warn(kNoColour, *this, "numbersColors too short");
  for (std::size_t i = 0; i < plan->digits.size(); ++i) {
    const engine::Prefab* digit = At(numbersObjects, plan->digits[i]);
    // The second test catches an entry that is in range but holds no prefab.
    if (digit == nullptr || !*digit) {
      warnings_.Warn(kNoTemplate, *this, "no digit template for " + number);
      break;  // later digits would stand in the wrong places
    }
    engine::GameObject* made = engine::Instantiate(*digit, &holder->transform(), false);
    made->transform().SetLocalPosition(plan->digitPositions[i]);
    if (body != nullptr) {
      if (auto* sprite = numerals::SpriteOfChild(*made, 0)) sprite->SetColor(*body);
    }
    // Only an unbroken run of digits is stored, so index i here is digit i of the plan.
    // Attachments and eyes rely on that match.
    currentNumbers.emplace_back(made);
  }
  FitTapBox();
  auto* animator = holder->GetComponent<engine::Animator>();
  if (animator == nullptr) animator = holder->AddComponent<engine::Animator>();
  // The last digit picks the controller, so 7 and 47 share one. With none to set, the holder keeps
  // its Animator as it is.
  if (const auto* controller = At(numbersAnimator, plan->animatorIndex); controller != nullptr && *controller) {
    animator->SetRuntimeAnimatorController(*controller);
  } else {
    warnings_.Warn(kNoAnimator, *this, "numbersAnimator too short");
  }

  // Legs and baloons have lists of their own, and the Asset case leaves the switch to use
  // assetsPrefab. A null result means the index is out of range.
  auto templateOf = [this](const numerals::AttachmentPlan& a) -> const engine::Prefab* {
    switch (a.source) {
      case numerals::AttachmentSource::Leg: return At(legs, a.templateIndex);
      case numerals::AttachmentSource::Baloon: return At(baloons, a.templateIndex);
      case numerals::AttachmentSource::Asset: break;
    }
    return At(assetsPrefab, a.templateIndex);
  };
  for (const numerals::AttachmentPlan& a : plan->attachments) {
    // At serves only as the range check here; the reference is then resolved separately and may
    // itself be empty. A digit that was not built ends up as a missing slot below.
    const engine::GameObject* digit = At(currentNumbers, a.digit) ? currentNumbers[static_cast<std::size_t>(a.digit)].Get()
                                                                  : nullptr;
    // The slot group follows the last digit and is not the template index: for 36 the group is 5
    // on both digits, while the capsule template is entry 4 of assetsPrefab.
    engine::Transform* slot = digit != nullptr ? numerals::AttachmentSlot(*digit, plan->assetKind, a.slot) : nullptr;
    const engine::Prefab* made = templateOf(a);
    if (slot == nullptr) {
      warnings_.Warn(kNoSlot, *this, "attachment slot missing for " + number);
      continue;
    }
    if (made == nullptr || !*made) {
      warnings_.Warn(kNoTemplate, *this, "attachment template missing for " + number);
      continue;
    }
    engine::GameObject* attachment = engine::Instantiate(*made, slot, false);
    if (!a.keepTemplateOffset) attachment->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    assets.emplace_back(attachment);
  }
  for (const numerals::EyePlan& e : plan->eyes) {
    const engine::GameObject* digit = At(currentNumbers, e.digit) ? currentNumbers[static_cast<std::size_t>(e.digit)].Get()
                                                                  : nullptr;
    engine::Transform* openSlot = digit != nullptr ? numerals::EyeSlot(*digit, true, e.slot) : nullptr;
    engine::Transform* closedSlot = digit != nullptr ? numerals::EyeSlot(*digit, false, e.slot) : nullptr;
    const engine::Prefab* open = At(eyePrefabs, e.templateIndex);
    const engine::Prefab* closed = At(closedEyePrefab, e.templateIndex);
    // Both slots and both templates are checked before either eye is made, so eyes and closedEyes
    // grow together and one index names a matching pair.
    if (openSlot == nullptr || closedSlot == nullptr) {
      warnings_.Warn(kNoSlot, *this, "eye slot missing for " + number);
      continue;
    }
    if (open == nullptr || closed == nullptr || !*open || !*closed) {
      warnings_.Warn(kNoTemplate, *this, "eye template missing for " + number);
      continue;
    }
    engine::GameObject* eye = engine::Instantiate(*open, openSlot, false);
    eye->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine::GameObject* closedEye = engine::Instantiate(*closed, closedSlot, false);
    closedEye->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    eyes.emplace_back(eye);
    closedEyes.emplace_back(closedEye);
  }
  // Only 0 leaves here, with a plain digit and nothing to colour or hide.
  if (!plan->colouring) return;

  const engine::Color* eyeColour = At(eyesColor, plan->eyeColorIndex);
  const engine::Color* assetColour = At(assetsColor, plan->assetColorIndex);
  if (eyeColour == nullptr || assetColour == nullptr) warnings_.Warn(kNoColour, *this, "colour lists too short");
  // A null colour is passed on as it is: the painting functions skip the tint but still hide the
  // open eyes and set the draw orders.
  numerals::ColourEyes(eyes, closedEyes, eyeColour);
  numerals::ColourAttachments(assets, plan->colourDigit, eyeColour, assetColour);
  for (const auto& digit : currentNumbers) {
    if (const engine::GameObject* d = digit.Get()) {
      if (auto* sprite = numerals::SpriteOfChild(*d, 0)) sprite->SetSortingOrder(numerals::kBodyOrder);
    }
  }
  // Hidden attachments stay in `assets`, where games can find and show them. For last digit 0 the
  // plan holds no attachments, so there is nothing to hide.
  if (plan->colourDigit != 0) {
    for (const auto& attachment : assets) {
      if (engine::GameObject* a = attachment.Get()) a->SetActive(false);
    }
  }
}

// Works only from currentNumbers, so it must run after the digit loop. Without a collider on this
// object it does nothing.
void Number::FitTapBox() {
  auto* box = GetComponent<engine::BoxCollider2D>();
  if (box == nullptr) return;
  bool any = false;
  engine::Bounds around;
  for (const auto& digit : currentNumbers) {
    engine::SpriteRenderer* body = digit ? numerals::SpriteOfChild(*digit, 0) : nullptr;
    if (body == nullptr) continue;
    const engine::Bounds local = body->localBounds();
    for (const engine::Vector3 corner : {local.min(), local.max()}) {
      // Each corner goes from the body sprite's space to this object's, the space in which the
      // collider's size and offset are given. Corners at (2, 1) and (4, 3) give size (2, 2) and
      // offset (3, 2).
      const engine::Vector3 here = numerals::InAncestorSpace(body->transform(), transform(), corner);
      // The first corner starts the bounds as a single point; growing the default bounds instead
      // could pull in an area no digit covers.
      if (!any) around = engine::Bounds(here, {0.0f, 0.0f, 0.0f});
      around.Encapsulate(here);
      any = true;
    }
  }
  // With no body sprite found, the collider keeps the size the game gave it.
  if (!any) return;
  box->SetSize({around.size().x, around.size().y});
  box->SetOffset({around.center.x, around.center.y});
}
