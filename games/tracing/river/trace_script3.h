#pragma once
// TraceScript3: the river game (the level part's IGameHandler, its own tracing controller and ITracingHandler).
// Up to three letters, one screen each, stacked downwards: after each letter a water container fills, the
// character dances, the camera slides down to the next screen (MoveController) and the next letter is traced. After
// the last one the character jumps into the boat, the camera sinks to the river and the oar quiz (Paru) begins; the
// right oar ends the level with the tracing errors plus the wrong drops. Details in docs/tracing-games.md.
//
// Designer fields: those of MyTraceScript, then ipartial, Mistakes, shapeContainer, shapeManager, inputs, paths,
// pass, points, screens, screensParent, allAudioClips, wins, BackGroundMusic, PathIndex. Entry points by name:
// StartGame, IgnoreInput, MakeMistake, Clear_ShapeContainer, SelectedShap, GameOver.
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/level/level_protocol.h"
#include "games/tracing/controller/my_trace_script.h"
#include "games/tracing/model/shapes_manager.h"
#include "games/tracing/records/tracing_shape.h"

class MoveController;

class TraceScript3 : public MyTraceScript<TraceScript3>, public ITracingHandler, public IGameHandler {
  ENGINE_COMPONENT(TraceScript3, MyTraceScript<TraceScript3>)

 public:
  static void Describe(engine::TypeBuilder<TraceScript3>& t);

  static constexpr float kRiverY = -37.9f;

  void InitLevel(LevelAssetPtr level) override;
  void StartGame() override;
  void StartTracing() override;
  void PauseTracing() override { MyTraceScript::PauseTracing(); }
  void IgnoreInput(bool inp);
  void MistakeTracing() override;
  void MakeMistake() { ++Mistakes; }
  void EndTracing() override;
  void CompleteTracedLetter(int i) override;
  void CompleteTracedPartOfLetter(int i) override;
  void Clear_ShapeContainer();
  void SelectedShap(int id) { ShapesManager::Shape::selectedShapeID = id; }
  void GameOver();
  engine::Routine GameEnd();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  int Mistakes = 0;
  engine::Ref<engine::GameObject> shapeContainer;
  engine::Ref<ShapesManager> shapeManager;
  std::vector<TracingShape> inputs;
  std::vector<ShapesManager::Shape> paths;
  engine::Ref<MoveController> pass;
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<engine::Prefab> screens;
  engine::Ref<engine::Transform> screensParent;
  std::vector<engine::AudioClipRef> allAudioClips;
  AudioClipContainerRef wins;
  engine::AudioClipRef BackGroundMusic;
  LevelResultPtr result;
  int PathIndex = 0;

 protected:
  void Update() override;

 private:
  void MakeScreen(int index);
  void PlaceLetter(int index);
  engine::Routine OarPresentation();
  bool started_ = false;
  bool ending_ = false;
  bool ended_ = false;
};
