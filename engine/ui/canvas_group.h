#pragma once
// CanvasGroup: settings shared by a UI subtree.
// - alpha: opacity for a renderer, multiplied down nested groups (GroupAlpha); clamped to [0, 1].
// - interactable: false makes every Selectable of the subtree non-interactable (no clicks, no typing).
// - blocksRaycasts: false lets the pointer pass through every graphic of the subtree (they are not hit).
// - ignoreParentGroups: groups above this one do not count for its subtree.
// A disabled CanvasGroup, or one on an inactive object, has no effect. The settings are read when they are
// used (at the raycast, at a click), so a change applies at once.

#include "engine/alpha_trail.h"
#include "engine/behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha() const { return alpha_; }
  void SetAlpha(float value);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // What the groups on `component`'s object and above it say, up to and including the first group with
  // ignoreParentGroups: every group allows interaction / raycasts, and the product of their alphas.
  static bool GroupsAllowInteraction(const Component& component);
  static bool GroupsAllowRaycasts(const Component& component);
  static float GroupAlpha(const Component& component);
  // The same product of the alphas the groups had when the latest frame began (engine/alpha_trail.h): it differs
  // from GroupAlpha while a group fades.
  static float GroupAlphaAtFrameStart(const Component& component);

 private:
  float alpha_ = 1.0f;
  AlphaTrail alphaTrail_;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
