#pragma once
// FirstWordPart3: the third part of a first-word level: six stages of picking the asked card among 1 to 6 cards
// (stage n shows n boxes, laid out by first_word_stages.h). A right pick advances the stage, a wrong one changes
// nothing; after the sixth the part ends without a result and hides its object. The live part is Instance() (a
// second one destroys its own object at its first update; a destroyed one counts as none).
//
// The asked card is announced when its stage starts: `askedPicture` shows its picture and its word (`cardClips`,
// one per picture in `cardSprite`'s order, shuffled with them) is said on the dialogue channel; content without
// them asks silently. Content with fewer than six boxes or pictures is logged once and the part stays idle.
//
// Designer fields: cardSprite, cardBoxes (each with a first child with a sprite renderer, a 2D collider and a
// FirstWorClickPart3), cardClips, askedPicture.

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

class FirstWordPart3 : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(FirstWordPart3, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<FirstWordPart3>& t);
  static FirstWordPart3* Instance();

  void InitLevel(LevelAssetPtr /*level*/) override {}
  void StartGame() override;
  void StartGame(int index);
  void OnclickCards(int i);
  void SetNewLevel();
  void SetRandom();
  void SetLevelAct3(int index);
  void EndPart3();

  std::vector<engine::SpriteRef> cardSprite;
  std::vector<engine::Ref<engine::GameObject>> cardBoxes;
  std::vector<engine::AudioClipRef> cardClips;
  engine::Ref<engine::SpriteRenderer> askedPicture;
  int answerIndex = -1;
  int SelectedLevel = 1;
  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  bool isWin = false;

 protected:
  void Start() override;

 private:
  engine::Routine FirstStage();
  bool HasContent();
  void AnnounceAnswer();

  hints::WarnOnce warnings_;
};

// FirstWorClickPart3: a card box of the third part; a press on its collider is a tap on card `index`.
class FirstWorClickPart3 : public engine::Behaviour {
  ENGINE_COMPONENT(FirstWorClickPart3, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<FirstWorClickPart3>& t) { t.Field("index", &FirstWorClickPart3::index); }

  int index = 0;

 protected:
  void OnMouseDown() override;
};
