#pragma once
// TraceScript: the play component of the letter journey game. The custom tracing controller does the tracing (input,
// fill, completion, errors, the demonstration hand); this component adds the character that walks each traced part,
// jumps to a letter's second part and flies, holding a balloon, to the next screen while the camera slides one whole
// screen in one of eight directions; it places the background tiles, plays the praise, error and win clips and, after
// the last letter, hands its error count to the TracingPart1Instancer among its parents. Frame order and the routine
// rules are in docs/tracing-games.md.
//
// Designer fields: those of CustomTracingController, then Mistakes, cameraSpeed, edgeSpeedIncrease, characterSpeed,
// firstSpace, secondSpace, isUsingFirstSpace, spaceIndex, spaceParent, moveCharacter, targetCharacterPosition,
// isCameraMoving, cameraTarget, mainCamera, cameraSize, shapeContainer, paths, shapeManager, shouldMigrate,
// isMigrating, where, xPadding, yPaddingUp, yPaddingDown, setIgonreInput, objectMove, shouldMoveToNextTrace,
// TraceIndex, whereTogo, whereToGoNext, backGrounds, backgroundState (one flag per tile, in list order), isRunning1,
// tashvighs, wins, Eshtebahs, tashvigh, characterBadkonak, badkonak.
// Entry points by name: StartTraceScript, Set_ShouldMigrate, SetCameraTarget, MoveCamera.
#include <vector>

#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "gamekit/audio_clip_container.h"
#include "games/tracing/controller/custom_tracing_controller.h"
#include "games/tracing/followers/custom_path_object_move.h"
#include "games/tracing/model/shapes_manager.h"

class TraceScript : public CustomTracingController<TraceScript>, public ITracingHandler, public ITraceScript {
  ENGINE_COMPONENT(TraceScript, CustomTracingController<TraceScript>)

 public:
  static void Describe(engine::TypeBuilder<TraceScript>& t);

  static constexpr float kCameraSpeed = 5.0f;
  static constexpr float kEdgeSpeedIncrease = 0.03f;
  static constexpr float kCharacterSpeed = 5.15f;
  static constexpr float kJumpSpeed = 5.0f;

  void StartTraceScript();
  void StartTracing() override;
  void PauseTracing() override { CustomTracingController::PauseTracing(); }

  // ITracingHandler
  void EndTracing() override;
  void MistakeTracing() override;
  void CompleteTracedLetter(int i) override;
  void CompleteTracedPartOfLetter(int i) override;

  // ITraceScript
  void Update_playSpace(TraceInfos* inp) override;
  int SpaceIndex() const override { return spaceIndex; }
  int PathsCount() const override { return static_cast<int>(paths.size()); }
  int WhereToGoNext() const override { return whereToGoNext; }
  int WhereTogo() const override { return whereTogo; }
  engine::Animator* CharacterAnimator() const override { return characterAnimator.Get(); }
  void SetIgonreInput(bool value) override { setIgonreInput = value; }
  void SetShouldMigrate(bool value) override { shouldMigrate = value; }

  void SetCameraTarget();
  void SingleBackgroundSet(engine::Vector3 inp);
  void MoveCamera();
  void HandleMovingCharacter();
  void SetCharacterWhereToGo();
  void CharacterFaceBack();
  void MoveCharacterToPoint(engine::Vector3 inp);
  void Set_ShouldMigrate(bool inp) { shouldMigrate = inp; }

  engine::Routine MoveToNextTrace();
  engine::Routine SwitchScreen();
  engine::Routine GameOver();
  engine::Routine EndJump();
  engine::Routine CheckEndingAnimation();

  int Mistakes = 0;
  float cameraSpeed = kCameraSpeed;
  float edgeSpeedIncrease = kEdgeSpeedIncrease;
  float characterSpeed = kCharacterSpeed;
  engine::Ref<engine::GameObject> firstSpace;
  engine::Ref<engine::GameObject> secondSpace;
  bool isUsingFirstSpace = true;
  int spaceIndex = 0;
  engine::Ref<engine::Transform> spaceParent;
  bool moveCharacter = false;
  engine::Vector3 targetCharacterPosition;
  bool isCameraMoving = false;
  engine::Vector3 cameraTarget;
  engine::Ref<engine::Transform> mainCamera;
  engine::Vector2 cameraSize;
  engine::Ref<engine::GameObject> shapeContainer;
  std::vector<ShapesManager::Shape> paths;
  engine::Ref<ShapesManager> shapeManager;
  bool shouldMigrate = false;
  bool isMigrating = false;
  engine::Vector3 where;
  float xPadding = 0.0f;
  float yPaddingUp = 0.0f;
  float yPaddingDown = 0.0f;
  bool setIgonreInput = false;
  engine::Ref<CustomPathObjectMove> objectMove;
  bool shouldMoveToNextTrace = false;
  int TraceIndex = 0;
  int whereTogo = 1;
  int whereToGoNext = 1;
  std::vector<engine::Ref<engine::Image>> backGrounds;
  std::vector<bool> backgroundState;
  bool isRunning1 = false;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef wins;
  AudioClipContainerRef Eshtebahs;
  engine::Prefab tashvigh;
  engine::Ref<engine::GameObject> characterBadkonak;
  engine::Ref<engine::GameObject> badkonak;

 protected:
  void Update() override;

 private:
  bool AnimatorIn(const char* state) const;
  void SetAnimatorBool(const char* name, bool value);
  void FaceByLetter();
  void ShowOnly(engine::GameObject* space);
  // The background tile nearest to `centre` (the camera's x and y) is drawn over the others: tiles wider than the
  // screen overlap their neighbours, and the one the camera stands at must show whole.
  void DrawNearestTileOnTop(engine::Vector3 centre);
  bool stalled_ = false;  // a content fault stopped the screen change: logged once, the game stays idle
};
