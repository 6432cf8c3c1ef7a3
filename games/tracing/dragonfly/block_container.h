#pragma once
// BlockContainer: one step of the dragonfly game. The finger draws through the dragonflies of the current group in
// order: each reached dragonfly extends the group's line, hides its grass, bursts and comes alive. Leaving the way
// or lifting the finger in the middle of a group resets the group (SpawnBlocks: the grass grows back, one error
// when a dragonfly had been reached). When the last group is done the dragonflies fly off, the camera journey
// starts, and once no dragonfly is left the next step is made. Frame order in docs/tracing-games.md.
//
// Designer fields: containers, hand, particle, linePrefab, handImage, traceIndex, ContainerIndex, PartCompleted,
// pass, cameraMove, ignoreInput, shouldCollectSanjaghaks, lines, inWay, vertexConut. Entry points by name:
// IgnoreInput, Mistake, Play_Tashvigh, Reset_SanjaghaksSprite.
#include <vector>

#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/touch_manager.h"
#include "games/tracing/dragonfly/container.h"
#include "games/tracing/model/line.h"

class Instancer;
class CameraMovement;

class BlockContainer : public Game::Asset::TouchManager {
  ENGINE_COMPONENT(BlockContainer, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<BlockContainer>& t);

  static constexpr int kVertexCount = 5;

  void IgnoreInput(bool inp);
  void Mistake() { StartCoroutine(SpawnBlocks()); }
  static engine::Color GenerateColor();
  void Play_Tashvigh();
  void Reset_SanjaghaksSprite(bool mines);
  engine::Routine SpawnBlocks();
  engine::Routine Sanjaghak_Help(std::vector<engine::Ref<engine::GameObject>> inp);

  std::vector<engine::Ref<Container>> containers;
  engine::Ref<engine::GameObject> hand;
  engine::Prefab particle;
  engine::Prefab linePrefab;
  engine::Ref<engine::SpriteRenderer> handImage;
  int traceIndex = 0;
  int ContainerIndex = 0;
  bool PartCompleted = false;
  engine::Ref<Instancer> pass;
  engine::Ref<CameraMovement> cameraMove;
  bool ignoreInput = false;
  engine::Coroutine currentCoroutin;
  bool shouldCollectSanjaghaks = false;
  std::vector<engine::Ref<Line>> lines;
  bool inWay = false;
  int vertexConut = kVertexCount;

 protected:
  void Awake() override;
  void Start() override;  // its own start: the touch tests use the mouse branch
  void Update() override;

 private:
  Container* Group(int i) const;
  void Reach(Container& group, engine::GameObject& fly);
  void CompleteGroup(Container& group);
};
