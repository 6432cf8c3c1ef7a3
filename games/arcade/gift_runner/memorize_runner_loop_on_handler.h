#pragma once
// Memorize_RunnerLoop_OnHandler: the gift-box runner. A pet runs through a scene of two tiles that take turns; in
// each of four rounds a gift rides in on the last layer of one tile and opens when that layer reaches the middle of
// the view, where the scene stops. It holds the level's item or, in one round among the first three, a wrong one.
// The child taps the item (it says its name and glides to the centre) and drags the level item to the pet or the
// wrong item into the bin of the same tile. After the fourth round: praise, the rainbow, a dance, and 4 s later the
// part ends (complete, no mistakes, band B). docs/runner.md has the flow and the theme table.
//
// Order of events (main thread):
// - StartGame: the part; the theme by kind and level index (gift_runner_rules.h ThemeFor) shown; the wrong item
//   drawn (DrawFalseIndex); the layer lists; SetThemeObjects invoked after 0.02 s; the wrong round drawn; the
//   level item asked for through PrefabMaker (inactive); the music.
// - SetThemeObjects: tile 2's layers placed right after tile 1's; bin 1 hidden, bin 2 shown; every gift hidden
//   but one drawn on tile 2.
// - The level item's arrival: tinted, under this object, sorting order 25, a word handler and a trigger box; then
//   the wrong item the same way; then one opening clip (never the list's last) and SetNextGift.
// - SetNextGift: the next round's gift and item on the tile that comes next, or after four rounds the end.
// - Update while CanLoop: the layers scroll and leapfrog; an arrival stops the scene and opens the gift.
//
// Mended: a list that holds no possible wrong item (one entry, or two at level index 0) is logged once and every
// round brings the level item (no endless draw). Bad designer data (a level name that is no index of the kind's
// list, no theme, tiles without layers, a tile without gifts, a gift without its handler and slot) is logged once
// and the game stays idle.

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"
#include "games/arcade/gift_runner/memorize_runner_loop_theme_handler.h"

#include <string>
#include <vector>

class Memorize_RunnerLoop_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memorize_RunnerLoop_OnHandler, engine::Behaviour)

 public:
  enum class RunnerType { Alphabet = 0, Number = 1, Shape = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(RunnerType, {RunnerType::Alphabet, "Alphabet"}, {RunnerType::Number, "Number"},
                             {RunnerType::Shape, "Shape"})

  static void Describe(engine::TypeBuilder<Memorize_RunnerLoop_OnHandler>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  void SetThemeObjects();
  void SetNextGift();
  void EndCallGame();

  // The spoken name of the level item (isTrue) or of the wrong item; null when the list lacks it.
  engine::AudioClipRef ItemName(bool isTrue) const;
  bool ended() const { return ended_; }

  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  engine::Ref<Game::Asset::IPartialLevel> partialLevel;
  RunnerType runnerType = RunnerType::Alphabet;
  std::vector<engine::Ref<Memorize_RunnerLoop_ThemeHandler>> ThemeScrList;
  engine::Ref<Memorize_RunnerLoop_ThemeHandler> ThemeScr;
  std::vector<engine::Ref<engine::RectTransform>> Loop1Childs;
  std::vector<engine::Ref<engine::RectTransform>> Loop2Childs;
  engine::Ref<engine::Transform> BigStar;
  engine::Ref<engine::Transform> Rainbow;
  std::vector<engine::AudioClipRef> StartDialogeShape;
  std::vector<engine::AudioClipRef> StartDialogeNumber;
  std::vector<engine::AudioClipRef> StartDialogeALphabet;
  engine::AudioClipRef BackGroundMusic;
  engine::AudioClipRef Accending;
  engine::AudioClipRef Deccending;
  std::vector<engine::AudioClipRef> Affarin;
  std::vector<engine::AudioClipRef> AlphabestAudio;
  std::vector<engine::AudioClipRef> NumbersAudio;
  std::vector<engine::AudioClipRef> ShapesAudio;
  std::string LoopName = "1";
  bool CanLoop = false;
  bool IsFirstLooped = false;
  int MaxLevelsCount = 4;
  int WrongLevelIndex = 0;
  int CurrentLevelIndex = 0;
  int Mistakes = 0;
  int FalseIndex = 0;
  int intIndex = 0;
  std::vector<engine::ContentReference> AlphabetList;
  std::vector<engine::ContentReference> NumbersList;
  std::vector<engine::ContentReference> ShapeList;
  LevelAssetPtr levelAsset;
  LevelResultPtr levelResult;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::GameObject> LevelObject;
  engine::Ref<engine::GameObject> FalseObject;
  engine::Ref<engine::Transform> WordInWordPos;

 protected:
  void Update() override;

 private:
  const std::vector<engine::ContentReference>& ContentList() const;
  const std::vector<engine::AudioClipRef>& NameClips() const;
  const std::vector<engine::AudioClipRef>& OpeningClips() const;
  bool ThemeIsUsable() const;
  void OnItemArrived(engine::GameObject& item, bool isTrue);
  void PlayOpening();
  void Arrive(bool onTile1);
  // Puts tile `behind`'s layer i right after tile `ahead`'s layer i.
  static void PlaceAfter(engine::RectTransform& ahead, engine::RectTransform& behind);

  hints::WarnOnce warnings_;
  std::string levelName_;
  bool noWrongItem_ = false;
  bool ended_ = false;
};
