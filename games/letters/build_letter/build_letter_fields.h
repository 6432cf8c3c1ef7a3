/*
 * Registers BuildLetterGame's shared fields and callable methods on the type builder of a game
 * derived from it. The game passes its own builder and two callables; the fields are added in one
 * fixed sequence with the callables run at two points inside it, and the methods follow. Nothing
 * is stored here, so the order of the calls alone decides the order of registration.
 */
#pragma once
// The designer and game-set fields and the entry points the two build-the-letter games share, registered in
// their order. `afterColour` runs after SpriteTransparentColor and `beforeAnchor` before
// WordDragTransparentTransform, so each game puts its own fields where they stand in its list.

#include "engine/type_info.h"
#include "games/letters/build_letter/build_letter_game.h"

// Game has to derive from BuildLetterGame: the pointers name members of the base, which C++
// converts to members of a derived class. Both callables are called once with the builder, so a
// game with nothing to add at one place still passes a callable that does nothing.
template <class Game, class A, class B>
void DescribeBuildLetterFields(engine::TypeBuilder<Game>& t, A afterColour, B beforeAnchor) {
  using G = BuildLetterGame;
  t.Field("ipartial", &G::ipartial);
  t.Field("Hand_Helper", &G::Hand_Helper);
  t.Field("isStarted", &G::isStarted);
  t.Field("SpriteTransparentColor", &G::SpriteTransparentColor);
  afterColour(t);
  t.Field("BackGroundAudioClip", &G::BackGroundAudioClip);
  t.Field("StarPoofAudioClip", &G::StarPoofAudioClip);
  t.Field("WinAudioClip", &G::WinAudioClip);
  t.Field("AfarinSounds", &G::AfarinSounds);
  t.Field("StartDialogeSounds", &G::StartDialogeSounds);
  t.Field("DragPick", &G::DragPick);
  t.Field("DragDown", &G::DragDown);
  t.Field("StarPoof", &G::StarPoof);
  t.Field("RainBow", &G::RainBow);
  t.Field("HarfFullList", &G::HarfFullList);
  t.Field("WordPerfabTransparent", &G::WordPerfabTransparent);
  t.Field("WordPerfabFull", &G::WordPerfabFull);
  t.Field("TransformPoses", &G::TransformPoses);
  t.Field("NoOneDraged", &G::NoOneDraged);
  t.Field("indexTheme", &G::indexTheme);
  t.Field("isEndGame", &G::isEndGame);
  t.Field("levelResult", &G::levelResult);
  t.Field("levelAsset", &G::levelAsset);
  t.Field("Mistakes", &G::Mistakes);
  t.Field("CurrentHarfPartIndex", &G::CurrentHarfPartIndex);
  t.Field("HarfIndex", &G::HarfIndex);
  beforeAnchor(t);
  t.Field("WordDragTransparentTransform", &G::WordDragTransparentTransform);
  t.Field("MaxMultiPlyScaleAfterDrag", &G::MaxMultiPlyScaleAfterDrag);
  t.Field("ScaleWordTransparentAfterMultiPly", &G::ScaleWordTransparentAfterMultiPly);
  t.Field("horofContentList", &G::horofContentList);
  t.Method("StartGame", &G::StartGame);
  t.Method("SetPartsAndShowTray", &G::SetPartsAndShowTray);
  t.Method("AddNewTransparentWord", &G::AddNewTransparentWord);
  t.Method("SetNewObjectToHandHelper", &G::SetNewObjectToHandHelper);
  t.Method("EndGame", &G::EndGame);
}
