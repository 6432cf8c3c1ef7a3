#pragma once
// Memorize_AshkalPuzzle_OnHandler: the shape jigsaw with a tray. The pieces wait on the children of WordDragPlace
// (shuffled; piece i's home is DragPlaceList[i]) and play opens as soon as the template is set up. Everything
// else is ShapeJigsawCore's.
//
// Designer fields, in order: ipartial, StarPoofParticle, RainBowParticle, isStarted, WordTransparentPlace,
// WordDragPlace, the five clips, AfarinSounds, the set-up lists, NoOneDraged, isInvokeGameOver, indexTheme,
// ShapeAudioClip, Mistakes, MaxMultiPlyScaleAfterDrag, ShapeTemplateList. Entry points: StartGame, GameOver,
// EndGameCall.

#include "games/shapes/jigsaw/shape_jigsaw_core.h"

class Memorize_AshkalPuzzle_OnHandler : public ShapeJigsawCore {
  ENGINE_COMPONENT(Memorize_AshkalPuzzle_OnHandler, ShapeJigsawCore)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AshkalPuzzle_OnHandler>& t);

 protected:
  bool ArrangeHomes(int pieces) override;
  engine::Vector3 HomeOf(int i) const override;
};
