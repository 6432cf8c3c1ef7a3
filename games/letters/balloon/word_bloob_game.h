#pragma once
// Memorize_WordBloob_OnHandler: the balloon-letter game. Four balloons float; three carry the level's letter and
// one another letter. A chosen balloon rises to its firing spot (Memorize_WordBloob_Bloob), a tap there makes the
// animal shoot it, its letter flies into one of the letter's words on the board and the word is spoken. After the
// three words the rainbow and a dance close the part (balloon_rules.h gives the states and the timing).
//
// Order of events:
// - StartGame: the letter index (level name, balloon_rules.h LetterIndexOf); the letter asked for at (0, 0),
//   inactive; the hand in tap mode (7 s); the music and an opening clip (never the list's last).
// - The letter's arrival: the balloons shuffled, the letter and two copies under balloons 0..2 (tinted, sorting
//   raised by the first balloon's order + 1); the words shuffled and words 0..2 asked for; the other letter drawn
//   (balloon_rules.h DrawOtherLetter) and asked for.
// - Word k's arrival: under the game, balloon k's picture, clip and word, the word tinted and hidden, balloon k a
//   hand target. The other letter's arrival: under balloon 3, which becomes the other-letter balloon.
// - loaded() once the three words and the other letter are there; before that releases choose nothing.
// - EndCallGame: the result (complete, Mistakes, the level's band B) to the part.
//
// Data problems (a level name that is not a letter index, a letter with fewer than three words, not four
// balloons each with a letter holder) are logged once and the game stays idle. Instances arriving after the game was destroyed are released by PrefabMaker and their
// callbacks skipped.

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

class Memorize_WordBloob_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memorize_WordBloob_OnHandler, engine::Behaviour)

 public:
  struct SpriteAndNames {
    engine::ContentReference Harf;
    std::vector<engine::ContentReference> KalematAssetReffrense;

    static void Describe(engine::RecordBuilder<SpriteAndNames>& r) {
      r.Name("SpriteAndNames")
          .Field("Harf", &SpriteAndNames::Harf)
          .Field("KalematAssetReffrense", &SpriteAndNames::KalematAssetReffrense);
    }
  };

  static void Describe(engine::TypeBuilder<Memorize_WordBloob_OnHandler>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  void EndCallGame();
  std::vector<engine::ContentReference>& Reshuffle(std::vector<engine::ContentReference>& list);
  std::vector<engine::Ref<engine::Transform>>& ReshuffleTransform(std::vector<engine::Ref<engine::Transform>>& list);

  // The three words and the other letter have all arrived.
  bool loaded() const { return wordsArrived_ == 3 && otherArrived_; }
  bool started() const { return started_; }

  engine::Ref<Game::Asset::IPartialLevel> partialLevel;
  std::vector<engine::Ref<engine::Transform>> Baloons;
  std::vector<SpriteAndNames> spriteAndNames;
  engine::AudioClipRef BackGroundAudioClip;
  engine::AudioClipRef StarCatchAudioClip;
  std::vector<engine::AudioClipRef> WrongAudioCLip;
  std::vector<engine::AudioClipRef> Affarin;
  std::vector<engine::AudioClipRef> StartDialoge;
  std::vector<engine::AudioClipRef> BadkonakBetrkonim;
  LevelResultPtr levelResult;
  LevelAssetPtr levelAsset;
  int intIndex = 24;
  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  engine::Ref<engine::GameObject> Rainbow;
  float Speed = 5.0f;
  float ScaleAfterClick = 1.7f;
  int Mistakes = 0;

 private:
  void OnLetterArrived(engine::GameObject& letter);
  void OnWordArrived(int k, engine::GameObject& word);
  void OnOtherLetterArrived(engine::GameObject& letter);

  std::string levelName_;
  int baseOrder_ = 0;
  int wordsArrived_ = 0;
  bool otherArrived_ = false;
  bool started_ = false;
  bool ended_ = false;
  hints::WarnOnce warnings_;
};
