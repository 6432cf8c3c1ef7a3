#pragma once
// EndlessReaderPart2: the complete-a-sentence game. The level's main word (content `mainWords[level]`) is shown
// in the middle, dances and is spoken, then flies to (-3, 3) and shrinks; the level's sentence (`sentences[level]`)
// slides from its start place (sentence_layout.h) to the middle and its two loose words drop to two bottom slots.
// The child drags the three words into their gaps; every drop that does not fill a gap counts one mistake. When
// the third word is in place the words celebrate for 2 s and the part ends with mistakeCount.
//
// Order of events (docs/letter-word-games.md):
// - StartGame: level index, win stars hidden, star effect found, main word loaded, bottom slots shuffled.
// - Main word's arrival: under the game object; LoadSentence asks for the sentence and starts MoveMainWord.
// - MoveMainWord: win stars and "Move" for 1 s, then its serious clip (and its length; 1 s without a clip), then
//   the flight at Slerp t = 5.5 x frame time and the shrink at 4.5 x frame time per frame.
// - MoveSentence starts once, from whichever of the main word's arrival in its corner and the sentence's arrival
//   comes second; the sentence moves at 25 units/s to the origin; MovingWords starts WordMoverHandler (7.5
//   units/s to the two bottom slots, an outermost one moved in on a narrow screen: slot_in_view.h); SettingWords
//   makes the three words draggable (3 x 3 triggers grown to hold the word and its picture, one gap each).
// - EndGame: the first call only starts EndGameHandler (2 s of celebration, then the result).
//
// Data problems (a level name that is not a valid index of both lists, a sentence without its two loose words or
// three gaps) are logged once and the game stays idle. Content arriving after the game was destroyed is released.
//
// Designer fields: mainWords, sentences, sentencePos (six entries), and the drag base's offsetX / offsetY.

#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

class EndlessReaderPart2 : public DragHandler<EndlessReaderPart2>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(EndlessReaderPart2, DragHandler<EndlessReaderPart2>)

 public:
  static void Describe(engine::TypeBuilder<EndlessReaderPart2>& t);

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void EndGame() override;
  void NextDrag(int /*index*/) override {}
  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  void LoadSentence();
  engine::Routine MoveMainWord();
  engine::Routine MoveSentence();
  engine::Routine WordMoverHandler();
  engine::Routine EndGameHandler();
  void MovingWords();
  void SettingWords();
  void GenerateRandomPosForWords();
  float SentenceScaleIndex() const;
  float MainWordScaleIndex() const;
  engine::Vector3 SentnecePos() const;

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::vector<engine::ContentReference> mainWords;
  std::vector<engine::ContentReference> sentences;
  std::string levelIndex;
  int LevelIndex = -1;
  engine::Ref<engine::GameObject> mainWord;
  engine::Ref<engine::GameObject> sentence;
  std::vector<engine::Vector3> sentencePos;
  std::vector<engine::Ref<engine::GameObject>> words;
  engine::Ref<engine::GameObject> winStars;
  engine::Ref<engine::ParticleSystem> starEffect;
  int mistakeCount = 0;
  bool hasStarted = false;
  bool scatterWords = false;
  bool sentenceHasLoaded = false;
  bool wordHasMoved = false;
  std::vector<int> randomSelect;
  float SRRatio = 0.0f;
  std::vector<engine::Vector3> wordsRandomPos;
  std::vector<engine::Vector3> wordsNewPos;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  LevelResultPtr levelResult;

  // The drag base's state (for tests and tools).
  bool isLocked(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < locked.size() && locked[static_cast<std::size_t>(i)];
  }
  int moveSentenceStarts() const { return moveSentenceStarts_; }

 protected:
  void Update() override;

 private:
  void OnMainWordArrived(engine::GameObject& instance);
  void OnSentenceArrived(engine::GameObject& instance);
  void StartMoveSentence();
  void LiftWord(engine::GameObject& piece, bool lifted);
  void SetWordsMove(bool on);

  hints::WarnOnce warnings_;
  bool ending_ = false;
  int moveSentenceStarts_ = 0;
};
