/*
 * Registers ShapeJigsawCore's fields and three of its methods on the TypeBuilder of a game derived
 * from it, in one fixed sequence. A game calls the template from its own Describe, and the three
 * callbacks receive the same builder, so whatever they register lands between the shared entries.
 * The registered names are plain strings, separate from the member pointers, so renaming a member
 * does not rename its entry.
 */
#pragma once
// The designer and game-set fields the two shape jigsaws share, registered in their order. `afterFirst` runs
// after the first field, `afterMusic` after BackGroundAudioClip and `afterLevel` after levelAsset's place, so each
// game can put its own fields where they stand in its list.

#include "engine/type_info.h"
#include "games/shapes/jigsaw/shape_jigsaw_core.h"

// The member pointers belong to ShapeJigsawCore, so Game has to derive from it. Each callback is
// invoked once with the builder; a game with nothing to add passes a callable with an empty body,
// as Memorize_AshkalPuzzle_OnHandler does.
template <class Game, class A, class B, class C>
void DescribeJigsawFields(engine::TypeBuilder<Game>& t, A afterFirst, B afterMusic, C afterLevel) {
  t.Field("ipartial", &ShapeJigsawCore::ipartial);
  afterFirst(t);
  t.Field("StarPoofParticle", &ShapeJigsawCore::StarPoofParticle);
  t.Field("RainBowParticle", &ShapeJigsawCore::RainBowParticle);
  t.Field("isStarted", &ShapeJigsawCore::isStarted);
  t.Field("WordTransparentPlace", &ShapeJigsawCore::WordTransparentPlace);
  t.Field("WordDragPlace", &ShapeJigsawCore::WordDragPlace);
  t.Field("BackGroundAudioClip", &ShapeJigsawCore::BackGroundAudioClip);
  afterMusic(t);
  t.Field("StarPoofAudioClip", &ShapeJigsawCore::StarPoofAudioClip);
  t.Field("Drag_Up_AudioCLip", &ShapeJigsawCore::Drag_Up_AudioCLip);
  t.Field("Drag_Down_AudioCLip", &ShapeJigsawCore::Drag_Down_AudioCLip);
  t.Field("Done_TasK_AudioClip", &ShapeJigsawCore::Done_TasK_AudioClip);
  t.Field("AfarinSounds", &ShapeJigsawCore::AfarinSounds);
  t.Field("HarfTransparentList", &ShapeJigsawCore::HarfTransparentList);
  t.Field("HarfFullList", &ShapeJigsawCore::HarfFullList);
  t.Field("DragPlaceList", &ShapeJigsawCore::DragPlaceList);
  t.Field("WordPerfabTransparent", &ShapeJigsawCore::WordPerfabTransparent);
  t.Field("WordPerfabFull", &ShapeJigsawCore::WordPerfabFull);
  t.Field("WordPerfabAsli", &ShapeJigsawCore::WordPerfabAsli);
  t.Field("TransformPoses", &ShapeJigsawCore::TransformPoses);
  t.Field("NoOneDraged", &ShapeJigsawCore::NoOneDraged);
  t.Field("isInvokeGameOver", &ShapeJigsawCore::isInvokeGameOver);
  t.Field("indexTheme", &ShapeJigsawCore::indexTheme);
  t.Field("ShapeAudioClip", &ShapeJigsawCore::ShapeAudioClip);
  t.Field("levelResult", &ShapeJigsawCore::levelResult);
  t.Field("Mistakes", &ShapeJigsawCore::Mistakes);
  t.Field("levelAsset", &ShapeJigsawCore::levelAsset);
  afterLevel(t);
  t.Field("MaxMultiPlyScaleAfterDrag", &ShapeJigsawCore::MaxMultiPlyScaleAfterDrag);
  t.Field("ShapeTemplateList", &ShapeJigsawCore::ShapeTemplateList);
  // ShapeJigsawCore::EndDrag schedules GameOver through Invoke with this same string, so a rename
  // has to cover both places.
  t.Method("StartGame", &ShapeJigsawCore::StartGame);
  t.Method("GameOver", &ShapeJigsawCore::GameOver);
  t.Method("EndGameCall", &ShapeJigsawCore::EndGameCall);
}
