#pragma once
// ShapeJigsawCore: what the two shape jigsaws share (Memorize_AshkalPuzzle_OnHandler with its tray, and
// Memorize_ShapeGame_Kharchang_OnHandler with its crabs). It loads the level's shape template
// (ShapeTemplateList[level name]), puts the silhouette, scaled by MaxMultiPlyScaleAfterDrag, under
// WordTransparentPlace, and lets the child drag the pieces onto their slots through the drag-to-place base
// (tolerance 0.5 in x and y). A picked piece grows by 1.3; a release that places it shows the star burst with the
// placement effect and a praise clip (drawn from all but the last of AfarinSounds); any other release of a picked
// piece is one mistake, the piece shrinks back and glides home at 20 units a second. While a touch is held no piece
// glides. 1.5 s after the last placement (scheduled once) GameOver shows the whole shape at 2.6 times its scale,
// the rainbow at the top centre, and speaks the task-done clip and the shape's name; then EndGameCall ends the
// part with a complete result (the level's band set to B).
//
// The two games differ in where the pieces wait (their "homes") and when play opens; they supply ArrangeHomes,
// HomeOf, Glides and AfterRelease. Designer data that cannot be played (a level name that is not an index of
// ShapeTemplateList, a template without its three children, silhouette and pieces of different counts, too few
// homes) is logged once; the game then never opens, and the child can go back.

#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/content/content_reference.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/play_sound_merrik.h"

class ShapeJigsawCore : public DragHandler<ShapeJigsawCore>, public IGameHandler, public IDragHandler {
  ENGINE_COMPONENT(ShapeJigsawCore, DragHandler<ShapeJigsawCore>)

 public:
  static constexpr float kPieceTolerance = 0.5f;
  static constexpr float kGlideSpeed = 20.0f;   // units per second
  static constexpr float kAtHome = 0.1f;        // closer than this a piece stops gliding
  static constexpr float kGameOverDelay = 1.5f;  // seconds after the last placement
  static constexpr Game::Asset::PlaySoundMerrikPolicy kSoundPolicy{Game::Asset::PlaySoundMerrikPolicy::Stop::Never};

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  void EndGame() override {}
  void NextDrag(int /*i*/) override {}
  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void GameOver();
  void EndGameCall();
  // Whether piece i is on its slot.
  bool IsPlaced(int i) const {
    return i >= 0 && i < static_cast<int>(locked.size()) && locked[static_cast<std::size_t>(i)];
  }
  engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> audios, float FirstDelayTime, std::string Type,
                                  std::function<void()> action, float DelayBetwin, float volume) {
    return Game::Asset::PlaySoundMerrik(kSoundPolicy, std::move(audios), FirstDelayTime, std::move(Type),
                                        std::move(action), DelayBetwin, volume);
  }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  engine::Ref<engine::GameObject> StarPoofParticle;
  engine::Ref<engine::GameObject> RainBowParticle;
  bool isStarted = false;
  engine::Ref<engine::Transform> WordTransparentPlace;
  engine::Ref<engine::Transform> WordDragPlace;
  engine::AudioClipRef BackGroundAudioClip;
  engine::AudioClipRef StarPoofAudioClip;
  engine::AudioClipRef Drag_Up_AudioCLip;
  engine::AudioClipRef Drag_Down_AudioCLip;
  engine::AudioClipRef Done_TasK_AudioClip;
  std::vector<engine::AudioClipRef> AfarinSounds;
  std::vector<engine::Ref<engine::Transform>> HarfTransparentList;
  std::vector<engine::Ref<engine::Transform>> HarfFullList;
  std::vector<engine::Ref<engine::Transform>> DragPlaceList;
  engine::Ref<engine::Transform> WordPerfabTransparent;
  engine::Ref<engine::Transform> WordPerfabFull;
  engine::Ref<engine::Transform> WordPerfabAsli;
  std::vector<engine::Ref<engine::Transform>> TransformPoses;
  bool NoOneDraged = true;
  bool isInvokeGameOver = false;
  int indexTheme = 0;
  engine::AudioClipRef ShapeAudioClip;
  LevelResultPtr levelResult;
  int Mistakes = 0;
  LevelAssetPtr levelAsset;
  float MaxMultiPlyScaleAfterDrag = 1.3f;
  std::vector<engine::ContentReference> ShapeTemplateList;

 protected:
  void Update() override;

  // Fills DragPlaceList and TransformPoses and puts every piece at its home; returns false (after logging) when
  // the homes cannot hold the pieces. Sets isStarted when play opens at once.
  virtual bool ArrangeHomes(int pieces) = 0;
  // Where unplaced piece i glides to.
  virtual engine::Vector3 HomeOf(int i) const = 0;
  // Whether unplaced pieces glide this frame.
  virtual bool Glides() const { return NoOneDraged && isStarted; }
  // Whether the pieces group's own sprite renderer is switched off at set-up.
  virtual bool HidesPiecesGroupRenderer() const { return true; }
  // After every release.
  virtual void AfterRelease() {}

  // Opens play: no selection, the base's drag start.
  void OpenPlay();
  // A random order of `places` (forward Fisher-Yates, j in [i, count)).
  static void Shuffle(std::vector<engine::Ref<engine::Transform>>& places);
  void Warn(const std::string& problem);
  int PieceCount() const { return static_cast<int>(dragObjects.size()); }

 private:
  void SetUp(engine::GameObject* shape);
  void Play(const engine::AudioClipRef& clip, const char* type);
  void GlideHome();

  bool warned_ = false;
};
