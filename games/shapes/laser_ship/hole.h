#pragma once
// Hole: one hole in the ground of the laser-ship game. An item rises out of it (Assign), sinks again (Get_Down)
// or, when it was the right one, flies into the ship and shrinks away (Correct_Choose).
//
// Animator parameters: bool "Spawn" (risen while true), trigger "NotCorrect" (the sinking of a wrong or left-over
// item). `hobab` is the part that flies: its position and scale are animated by the hole's states, so the Rebind
// after the flight puts it back at the bottom of the hole at its full size.
//
// `pass` is the game, found by type when the hole wakes (again on first use when it was not there yet).
// Missing sprite renderer, animator or `hobab`: the step that needs it is skipped. Main thread only.
//
// Designer fields: pass, isCorrectOne, isOut, spriteRenderer, animator, hobab. Entry points: Get_Out, Get_Down.

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/transform.h"

class SpaceTrace;

class Hole : public engine::Behaviour {
  ENGINE_COMPONENT(Hole, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Hole>& t);

  // Shows `inp`; a scale `inp1` other than the zero vector becomes the picture's local scale. Then Get_Out.
  void Assign(engine::SpriteRef inp, engine::Vector3 inp1);
  // "Spawn" = true; risen.
  void Get_Out();
  // Trigger "NotCorrect", "Spawn" = false; no longer risen.
  void Get_Down();
  // The flight of `hobab` to `inp`, in this hole's routines: "Spawn" = false, not risen, the animator off; at the
  // end of every frame `hobab` moves from where it was to `inp` and shrinks to nothing, both by the share
  // min(1, seconds since the start) of the way, so it arrives after 1 s. Then the animator is enabled and
  // rebound, and the game's MakeAllGetDown starts.
  engine::Routine Correct_Choose(engine::Vector3 inp);

  // The game, looked up by type when it is not set.
  SpaceTrace* Game();

  engine::Ref<SpaceTrace> pass;
  bool isCorrectOne = false;
  bool isOut = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> hobab;

 protected:
  void Awake() override;
};
