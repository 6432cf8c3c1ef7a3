#pragma once
// MoveController: the river game's camera, character and water. The camera slides down to the next stop (only its
// y moves) and zooms; the character walks the next way once it stands high in the view, speeding up while it is
// high, and turns at the way's end; the water containers fill one per letter; at the last stop the character jumps
// into the boat "Ghayegh".
//
// Designer fields: moveCamera, moveCharacter, index, yPadding, characterSpeed, characterSpeedAmountToIncrease,
// cameraSpeed, points, character, characterAnimator, targetPos, ways, wayIndex, pointIndex, pass, gameCanvas,
// fillWaterCounainer, FadeSpeed. Entry points by name: GotoNextPoint, Camera_Fade_Out.
#include <vector>

#include "engine/behaviour.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"

class TraceScript3;

class MoveController : public engine::Behaviour {
  ENGINE_COMPONENT(MoveController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<MoveController>& t);

  static constexpr float kCharacterSpeed = 5.0f;
  static constexpr float kCharacterSpeedIncrease = 0.1f;
  static constexpr float kCameraSpeed = 3.0f;
  static constexpr float kFadeSpeed = 1.0f;
  static constexpr float kZoomedIn = 3.25f;
  static constexpr float kZoomedOut = 4.5f;

  void GotoNextPoint();
  void Camera_Fade_Out();
  engine::GameObject* GetWaterObject();
  engine::Routine GotoNextPointLocal();
  engine::Routine Camera_Fade_In_Local();
  engine::Routine Camera_Fade_Out_Local();
  void MoveCameraPos();
  void MoveCharacterPos();

  bool moveCamera = false;
  bool moveCharacter = false;
  int index = 0;
  float yPadding = 0.0f;
  float characterSpeed = kCharacterSpeed;
  float characterSpeedAmountToIncrease = kCharacterSpeedIncrease;
  float cameraSpeed = kCameraSpeed;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<engine::Transform> character;
  engine::Ref<engine::Animator> characterAnimator;
  engine::Vector3 targetPos;
  engine::Ref<engine::Transform> ways;
  int wayIndex = 0;
  int pointIndex = 0;
  engine::Ref<TraceScript3> pass;
  engine::Ref<engine::Canvas> gameCanvas;
  int fillWaterCounainer = 0;
  float FadeSpeed = kFadeSpeed;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartRoutine();
  engine::Transform* WayPoint(int way, int point) const;
  void SetCharacterBool(const char* name, bool value);
};
