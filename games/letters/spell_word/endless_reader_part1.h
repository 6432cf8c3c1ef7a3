#pragma once
// EndlessReaderPart1: the spell-a-word game. The level's word (content `words[level]`) stands built from its
// letters; they wiggle for 2 s, glide apart to random places near the top and bottom edges (gamekit/scatter) and
// the child drags each back to its place. A letter whose ReaderSoundHandler lists other places may go to any of
// them (a repeated letter goes to either of its places), and a place holds one letter: a copy let go on the place
// the other copy took is not put there, whatever AllowToRemovedRightPlace says. Every drop that does not put a letter in place counts one
// mistake; the part ends from inside the drop that places the last letter, handing back mistakeCount.
//
// Timeline (docs/letter-word-games.md has the details):
// - StartGame: the next part is preloaded at once (InitAfterAsset); the level index is read; win stars hidden;
//   the word is loaded at the origin; the background music plays.
// - The word's arrival (SetLetters): under the stage (the game object's child 0); each letter of the word's child 0
//   becomes drag piece i with a 4 x 4 trigger and a place " (i+1)" under the word's child 1; the scatter drawn;
//   the hidden second content (mainWords) loaded; Prewarmer started.
// - Prewarmer: the word's child 2 hidden, letters "Move" for 2 s, then child 2 shown and the glide begins.
// - The glide (per frame while scatterLetters); on arrival StartHelper runs the drag base's set-up and StartDrag
//   and touch reaches the game.
// - Drags: the picked letter lifts by 10 draw orders, grows 1.5 times, dances and loops a funny clip; the release
//   undoes that; a letter placed by it plays its serious clip and gets the star effect, any other drop counts.
// - EndGame: the first call only hands back the result.
//
// Data problems (a level name that is not a valid index of `words`, a word without its three children, more than
// twelve letters, an index of letterRPIndexes outside the word) are logged once and the game stays idle; the child
// leaves through the level controller. A word or second content arriving after the game was destroyed is
// released and not used.
//
// Designer fields: BackGroundMusic, words, mainWords, lerpSpeed, and the drag base's offsetX / offsetY /
// AllowToRemovedRightPlace. The others are the game's own, registered so `dump` shows them.

#include "engine/assets/audio_clip.h"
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

class EndlessReaderPart1 : public DragHandler<EndlessReaderPart1>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(EndlessReaderPart1, DragHandler<EndlessReaderPart1>)

 public:
  static void Describe(engine::TypeBuilder<EndlessReaderPart1>& t);

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void EndGame() override;
  void NextDrag(int /*index*/) override {}
  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  void SetLetters();
  void GenerateRandomPosForLetters();
  engine::Routine Prewarmer();
  void StartHelper();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  engine::AudioClipRef BackGroundMusic;
  std::vector<engine::ContentReference> words;
  std::vector<engine::ContentReference> mainWords;
  std::string levelIndex;
  int LevelIndex = -1;
  engine::Ref<engine::GameObject> word;
  engine::Ref<engine::GameObject> mainWord;
  std::vector<engine::Ref<engine::GameObject>> letters;
  engine::Ref<engine::GameObject> winStars;
  engine::Ref<engine::ParticleSystem> starEffect;
  float lerpSpeed = 1.0f;
  std::vector<engine::Vector3> lettersStartPos;
  std::vector<engine::Vector3> lettersRandomPos;
  std::vector<engine::Vector3> lettersNewPos;
  float m_Timer = 0.0f;
  bool scatterLetters = false;
  bool hasStarted = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  LevelResultPtr levelResult;
  std::vector<int> randomSelect;
  int mistakeCount = 0;

  // The drag base's state (for tests and tools); whether a place taken by one copy of a repeated letter is
  // withdrawn from the other copy is the content's choice.
  using DragHandlerBase::AllowToRemovedRightPlace;
  int selectedPiece() const { return selectedIndex; }
  bool isLocked(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < locked.size() && locked[static_cast<std::size_t>(i)];
  }

 protected:
  void Update() override;

 private:
  void OnWordArrived(engine::GameObject& instance);
  bool BuildPlaces(engine::GameObject& lettersParent, engine::GameObject& placesParent);
  void LiftLetter(engine::GameObject& letter, bool lifted);

  hints::WarnOnce warnings_;
  bool ended_ = false;
};
