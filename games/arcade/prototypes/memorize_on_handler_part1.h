#pragma once
// Memorize_OnHandler_Part1: the circle-pairs prototype, a grid of covered circles in which the child finds the
// pairs. StartGame deals: the first child of every child of `Grid` (the circle's picture object, named
// "Identify*" by the designer) goes into `identify`; then for every sprite of `images`, twice, the first picture
// object still named exactly "Identify*" shows the sprite and is renamed "Identify*_<sprite name>", and
// `identify` is shuffled (forward, j in [i, count)). So a picture object's name tells its picture.
//
// A click (setMeForIdentify, from the circle's Memorize_Part1_OnCircleClick) takes the first free pick slot, else
// the second, else none, and opens the circle for 1 s (hide: the picture on, the cover "None" off, the circle's
// default clip; after 1 s the slot is freed and the circle covered again). checkifcorrect then compares the two
// picks by their picture names: equal names play "ScaleBtn" on both circles, mark them found (isApllied), stop
// every routine of this component (so both stay open) and free both slots. Two picks are compared only while both
// are within their open second. A click on a circle that holds a slot already is ignored, so a circle never
// matches itself.
//
// Unfinished as a level part: it never ends its part and counts nothing. InitLevel does nothing (so the level
// framework goes on to StartGame). Designer data that cannot be dealt (no Grid, a circle without a picture object
// or a picture without a UI Image, fewer "Identify*" pictures than two per sprite, an empty sprite) is logged once;
// the board then stays covered and clicks do nothing.
//
// Fields: Circleclicked1, Circleclicked2, isCircleclicked1, isCircleclicked2, Grid, identify, images, nameone,
// nametwo. Entry points: StartGame, checkifcorrect.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"

class Memorize_OnHandler_Part1 : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memorize_OnHandler_Part1, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_OnHandler_Part1>& t);

  // The designer's name of a picture object before it is dealt, and the part every picture name holds.
  static constexpr std::string_view kPictureName = "Identify*";
  static constexpr std::string_view kCoverName = "None";
  static constexpr float kOpenSeconds = 1.0f;

  void InitLevel(LevelAssetPtr /*data*/) override {}
  void StartGame() override;
  void setMeForIdentify(engine::GameObject* circle);
  void checkifcorrect();
  // The deal's shuffle (forward, j in [i, count)).
  static void reshuffle(std::vector<engine::Ref<engine::GameObject>>& list);

  engine::Ref<engine::GameObject> Circleclicked1;
  engine::Ref<engine::GameObject> Circleclicked2;
  bool isCircleclicked1 = false;
  bool isCircleclicked2 = false;
  engine::Ref<engine::GameObject> Grid;
  std::vector<engine::Ref<engine::GameObject>> identify;
  std::vector<engine::SpriteRef> images;
  std::string nameone;
  std::string nametwo;

 private:
  engine::Routine hide(engine::Ref<engine::GameObject> circle, int id);
  bool CollectPictures();
  // The name of the circle's first child whose name holds "Identify*", or "".
  static std::string PictureNameOf(const engine::GameObject* circle);
  // Opens (picture on, cover off) or covers the circle.
  static void Show(engine::GameObject& circle, bool open);

  bool dealt_ = false;
};
