#pragma once
// Memorize_AshkalPuzzle_Shape: on the root of a shape template of the shape jigsaws. The template's children are,
// in order: the silhouette (one slot per piece), the pieces (piece i fits slot i; each a sprite and a 2D box
// collider) and the whole shape (inactive until the end). Designer field: ShapeClip, the shape's spoken name.

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"

class Memorize_AshkalPuzzle_Shape : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_AshkalPuzzle_Shape, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AshkalPuzzle_Shape>& t) {
    t.Field("ShapeClip", &Memorize_AshkalPuzzle_Shape::ShapeClip);
  }

  engine::AudioClipRef ShapeClip;
};
