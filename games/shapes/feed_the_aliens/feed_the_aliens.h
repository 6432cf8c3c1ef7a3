#pragma once
// FeedTheAliens: the feed-the-aliens game. Each alien's speech bubble (previewImages[i]) shows a shape; the child
// drags food dragObjects[i], showing the same shape, into mouth dropObjects[i]. The level's shape (the level name
// as a number) sits on a random alien; the others get distinct random shapes. A release within 0.7 (2D distance
// from the food, which hangs TouchOffset above the finger) of a wrong mouth is a mistake, rejects there and
// locks input until the food is home again; within reach of its own mouth the food flies in and the alien's
// bubble fades. When every food is eaten the end sequence shows the praise object, plays a win clip and ends
// the part with the mistake count. The frame order, the hint timing and the decisions are in docs/shapes.md.
//
// It also is the home of the static helpers that games of every kind call (FeedTheAliens::ShuffleIndexes,
// PlayFromAudioClipContainer, MakeZ_Zero), inherited from FeedTheAliensHelpers.
//
// Designer data that cannot be played (a level name that is no index of `sprites`, lists of different lengths,
// an empty entry) is logged once; the game then stays locked, and the child can go back.

#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "gamekit/hints/helping_hand.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/touch_manager.h"
#include "games/shapes/feed_the_aliens/dahan.h"
#include "games/shapes/feed_the_aliens/food.h"

class FeedTheAliens : public Game::Asset::TouchManager, public IGameHandler, public FeedTheAliensHelpers {
  ENGINE_COMPONENT(FeedTheAliens, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<FeedTheAliens>& t);

  static constexpr int HelpingHandWaitTime = 7;
  static constexpr int HelpingHandDestroyTime = 5;

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  engine::Routine EndGame();

  float TouchOffset = 0.5f;
  engine::Ref<Game::Asset::IPartialLevel> partial;
  bool isClicked = false;
  engine::Ref<Food> dragedObject;
  std::vector<engine::SpriteRef> sprites;
  std::vector<engine::Ref<Food>> dragObjects;
  std::vector<engine::Ref<Dahan>> dropObjects;
  std::vector<engine::Ref<engine::Image>> previewImages;
  static int FoodCount;
  bool GameIsRunning = true;
  int termSpriteIndex = 0;
  int Mistakes = 0;
  LevelResultPtr result;
  std::vector<engine::AudioClipRef> InitLevelAudioClip;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef Wins;
  AudioClipContainerRef Eshtebahs;
  engine::Prefab tashvigh;
  float TouchingTime = 0.0f;
  engine::Ref<HelpingHand> helpingHand;
  engine::AudioClipRef catchSFX;
  engine::AudioClipRef correctSFX;
  engine::AudioClipRef backgorundAudioClip;

 protected:
  void Update() override;

 private:
  bool CheckDesignerData();
  void AssignShapes();
  void UpdateHint();
  void Press();
  void Release();
  int IndexOf(const Food* food) const;

  bool levelNameIsNumber_ = true;
};
