#pragma once
// Memorize_WordBloob_Bloob: one balloon of the balloon-letter game (Memorize_WordBloob_OnHandler). Its flags
// follow the state table of balloon_rules.h:
// - press (OnMouseDown): the hand restarts (7 s), the balloon grows 1.1 times and plays BloobSelectAudio; a
//   chosen balloon at its spot with the animal idle is aimed at and the animal "Attack"s.
// - release (OnMouseUp): the other-letter balloon speaks a wrong clip; a free balloon is chosen once the game
//   has loaded, nothing is in play and the board is "Table_idle"; otherwise it shrinks back.
// - every frame: the rise to BloobTarget, the letter's flight to its word, the landing.
// - the arrow's contact (OnTriggerEnter2D): the burst, the word onto the board, the picture.
// - "ResetTable" (3.5 s after the landing), the board wait routine and the end check ("EndGameCall" 6 s later).
// Designer fields are listed in Describe; the flags from isWrong on are the game's.

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "games/letters/balloon/balloon_parts.h"
#include "games/letters/balloon/balloon_rules.h"

#include <vector>

class Memorize_WordBloob_OnHandler;

class Memorize_WordBloob_Bloob : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_WordBloob_Bloob, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_WordBloob_Bloob>& t);

  void PlayKalameAudio();
  void ResetTable();
  void EndGameCall();

  balloon::BalloonFlags flags() const {
    return {isWrong, isFirstClicked, IsDestroyed, IsWordChildParentChanged, IsCompleted};
  }

  engine::Ref<Memorize_WordBloob_OnHandler> memorize_WordBloob_OnHandler;
  engine::Ref<engine::Transform> BloobTarget;
  engine::Ref<engine::Transform> WordFari;
  engine::Ref<Memorize_WordBloob_Arrow> ArrowScript;
  engine::Ref<engine::GameObject> Janivar;
  engine::Ref<engine::Transform> Sine_Janivar;
  engine::Ref<engine::Animator> TableAnimator;
  engine::Ref<engine::Transform> ObjectAnimator;
  engine::Ref<engine::GameObject> BloobsParent;
  engine::Color BloobDestroyColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::GameObject> ParticleStartProof;
  engine::Ref<engine::GameObject> ParticleStartOutline;
  engine::Ref<engine::GameObject> WordFariName;
  engine::AudioClipRef BloobSelectAudio;
  engine::AudioClipRef BloobDestroyAudio;
  bool isWrong = false;
  bool isFirstClicked = false;
  bool IsDestroyed = false;
  bool IsWordChildParentChanged = false;
  bool IsCompleted = false;
  engine::SpriteRef SpriteAlakolang;
  engine::AudioClipRef AudioAlakolang;
  engine::Ref<engine::GameObject> ChildWord;
  engine::Vector3 CharAsliPosition;
  engine::Vector3 CharAsliScale;
  float Speed = 5.0f;
  float ScaleAfterClick = 1.7f;
  engine::Vector3 ChildWordLastpos;

 protected:
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  float GapToTarget() const;
  bool InPlay() const;
  std::vector<Memorize_WordBloob_Bloob*> Balloons() const;
  void Land();
  void WordToBoard();
  void Burst();
  void EndCheck(bool& over);
  engine::Routine BoardWait();
};
