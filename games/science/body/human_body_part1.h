#pragma once
// HumanBodyPart1: the human-body lab. The child drags body parts from a scrolling column onto their places on a
// body outline. The body is built in phases: each time the placed-part count reaches an entry of partcount,
// dragging stops, the body glides to its next pose and size and the column scrolls 9 units on; the last pose ends
// the play ("Win!" to the log facade): the praise (RainBow shown, its sparks played, a clip of AfarinSound on the
// dialogue channel) and EndDelay seconds later the part's end with its result (complete, the missed drops as
// mistakes). Sizes and the column's place come from per-screen-ratio tables. Only the parts of the phase the
// column has scrolled in are taken by a touch: the later ones wait above the view. Rules: docs/science.md.
//
// Content layout under the lab's object: child 0 / child 0 / child 0 the body (its children are the places),
// child 0 / child 0 / child 1 the parts column (part i belongs on place i), child 0 / child 0 / child 2 the masks,
// child 0 / child 0 / child 3 the star effect; child 1 / child 1 / child 0 the panel.
//
// Bad content (a missing layout child, fewer places than parts, an empty partcount, bodyPoses not one longer than
// partcount, a ratio table shorter than six) is logged once at start and the lab does nothing.
//
// Designer fields: holdTime, partsPoses, scaleIndex, lerpVelocity, partcount, bodyPoses, bodyScaleIndex, RainBow,
// AfarinSound, EndDelay, plus those of DragHandler. HumanBodyPart2 is an empty component.
#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/routine.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

#include <cstddef>
#include <string>
#include <vector>

class HumanBodyPart1 : public DragHandler<HumanBodyPart1>, public IGameHandler, public IDragHandler {
  ENGINE_COMPONENT(HumanBodyPart1, DragHandler<HumanBodyPart1>)

 public:
  static void Describe(engine::TypeBuilder<HumanBodyPart1>& t);

  void InitLevel(LevelAssetPtr levelAsset) override;
  void StartGame() override;
  void EndGame() override;
  void NextDrag(int /*i*/) override {}
  void NextPhase();

  void BeginDrag(engine::Vector3 touchPos) override;
  void EndDrag(engine::Vector3 touchPos) override;

  engine::Vector3 PartsPoses() const;
  float ScrollScalesIndex() const;
  float BodyScaleIndex() const;
  engine::Vector3 BodyPoses() const;

  bool started() const { return started_; }
  bool dragging() const { return hasStarted; }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> masks;
  engine::Ref<engine::GameObject> bodyParent;
  engine::Ref<engine::GameObject> partsParent;
  std::vector<engine::Ref<engine::GameObject>> bodyPieces;
  std::vector<engine::Ref<engine::GameObject>> bodyPlaces;
  float holdTime = 1.0f;
  std::vector<engine::Vector3> partsPoses = std::vector<engine::Vector3>(6);
  std::vector<float> scaleIndex = std::vector<float>(6);
  float lerpVelocity = 2.0f;
  std::vector<int> partcount;
  int partCounter = -1;
  std::vector<engine::Vector3> firstPoses;
  std::vector<engine::Vector3> firstScales;
  std::vector<engine::Vector3> bodyPoses;
  std::vector<float> bodyScaleIndex = std::vector<float>(6);
  engine::Ref<engine::GameObject> starEffect;
  float timer = 0.0f;
  float SRRatio = 0.0f;
  engine::Vector3 scrollPositon;
  bool hasStarted = false;
  bool moveScroll = false;
  // The end: the praise shown at the last pose, the part ended EndDelay seconds later.
  engine::Ref<engine::GameObject> RainBow;
  std::vector<engine::AudioClipRef> AfarinSound;
  float EndDelay = 3.0f;
  int Mistakes = 0;
  LevelAssetPtr levelAsset;
  LevelResultPtr levelResult;

 protected:
  void Update() override;
  bool TakesPiece(std::size_t i) const override;

 private:
  bool CheckContent();
  engine::Routine Intro();
  engine::Routine BodyRoutine();
  engine::Routine EndRoutine();
  static void Restack(engine::GameObject& part, int delta);
  engine::GameObject* Selected() const;
  engine::Vector3 LastPose() const { return bodyPoses.back(); }

  bool started_ = false;
};

class HumanBodyPart2 : public engine::Behaviour {
  ENGINE_COMPONENT(HumanBodyPart2, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HumanBodyPart2>& /*t*/) {}
};
