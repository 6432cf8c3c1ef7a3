#pragma once
// TracingPart1Instancer: the entry component of the letter journey game (the IGameHandler its level part drives).
// InitLevel reads the level name as a decimal index into `inputs`; StartGame plays the music and one opening clip,
// puts the main camera at (0, 0, -10), makes two play spaces under spacesParent and hands the chosen set's letters
// to the TraceScript of the scene. EndGame(Mistake) ends the part with the error count. A level name that is not an
// index into `inputs`, or no TraceScript, is logged once and the game stays idle (the child can go back).
//
// Designer fields: partial, inputs, spacesParent, playSpacePrefab, backGrounds, myInitAudioClip, backgroundMusic,
// index. Entry points by name: StartGame, EndGame.
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ui/image.h"
#include "gamekit/level/level_protocol.h"
#include "games/tracing/records/tracing_shape.h"

class TracingPart1Instancer : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(TracingPart1Instancer, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<TracingPart1Instancer>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;
  void EndGame(int Mistake);

  engine::Ref<Game::Asset::IPartialLevel> partial;
  std::vector<TracingShape> inputs;
  engine::Ref<engine::Transform> spacesParent;
  engine::Prefab playSpacePrefab;
  std::vector<engine::Ref<engine::Image>> backGrounds;
  std::vector<engine::AudioClipRef> myInitAudioClip;
  engine::AudioClipRef backgroundMusic;
  int index = -1;
  LevelResultPtr result;

 private:
  bool ended_ = false;
};
