#pragma once
// CameraMovement: the dragonfly game's camera and character between steps (the river game's MoveController with
// the differences in docs/tracing-games.md): a water container fills and the character dances, the camera slides
// down to the next stop while the character walks its way with footsteps, and after the last step the character
// jumps into the boat "Ghayegh".
//
// Designer fields: moveCamera, moveCharacter, index, yPadding, pass, characterSpeed, characterSpeedAmountToIncrease,
// cameraSpeed, points, character, CharacterAnimator, targetPos, ways, wayIndex, pointIndex, fillWaterCounainer,
// RuningSound, RuningSound1, FadeSpeed. Entry points by name: GotoNextPoint, Camera_Fade_Out.
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"

class Instancer;

class CameraMovement : public engine::Behaviour {
  ENGINE_COMPONENT(CameraMovement, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<CameraMovement>& t);

  void GotoNextPoint();
  void Camera_Fade_Out();
  engine::GameObject* GetWaterObject();
  engine::Routine GotoNextPointLocal();
  engine::Routine Camera_Fade_In_Local();
  engine::Routine Camera_Fade_Out_Local();
  engine::Routine playRunningSound();

  bool moveCamera = false;
  bool moveCharacter = false;
  int index = 0;
  float yPadding = 0.0f;
  engine::Ref<Instancer> pass;
  float characterSpeed = 5.0f;
  float characterSpeedAmountToIncrease = 0.1f;
  float cameraSpeed = 3.0f;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<engine::Transform> character;
  engine::Ref<engine::Animator> CharacterAnimator;
  engine::Vector3 targetPos;
  engine::Ref<engine::Transform> ways;
  int wayIndex = 0;
  int pointIndex = 0;
  int fillWaterCounainer = 0;
  engine::AudioClipRef RuningSound;
  engine::AudioClipRef RuningSound1;
  float FadeSpeed = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void MoveCameraPos();
  void MoveCharacterPos();
  engine::Transform* WayPoint(int way, int point) const;
  void SetCharacterBool(const char* name, bool value);
  // Starts a zoom, first stopping the one still running: a zoom-out and a zoom-in at once would cancel out and
  // neither end (the zoom-out's drift would carry the camera away for ever).
  void Zoom(engine::Routine routine);
  engine::Coroutine footsteps_;
  engine::Coroutine zoom_;
};
