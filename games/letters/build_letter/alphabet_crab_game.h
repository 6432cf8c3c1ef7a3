#pragma once
// Memorize_AlphabetGame_Kharchang_OnHandler: the crab build-the-letter game. Crabs walk in, each carrying one part
// in a bubble on its back. Everything else is BuildLetterGame's.
//
// - Start: only StartGame prepares the drag reader (the component's own start handler does nothing).
// - Arrival: the outline goes under WordDragTransparentTransform itself; the part count is logged; the drag places
//   are the bubbles of crabs 0 .. parts - 1 (DragPlaceList); every crab gets "Run"; SetPartsAndShowTray at once.
// - Layout: DragPlaceList shuffled (Reshuffle); part k at the top edge of bubble k (the bubble's y plus half its
//   sprite's height), a child of that bubble at local z 0; bubble k is its home point. The stops (children of
//   KharChangeAreaPos) past the parts are hidden and KharChangeAreaPos turned by 180 degrees; then the walk-in.
// - Walk-in (a routine, a step a frame): each crab k whose stop k is active moves toward it at 3 units/s in the
//   plane and stops running within a squared distance of 0.05; once no active stop has a crab farther away, play
//   opens. The crabs past the parts stay where they are, still running.
// - Glide home: toward the top edge of the part's bubble, measured from the bubble's centre.
// - Ending: the parts stay on the bubbles; the win clip 3 s later. The drag base's EndGame call is the ending.
// Checked: WordDragTransparentTransform and KharChangeAreaPos set, no more stops than crabs; at arrival a crab
// with a bubble and a stop for every part (else one warning, idle).
//
// Designer fields: BuildLetterGame's (build_letter_fields.h) with KharChangScripts and KharChangeAreaPos after
// SpriteTransparentColor; DragPlaceList is the game's.

#include "engine/routine.h"
#include "games/letters/build_letter/alphabet_crab.h"
#include "games/letters/build_letter/build_letter_game.h"

#include <vector>

class Memorize_AlphabetGame_Kharchang_OnHandler : public BuildLetterGame {
  ENGINE_COMPONENT(Memorize_AlphabetGame_Kharchang_OnHandler, BuildLetterGame)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AlphabetGame_Kharchang_OnHandler>& t);

  static constexpr float kCrabSpeed = 3.0f;        // units per second
  static constexpr float kArrivedSquared = 0.05f;  // squared distance in the plane

  engine::Routine KharchangGotoAreaPoses();

  std::vector<engine::Ref<Memorize_AlphabetGame_Kharchang_Kharchang>> KharChangScripts;
  engine::Ref<engine::Transform> KharChangeAreaPos;
  std::vector<engine::Ref<engine::Transform>> DragPlaceList;

 protected:
  void Start() override {}
  bool PrepareTheme(int n) override;
  bool Holds(int parts) override;
  engine::Transform* OutlineParent() const override { return WordDragTransparentTransform.Get(); }
  void Arrived(engine::Transform& parts) override;
  engine::Transform* PutHome(int k, engine::GameObject& part) override;
  void Present() override;
  engine::Vector3 HomeOf(int k) const override;
  float WinDelay() const override { return 3.0f; }

 private:
  void SetRunning(const Memorize_AlphabetGame_Kharchang_Kharchang* crab, bool running);
};
