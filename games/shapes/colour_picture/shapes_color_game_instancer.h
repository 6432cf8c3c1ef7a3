#pragma once
// ShapesColorGameInstancer: the entry of the colour-the-picture game, the level part's game handler. StartGame
// finds the picture group of the level (the level name as a number, through the `mode` table:
// colour_picture::PictureGroup), instantiates one of the group's first five pictures, drawn at random, as a child
// of its own object, and starts the play component (ShapesColorGamePart1, the first in the scene) with the intro
// clips. When the play component reports the last piece coloured, EndGame shows the praise object at the top
// centre of the view, plays a win clip and ends the part with the mistake count it was given.
//
// A level without a group (a name that is not a number, a number outside the table), a group that `inputs` lacks
// or a group without pictures instantiates nothing (one warning); play then starts with whatever pieces the level
// content holds. Without a play component the part never starts (one warning). Main thread only.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/instantiate.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/level/level_protocol.h"
#include "games/shapes/colour_picture/colour_rules.h"
#include "games/shapes/colour_picture/shapes_color_game_part1.h"

// The templates of one picture group; the game draws from the first five.
struct ShapeColorGameInput {
  std::vector<engine::Prefab> pictures;

  static void Describe(engine::RecordBuilder<ShapeColorGameInput>& r) {
    r.Name("ShapeColorGameInput").Field("pictures", &ShapeColorGameInput::pictures);
  }
};

class ShapesColorGameInstancer : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(ShapesColorGameInstancer, engine::Behaviour)

 public:
  using Mode = colour_picture::Mode;

  static void Describe(engine::TypeBuilder<ShapesColorGameInstancer>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  engine::Routine EndGame(int Mistake);
  void Play_Wins();

  engine::Ref<Game::Asset::IPartialLevel> partial;
  int termIndex = 0;
  Mode mode = Mode::Alphabet;
  std::vector<ShapeColorGameInput> inputs;
  engine::Ref<ShapesColorGamePart1> pass;
  LevelResultPtr result;
  std::vector<engine::AudioClipRef> InitAudioClip;
  AudioClipContainerRef wins;
  engine::Prefab tashvigh;

 private:
  void InstantiatePicture();

  bool levelNameIsNumber_ = true;
};
