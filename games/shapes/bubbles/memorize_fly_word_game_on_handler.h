#pragma once
// Memorize_FlyWordGame_OnHandler: the shape-bubbles game. Bubbles showing shapes rise from the start area
// (StartBloobTransform's rectangle, whose children are the idle bubbles) through the view; the child pops those
// showing the level's shape. The spawner releases a bubble every 1.2 s while fewer than MaxBloobInArea are in
// flight (else it looks again every 1 s, and stops once CanClickNewBloobs is cleared): the level's shape whenever
// none of it is in flight, another shape otherwise. Each right pop bursts stars, raises the chosen balloon's
// liquid by a fifth of its span and cheers its character; a wrong pop is a mistake. At the fifth right pop it
// rains, the task-done and a praise clip play (each cutting the dialogue channel), and the part ends complete.
//
// Designer data is checked at start: a shape without a balloon, or a balloon without its liquid, is logged once
// and the game stays idle. A spawn with no idle bubble, or no content for the wanted shapes, is skipped and tried
// again at the next check. Decisions: docs/shapes.md.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/camera.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/play_sound_merrik.h"
#include "games/shapes/bubbles/memorize_fly_word_game_baloon.h"
#include "games/shapes/bubbles/memorize_fly_word_game_object.h"

class Memorize_FlyWordGame_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memorize_FlyWordGame_OnHandler, engine::Behaviour)

 public:
  struct ListBloob {
    int BloobIndex = 0;
    engine::SpriteRef BloobSprite;
    engine::Color BloobDestroyColor = engine::Color::white;
    static void Describe(engine::RecordBuilder<ListBloob>& r) {
      r.Name("ListBloob")
          .Field("BloobIndex", &ListBloob::BloobIndex)
          .Field("BloobSprite", &ListBloob::BloobSprite)
          .Field("BloobDestroyColor", &ListBloob::BloobDestroyColor);
    }
  };

  static void Describe(engine::TypeBuilder<Memorize_FlyWordGame_OnHandler>& t);

  static constexpr Game::Asset::PlaySoundMerrikPolicy kSoundPolicy{
      Game::Asset::PlaySoundMerrikPolicy::Stop::BeforeEveryPlay};
  static constexpr float kSpawnGap = 1.2f;   // seconds between releases
  static constexpr float kFullCheck = 1.0f;  // seconds between looks at a full area

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  engine::Routine NewBloobs();
  void TrueClickChecked();
  void CheckGameCompleted();
  void GameOver();
  engine::Routine LiquidPush(engine::Ref<engine::Transform> Liquid, float yTarget);
  static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
  engine::Routine PlaySoundMerrik(std::vector<engine::AudioClipRef> audios, float FirstDelayTime, std::string Type,
                                  std::function<void()> action, float DelayBetwin, float volume) {
    return Game::Asset::PlaySoundMerrik(kSoundPolicy, std::move(audios), FirstDelayTime, std::move(Type),
                                        std::move(action), DelayBetwin, volume);
  }

  std::vector<ListBloob> ListBloobs;
  engine::Vector2 Velocity{1.0f, 2.5f};
  std::vector<engine::Ref<engine::Transform>> StartBloobTransformList;
  int MaxBloobInArea = 7;
  engine::Ref<engine::Transform> AreaBloobTransform;
  engine::AudioClipRef Bubble_Destroy_AudioClip;
  engine::AudioClipRef StarPoof_AudioClip;
  engine::AudioClipRef Task_Done_AudioClip;
  std::vector<engine::AudioClipRef> AfarinSounds;
  std::vector<engine::AudioClipRef> Mostatil_FirstAudio, Moraba_FirstAudio, Mosalas_FirstAudio, Dayere_FirstAudio,
      Nimdayere_FirstAudio, SixZeli_FirstAudio, FiveZeli_FirstAudio, Lozi_FirstAudio, Star_FirstAudio,
      Ghalb_FirstAudio;
  std::vector<engine::Ref<engine::GameObject>> Ballons;
  engine::Ref<engine::Transform> StartBloobTransform;
  int BloobIndex = 0;
  engine::Ref<engine::Camera> displayCamera;
  int Mistakes = 0;
  engine::Ref<engine::GameObject> ObjectAsli;
  float CorrectCount = 5.0f;
  float CorrectClicks = 0.0f;
  engine::Ref<engine::GameObject> StarPoof;
  engine::Ref<engine::GameObject> Rain;
  engine::Bounds StartRectBounds;
  bool CanClickNewBloobs = true;
  LevelResultPtr levelResult;
  LevelAssetPtr levelAsset;
  float First_Y_LocalScale_Baloon = 0.0f;
  float Steps = 0.0f;
  engine::Ref<Game::Asset::IPartialLevel> partialLevel;

 private:
  // The intro clips of shape index `shape` (nullptr outside 0..9).
  const std::vector<engine::AudioClipRef>* IntroClips(int shape) const;
  bool TargetInFlight() const;
  void Spawn();

  bool started_ = false;
  std::vector<int> spawnShapes_;      // scratch lists of the spawner, kept to spare allocations
  std::vector<int> spawnCandidates_;
};
