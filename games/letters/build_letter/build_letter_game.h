#pragma once
// BuildLetterGame: what the two build-the-letter games share (Memorize_AlphabetGame_Onhandler with its tray and
// Memorize_AlphabetGame_Kharchang_OnHandler with its crabs). The letter's outline (content
// horofContentList[letter]) shows one faint piece at a time; the child drags each coloured part onto its piece in
// the content's order. A part dropped on its own piece out of turn is taken back off it and glides home. No
// mistakes are counted and the level always ends complete, after the win clip.
//
// Order of events (docs/letter-word-games.md):
// - StartGame: the letter number; the theme's own start (PrepareTheme); the content asked for at (999, 999); the
//   drag reader prepared; the music and one opening clip.
// - The content's arrival: beside the game object; the outline tinted and grown 1.3 times; one place per part (its
//   piece), every piece but the first hidden; the outline anchored under OutlineParent() (x 1.6); then the
//   theme's Arrived step, which leads to SetPartsAndShowTray.
// - SetPartsAndShowTray: colliders (at least 3 x 3), sorting order 6, each part at its home (PutHome); then the
//   theme's Present step, which ends in Play(): isStarted, drags on, the hint.
// - Drags: a picked part grows 2.08 times and "DragPick" plays; the next part placed gets the star burst and
//   praise; any other drop shrinks the part back, plays "DragDown" and it glides home (HomeOf) at 20 units/s
//   until it is within 0.01 of its home point (TransformPoses).
// - EndGame (once): the theme's Leave step, the rainbow at the top centre, the win clip WinDelay() s later, and at
//   its end the result (isComplete true, no mistakes).
//
// Data problems (a level name that is not a valid index of horofContentList or a letter number outside 0..31,
// an outline and parts container of different sizes or more than twelve parts, and what the theme checks) are
// logged once and the game stays idle. Content that arrives after the game was destroyed is released
// (PrefabMaker). Without an audio manager the sounds are skipped and the level still ends.
//
// The designer fields are registered by each game (build_letter_fields.h), in its own order.

#include "engine/assets/audio_clip.h"
#include "engine/content/content_reference.h"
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

class BuildLetterGame : public DragHandler<BuildLetterGame>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(BuildLetterGame, DragHandler<BuildLetterGame>)

 public:
  static constexpr int kMostParts = 12;
  // Warning kinds of the themes (the core's own are below it).
  static constexpr unsigned kThemeProblem = 8;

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

  // The theme's part of the start, once the letter number n is known: false (after its warning) when the theme
  // cannot be played.
  virtual bool PrepareTheme(int n) = 0;
  // Whether the theme can hold a letter of `parts` parts (it warns when not).
  virtual bool Holds(int parts) = 0;
  // The outline's new parent; the outline goes to its origin.
  virtual engine::Transform* OutlineParent() const = 0;
  // The theme's steps once the content is set up; they lead to SetPartsAndShowTray.
  virtual void Arrived(engine::Transform& parts) = 0;
  // Puts part k at its home; returns its home point (TransformPoses[k]).
  virtual engine::Transform* PutHome(int k, engine::GameObject& part) = 0;
  // The theme's steps once the parts are at home; they end in Play().
  virtual void Present() = 0;
  // Where an unplaced part glides to (its home point's position unless the theme says otherwise).
  virtual engine::Vector3 HomeOf(int k) const;
  // The theme's first step of the ending.
  virtual void Leave() {}
  // Seconds from the ending to the win clip.
  virtual float WinDelay() const = 0;

  // Opens play: isStarted, the base's drags, the hint.
  void Play();
  void Warn(unsigned kind, const std::string& problem) { warnings_.Warn(kind, *this, problem); }
  int PartCount() const { return static_cast<int>(dragObjects.size()); }

 private:
  void OnLetterArrived(engine::GameObject& letter);
  void GlideHome();
  void Celebrate(engine::GameObject& part);
  void Finish();

  hints::WarnOnce warnings_;
};
