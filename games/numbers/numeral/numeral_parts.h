#pragma once
// The child structure of a numeral's pieces, and the colouring step of Number (number.h).
//
// A digit object: child 0 the body sprite; child 1 the eye holder (its child 0 holds the closed-eye slots, its
// child 1 the open-eye slots, one slot per eye index); child 2 the attachment holder (children 0 .. 8 are the slot
// groups of the nine attachment kinds, each holding its slots by index). An open eye is a sprite with one to three
// child sprites; its following pupil is child 1 when it has exactly two children, else child 2.
// Every look-up answers nullptr for a missing child or component.

#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"

#include <vector>

namespace numerals {

inline constexpr int kShadowOrder = 4;
inline constexpr int kBodyOrder = 7;
inline constexpr int kClosedEyeOrder = 8;
inline constexpr int kEyeOrder = 9;
inline constexpr int kEyeChildOrder = 10;

engine::GameObject* Child(const engine::GameObject& object, int index);
engine::SpriteRenderer* SpriteOfChild(const engine::GameObject& object, int index);
engine::Transform* AttachmentSlot(const engine::GameObject& digit, int group, int slot);
engine::Transform* EyeSlot(const engine::GameObject& digit, bool open, int slot);
// `point` in `from`'s local units expressed in `ancestor`'s (composed from the local transforms, so it holds for a
// numeral scaled to nothing too); `ancestor` must be `from` or above it.
engine::Vector3 InAncestorSpace(const engine::Transform& from, const engine::Transform& ancestor, engine::Vector3 point);
// The following pupil of an open eye (child 1 of an eye with exactly two children, else child 2).
engine::GameObject* Pupil(const engine::GameObject& eye);

// Colouring step 1: eyes hidden, coloured `eyeColour` (when given) and ordered; closed eyes likewise.
void ColourEyes(const std::vector<engine::Ref<engine::GameObject>>& eyes,
                const std::vector<engine::Ref<engine::GameObject>>& closedEyes, const engine::Color* eyeColour);
// Colouring step 2: attachment colours by the colouring digit L (5 legs, 6 capsules, 8 tentacles, 0 nothing, else
// the attachment's own sprite). A missing colour leaves that part alone.
void ColourAttachments(const std::vector<engine::Ref<engine::GameObject>>& assets, int colourDigit,
                       const engine::Color* eyeColour, const engine::Color* assetColour);

}  // namespace numerals
