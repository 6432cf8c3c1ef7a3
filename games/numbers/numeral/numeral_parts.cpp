/*
 * Finds the parts of digits and eyes by child index and paints them. The slot look-ups walk down
 * one child at a time and stop with nullptr at the first gap, so a caller needs to test only the
 * end result. Number uses them while building, then hands its finished lists to ColourEyes and
 * ColourAttachments.
 */
#include "games/numbers/numeral/numeral_parts.h"

#include "engine/transform.h"

namespace numerals {

namespace {

// A null colour or a negative order leaves that property as it is, so a caller can change either
// one alone.
void Paint(engine::SpriteRenderer* sprite, const engine::Color* colour, int order) {
  if (sprite == nullptr) return;
  if (colour != nullptr) sprite->SetColor(*colour);
  if (order >= 0) sprite->SetSortingOrder(order);
}

constexpr int kKeepOrder = -1;

}  // namespace

engine::GameObject* Child(const engine::GameObject& object, int index) {
  engine::Transform* child = object.transform().GetChild(index);
  return child != nullptr ? &child->gameObject() : nullptr;
}

engine::SpriteRenderer* SpriteOfChild(const engine::GameObject& object, int index) {
  const engine::GameObject* child = Child(object, index);
  return child != nullptr ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// For the second wing on a digit, group is 2 and slot is 1: child 2 of the digit, then its child
// 2, then child 1 of that.
engine::Transform* AttachmentSlot(const engine::GameObject& digit, int group, int slot) {
  const engine::GameObject* holder = Child(digit, 2);
  const engine::GameObject* slots = holder != nullptr ? Child(*holder, group) : nullptr;
  const engine::GameObject* place = slots != nullptr ? Child(*slots, slot) : nullptr;
  return place != nullptr ? &place->transform() : nullptr;
}

engine::Transform* EyeSlot(const engine::GameObject& digit, bool open, int slot) {
  const engine::GameObject* holder = Child(digit, 1);
  const engine::GameObject* slots = holder != nullptr ? Child(*holder, open ? 1 : 0) : nullptr;
  const engine::GameObject* place = slots != nullptr ? Child(*slots, slot) : nullptr;
  return place != nullptr ? &place->transform() : nullptr;
}

// Applies scale, then rotation, then position at each level, and stops before the ancestor's own
// transform. Point (1, 0, 0) under scale 2 and position (3, 0, 0), unrotated, becomes (5, 0, 0).
engine::Vector3 InAncestorSpace(const engine::Transform& from, const engine::Transform& ancestor, engine::Vector3 point) {
  for (const engine::Transform* t = &from; t != nullptr && t != &ancestor; t = t->parent()) {
    point = t->localRotation() * engine::Vector3::Scale(point, t->localScale()) + t->localPosition();
  }
  return point;
}

// An eye with one child has no child 2, so callers must expect nullptr.
engine::GameObject* Pupil(const engine::GameObject& eye) {
  return Child(eye, eye.transform().childCount() == 2 ? 1 : 2);
}

void ColourEyes(const std::vector<engine::Ref<engine::GameObject>>& eyes,
                const std::vector<engine::Ref<engine::GameObject>>& closedEyes, const engine::Color* eyeColour) {
  for (std::size_t i = 0; i < eyes.size(); ++i) {
    if (engine::GameObject* eye = eyes[i].Get()) {
      eye->SetActive(false);
      // The eye's own sprite gets a draw order but no tint; the eye colour goes to its children.
      Paint(eye->GetComponent<engine::SpriteRenderer>(), nullptr, kEyeOrder);
      Paint(SpriteOfChild(*eye, 0), eyeColour, kEyeChildOrder);
      const int children = eye->transform().childCount();
      if (children == 2) Paint(SpriteOfChild(*eye, 1), eyeColour, kEyeChildOrder);
      if (children == 3) {
        // Order 8 puts the middle child behind the eye's own sprite at 9, while the outer two lie
        // in front at 10.
        Paint(SpriteOfChild(*eye, 1), eyeColour, kClosedEyeOrder);
        Paint(SpriteOfChild(*eye, 2), eyeColour, kEyeChildOrder);
      }
    }
    // A closed eye is painted even when its open partner no longer exists, but closed eyes beyond
    // the length of `eyes` are not reached.
    if (i < closedEyes.size()) {
      if (engine::GameObject* closed = closedEyes[i].Get()) {
        Paint(closed->GetComponent<engine::SpriteRenderer>(), eyeColour, kClosedEyeOrder);
      }
    }
  }
}

// One digit serves the whole list because every attachment of a numeral is of the last digit's
// kind, also those worn by the first digit. Draw orders stay as the templates have them.
void ColourAttachments(const std::vector<engine::Ref<engine::GameObject>>& assets, int colourDigit,
                       const engine::Color* eyeColour, const engine::Color* assetColour) {
  for (const auto& ref : assets) {
    engine::GameObject* a = ref.Get();
    if (a == nullptr) continue;
    switch (colourDigit) {
      case 0: break;
      case 5:  // legs
        Paint(a->GetComponent<engine::SpriteRenderer>(), eyeColour, kKeepOrder);
        Paint(SpriteOfChild(*a, 0), assetColour, kKeepOrder);
        break;
      case 6:  // capsules
        Paint(SpriteOfChild(*a, 0), assetColour, kKeepOrder);
        Paint(SpriteOfChild(*a, 1), assetColour, kKeepOrder);
        Paint(SpriteOfChild(*a, 2), eyeColour, kKeepOrder);
        break;
      case 8:  // tentacles
        // The coloured sprites sit on child 0 and on that child's own child 2, so without child 0
        // neither is painted.
        if (engine::GameObject* arm = Child(*a, 0)) {
          Paint(arm->GetComponent<engine::SpriteRenderer>(), assetColour, kKeepOrder);
          Paint(SpriteOfChild(*arm, 2), eyeColour, kKeepOrder);
        }
        break;
      default:
        Paint(a->GetComponent<engine::SpriteRenderer>(), assetColour, kKeepOrder);
        break;
    }
  }
}

}  // namespace numerals
