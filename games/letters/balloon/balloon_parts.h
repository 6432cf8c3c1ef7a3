#pragma once
// The small components of the balloon-letter game:
// - Memorize_WordBloob_Arrow on the animal's arrow (a 2D collider): FirstPos, its local position at its first
//   update; StartAttackBull() (called by the content's shot animation) sets StartAttack, a hit clears it.
// - Memorize_WordBloob_Kalame on each word's template: its picture `spr` and its spoken `Audio`.
// - Memorize_WordBloob_TableSound on the board: OpenTableSoundStart() / CloseTableSoundStart(), called by the
//   board's animations, play OpenSound / CloseSound on the effects channel, stopping the effect that plays.
// - balloon::Speak(clips, stopFirst): one clip of the list (never the last of a longer list) spoken on the
//   dialogue channel, after stopping that channel when `stopFirst`; no audio manager or no clips: nothing.

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"

#include <vector>

class Memorize_WordBloob_Arrow : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_WordBloob_Arrow, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_WordBloob_Arrow>& t);
  void StartAttackBull() { StartAttack = true; }

  bool StartAttack = false;
  engine::Vector3 FirstPos;

 protected:
  void Start() override;
};

class Memorize_WordBloob_Kalame : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_WordBloob_Kalame, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_WordBloob_Kalame>& t);

  engine::SpriteRef spr;
  engine::AudioClipRef Audio;
};

class Memorize_WordBloob_TableSound : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_WordBloob_TableSound, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_WordBloob_TableSound>& t);
  void OpenTableSoundStart();
  void CloseTableSoundStart();

  engine::AudioClipRef OpenSound;
  engine::AudioClipRef CloseSound;
};

namespace balloon {

void Speak(const std::vector<engine::AudioClipRef>& clips, bool stopFirst);

}  // namespace balloon
