#pragma once
// Dividur_WordinSentense_Onhandler: the word-in-story game, a level part. A short story is told in scenes: each
// scene's text goes word by word onto the labels of the board (the children of BoardLayout_, part i on label i)
// while its narration plays and the words light up red one after another. After the last scene one sentence stays
// on the board and the child taps every word starting with the story's letter (Dividur_WordinSentense_OnWord on
// each label); the last one found starts the celebration, and 5.5 s later the part ends with the error count,
// isComplete and band B (logged as "word-in-story: the part ends with N mistakes").
//
// Timing: StartGame loads the first scene's clip (content system, arrives in a later frame); each scene lasts its
// clip's length + 1 s, then NewSecanse loads the next one or lays out the sentence. Routines run on this
// component; NewSecanse, Afarin and CompleteWords stop all of them. Label taps before the sentence is laid out
// are ignored (sentenceLaidOut()). The layout table is word_in_story::FontSizeFor / MinimumWidthFor.
//
// Missing data: a level name that is not a decimal index of wordInSentenses_storys, or a story without scenes,
// is logged once and the game stays idle; a board with fewer labels than a text has parts shows the parts it
// can (logged once); a scene clip that fails to load is logged and the scene runs without narration (length 0);
// missing clips, praise lists, the hint hand or the celebration are skipped. A clip that arrives after the game
// was destroyed is released and nothing else happens.
//
// Designer fields: Hand_Helper, wordInSentenses_storys, BoardLayout_, WordFont, ParticleJashn, HorofAudio,
// RoPeydaKonim, KocholoDostDashtani, DoneTask, RandomAfarin; the others are the game's state. Entry points by
// name: StartGame, NewSecanse, Afarin, CompleteWords, GameOver, SetWordBoxColliders.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/content/content_operation.h"
#include "engine/content/content_reference.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/level/level_protocol.h"
#include "games/letters/word_in_story/story_layout.h"

class Dividur_WordinSentense_Onhandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Dividur_WordinSentense_Onhandler, engine::Behaviour)

 public:
  struct WordInSentenses_Storys {
    struct Secanses {
      engine::ContentReference Audio;  // the scene's narration clip
      std::string DastanText;          // the scene's text
      static void Describe(engine::RecordBuilder<Secanses>& r);
    };
    std::string Harf;                // the letter (compared trimmed)
    std::vector<Secanses> secanses;  // at least one
    std::string Jomle;               // the closing sentence
    static void Describe(engine::RecordBuilder<WordInSentenses_Storys>& r);
  };

  static void Describe(engine::TypeBuilder<Dividur_WordinSentense_Onhandler>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  void NewSecanse();
  void Afarin();
  void CompleteWords();
  void GameOver();
  void SetWordBoxColliders();

  engine::Routine SetSecanses(int secanseIndex);
  engine::Routine SetJomle();
  engine::Routine SetWord(int times);
  engine::Routine WordColor(engine::Ref<engine::Text> text);
  engine::Routine WordUp(engine::Ref<engine::Text> text);
  engine::Routine WordDown(engine::Ref<engine::Text> text);
  engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> clips, float FirstDelayTime, std::string Type,
                                  float volume, float DelayBetwin);

  // True once the closing sentence is on the board: the labels take taps from then on.
  bool sentenceLaidOut() const { return sentenceLaidOut_; }
  // The hint hand, or nullptr.
  Memorize_HandHelper_OnHandler* handHelper() const { return Hand_Helper.Get(); }

  engine::Ref<Game::Asset::IPartialLevel> partialLevel;
  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  std::vector<WordInSentenses_Storys> wordInSentenses_storys;
  engine::Ref<engine::Transform> BoardLayout_;
  std::string WordFont;  // a font family ("" is the default Persian family)
  engine::Ref<engine::GameObject> ParticleJashn;
  std::vector<engine::AudioClipRef> HorofAudio;
  engine::AudioClipRef RoPeydaKonim;
  engine::AudioClipRef KocholoDostDashtani;
  engine::AudioClipRef DoneTask;
  std::vector<engine::AudioClipRef> RandomAfarin;
  engine::Ref<engine::Camera> cam;
  float WordsCount = 0.0f;
  float WordOverSecond = 0.05f;
  int intIndex = 25;
  int SecansesCount = 0;
  int SecanseIndex = 0;
  std::shared_ptr<LevelAsset> levelAsset;
  std::shared_ptr<LevelResult> levelResult;
  engine::AudioClipRef SecansAudio;
  int ClickedTargets = 0;
  int AllTargetWords = 0;
  int Mistakes = 0;

 protected:
  void OnDestroy() override;

 private:
  // Lays `text` out on the board (see the header comment); calls `eachShown(i, part)` for every label set up.
  template <class EachShown>
  void LayOutText(const std::string& text, word_in_story::BoardText kind, EachShown eachShown);
  engine::Text* LabelText(int i) const;
  const WordInSentenses_Storys* Story() const;
  // Loads scene `index`'s clip; on arrival stores it and starts SetSecanses(index), raising SecanseIndex when
  // `advance`.
  void LoadScene(int index, bool advance);
  void PlayClip(const engine::AudioClipRef& clip, const std::string& type, float volume);
  int DrawPraise() const;
  void WarnOnce(unsigned problem, const std::string& message);

  bool indexValid_ = false;
  bool sentenceLaidOut_ = false;
  unsigned warned_ = 0;
  std::shared_ptr<engine::ContentOperationBase> clipLoad_;
};
