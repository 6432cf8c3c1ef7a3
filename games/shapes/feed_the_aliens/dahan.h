#pragma once
// Dahan: an alien's mouth. It drives the alien's animator (bool "Hover", trigger "Reject", bool "Hide") and, once
// the alien is fed, fades its speech bubble: scale to zero and both images (the bubble and its first child, the
// preview picture) to transparent white, at twice the frame time per frame, stopping as soon as the share left
// reaches 0 (about 0.5 s, without a final step at the end).
//
// The animator is the one on the mouth's object or its nearest ancestor, looked up at Awake. A mouth without an
// animator or bubble still works: the missing part does nothing.
//
// Designer field: dialogBox. Entry points: Hover, NotHover, Reject, Hide, Not_Hide.

#include "engine/behaviour.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

class Dahan : public engine::Behaviour {
  ENGINE_COMPONENT(Dahan, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Dahan>& t);

  void Hover();
  void NotHover();
  void Reject();
  void Hide();
  void Not_Hide();

  engine::Ref<engine::Image> dialogBox;
  engine::Ref<engine::Animator> animator;

 protected:
  void Awake() override;

 private:
  engine::Routine FadeBubble();
  engine::Image* Preview() const;
};
