#pragma once
// Memorize_AlphabetGame_Onhandler: the tray build-the-letter game. The letter's outline (content
// horofContentList[letter]) shows one faint piece at a time; its coloured parts wait in the slots of a tray that
// slides in, and the child drags each onto its piece in the content's order. A part dropped on its own piece out
// of turn is taken back off it and glides home. No mistakes are counted and the level always ends complete, after
// the win clip.
//
// Order of events (docs/letter-word-games.md):
// - StartGame: the letter number; its theme (build_letter_rules.h) shown; the content asked for at (999, 999); the
//   drag reader prepared; the music and one opening clip.
// - The content's arrival: beside the game object; the outline tinted and grown 1.3 times, its parts container
//   into the tray; one place per part (its piece), every piece but the first hidden; the outline anchored (x 1.6);
//   the unused slots hidden; SetPartsAndShowTray 0.02 s later.
// - SetPartsAndShowTray: colliders (at least 3 x 3), parts on their slots, "ShowTray", isStarted, drags on, hint.
// - Drags: a picked part grows 2.08 times and "DragPick" plays; the next part placed gets the star burst and
//   praise; any other drop shrinks the part back, plays "DragDown" and it glides home at 20 units/s.
// - EndGame (once): the letter stays in the theme, "HideTray", the rainbow at the top centre, the win clip 1.5 s
//   later, and at its end the result (isComplete true, no mistakes).
//
// Data problems (a level name that is not a valid index of horofContentList, a letter number outside 0..31, an
// outline and parts container of different sizes, more than twelve parts or more parts than tray slots) are
// logged once and the game stays idle. Content that arrives after the game was destroyed is released
// (PrefabMaker). Without an audio manager the sounds are skipped and the level still ends.

#include "engine/assets/audio_clip.h"
#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <functional>
#include <string>
#include <vector>

class Memorize_AlphabetGame_Onhandler : public DragHandler<Memorize_AlphabetGame_Onhandler>,
                                        public IDragHandler,
                                        public IGameHandler {
  ENGINE_COMPONENT(Memorize_AlphabetGame_Onhandler, DragHandler<Memorize_AlphabetGame_Onhandler>)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AlphabetGame_Onhandler>& t);

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;

  void EndGame() override;
  void NextDrag(int i) override;
  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  void SetPartsAndShowTray();
  void AddNewTransparentWord();
  void SetNewObjectToHandHelper();
  void Reshuffle(std::vector<engine::Ref<engine::Transform>>& list);
  engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> audios, float FirstDelayTime, std::string Type,
                                  std::function<void()> action, float DelayBetwin, float volume);

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  bool isStarted = false;
  engine::Color SpriteTransparentColor{1.0f, 1.0f, 1.0f, 0.3f};
  engine::AudioClipRef BackGroundAudioClip;
  engine::AudioClipRef StarPoofAudioClip;
  engine::AudioClipRef WinAudioClip;
  std::vector<engine::AudioClipRef> AfarinSounds;
  std::vector<engine::AudioClipRef> StartDialogeSounds;
  engine::AudioClipRef DragPick;
  engine::AudioClipRef DragDown;
  engine::Ref<engine::GameObject> StarPoof;
  engine::Ref<engine::GameObject> RainBow;
  std::vector<engine::Ref<engine::Transform>> HarfFullList;
  engine::Ref<engine::Transform> WordPerfabTransparent;
  engine::Ref<engine::Transform> WordPerfabFull;
  std::vector<engine::Ref<engine::Transform>> TransformPoses;
  bool NoOneDraged = true;
  int indexTheme = 0;
  bool isEndGame = false;
  LevelResultPtr levelResult;
  LevelAssetPtr levelAsset;
  int Mistakes = 0;
  int CurrentHarfPartIndex = 0;
  std::string HarfIndex = "2";
  engine::Ref<engine::Transform> WordDragPlaceTransform;
  engine::Ref<engine::Transform> WordDragTransparentTransform;
  float MaxMultiPlyScaleAfterDrag = 1.3f;
  float ScaleWordTransparentAfterMultiPly = 1.6f;
  std::vector<engine::ContentReference> horofContentList;

  // The drag base's state (for tests and tools).
  int dragCounter() const { return counter; }
  bool isLocked(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < locked.size() && locked[static_cast<std::size_t>(i)];
  }

 protected:
  void Update() override;

 private:
  void OnLetterArrived(engine::GameObject& letter);
  void GlideHome();
  void Celebrate(engine::GameObject& part);
  void Finish();
  int PartCount() const { return static_cast<int>(dragObjects.size()); }

  hints::WarnOnce warnings_;
};
