#pragma once
// Instancer: the entry component of the dragonfly game (the level part's IGameHandler, and the oars' host). It makes
// the steps one after another at their points, with their backdrops, runs the introduction, counts the errors
// (drawing resets after a reached dragonfly, wrong oars), and after the last step runs the ending: the boat, the
// river at the CenterPoint and the oar quiz (Paru, river/).
//
// Designer fields: ipartial, Mistakes, inputs, shapes, index, points, shapeContainer, Screens, ScreenParent,
// gameCanvas, allAudioClips, initAudioClip, tashvighs, wins, Eshtebahs, termShapeIndex, correct. Entry points by
// name: StartGame, MakeInstance, Make_Mistake, Clear_ShapeContainer, GameOver.
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/level/level_protocol.h"
#include "games/tracing/records/tracing_shape.h"
#include "games/tracing/river/oar_quiz_host.h"

class Instancer : public engine::Behaviour, public IGameHandler, public IOarQuizHost {
  ENGINE_COMPONENT(Instancer, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Instancer>& t);

  void InitLevel(LevelAssetPtr level) override;
  void StartGame() override;
  void MakeInstance();
  void Make_Mistake() override;
  void Clear_ShapeContainer();
  void GameOver() override;
  AudioClipContainerRef OarWins() const override { return wins; }
  static engine::Vector3 MakeZ_Negative(engine::Vector3 inp) { return {inp.x, inp.y, -10.0f}; }
  engine::Routine MyInitLevel();
  engine::Routine EndPartOfGame();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  int Mistakes = 0;
  std::vector<TracingShape> inputs;
  std::vector<engine::Prefab> shapes;
  int index = 0;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<engine::Transform> shapeContainer;
  std::vector<engine::Prefab> Screens;
  engine::Ref<engine::Transform> ScreenParent;
  engine::Ref<engine::Canvas> gameCanvas;
  std::vector<engine::AudioClipRef> allAudioClips;
  std::vector<engine::AudioClipRef> initAudioClip;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef wins;
  AudioClipContainerRef Eshtebahs;
  int termShapeIndex = -1;
  LevelResultPtr result;
  engine::AudioClipRef correct;

 private:
  bool ended_ = false;
};
