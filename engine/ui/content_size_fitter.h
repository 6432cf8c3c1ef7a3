#pragma once
// ContentSizeFitter: sizes its own rect to what its content needs: on each axis Unconstrained (left alone),
// MinSize or PreferredSize, taken from the ILayoutElement components of its object (a layout group there, a
// LayoutElement). It runs in the layout pass before the group on the same object lays out the children, and
// after the parent's group (so it wins over a parent that sizes it).

#include "engine/behaviour.h"
#include "engine/ui/ui_system.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public LayoutController {
  ENGINE_COMPONENT(ContentSizeFitter, engine::Behaviour)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(FitMode, {FitMode::Unconstrained, "Unconstrained"}, {FitMode::MinSize, "MinSize"},
                             {FitMode::PreferredSize, "PreferredSize"})

  ContentSizeFitter() = default;
  static void Describe(TypeBuilder<ContentSizeFitter>& t);

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode value);
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode value);

  void CalculateLayoutInputs(int) override {}
  void SetLayout(int axis) override;
  Component& layoutComponent() override { return *this; }
  int layoutPriority() const override { return 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
