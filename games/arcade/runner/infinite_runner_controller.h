#pragma once
// InfiniteRunnerController: the endless runner. A friend runs on the spot while four layers of scenery and a row
// of closed boxes scroll from right to left. Each box stops 2.5 units inside the right edge of the view and opens,
// the trash can comes down, the child taps the item in the box (it says the level item's name and glides to the
// centre) and drags it to the friend when it is the level's item, into the trash can when it is the wrong one.
// A right drop lifts the trash can and the run goes on; any other release is a mistake. After the last box the
// friend jumps three times and the part ends with the mistake count. docs/runner.md has the flow and the tables.
//
// Order of events (all on the main thread):
// - StartGame: the part, the ratio, the camera's extent (CameraSize); the level's item (entry LevelIndex of the
//   kind's list) and the wrong one (runner_rules.h WrongItemIndex) are instantiated at (0, 20, 0); trash can and
//   star effect to (0, 10, 0), win stars hidden.
// - Each arrival: under this object, a RunnerObjectHandler added (isRight for the level's item); the later of the
//   two starts SettingHelper: music, scenery (runner_rules.h tables), one frame, the boxes (templates in turn and
//   the two items in turn, each list shuffled on its own), one copy of box and item per box, then MyStart.
// - MyStart: "Jump", the start dialogue (1 s without an audio manager), "Jump", 0.84 s, "Run", the drag base set
//   up, `started`.
// - Update: while `started`: MovePlanes (ending with HandleStop) then HandleLoop; while `hasStarted`: the drag
//   base's touch reader.
// - HandleStop opens the first box once it is far enough left, stops the run and lowers the trash can; its
//   landing enables the opened item's collider. A tap (RunnerObjectHandler) calls GoToMiddle; the glide's end sets
//   `hasStarted`. EndDrag judges the release; a right drop (or EndGame for the last one) raises the trash can
//   exactly once; the rise runs on (HandleMove) or, after the last box, shows the win stars and ends the part once.
//
// Bad designer data (a level name that is no index of the kind's list, a list of fewer than two items, no box
// template, no boxes, missing scenery) is logged once and the game stays idle; an invalid content key leaves the
// game waiting for its items, as a load that never arrives does.

#include "engine/assets/audio_clip.h"
#include "engine/camera.h"
#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "engine/routine.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

class InfiniteRunnerController : public DragHandler<InfiniteRunnerController>,
                                 public IGameHandler,
                                 public IDragHandler {
  ENGINE_COMPONENT(InfiniteRunnerController, DragHandler<InfiniteRunnerController>)

 public:
  enum class LevelKind { Alphabet = 0, Numbers = 1, Shapes = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(LevelKind, {LevelKind::Alphabet, "Alphabet"}, {LevelKind::Numbers, "Numbers"},
                             {LevelKind::Shapes, "Shapes"})

  static void Describe(engine::TypeBuilder<InfiniteRunnerController>& t);

  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;
  void EndGame() override;
  void NextDrag(int /*i*/) override {}

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void GoToMiddle(engine::GameObject* obj);
  void HandleStop();
  void HandleMove();
  void EndLevel();
  void CameraSize();
  void AddHidPlaces();
  void AddObjects();
  template <class T>
  void Shuffle(std::vector<T>& list);
  void HandlingObjectsColor(engine::GameObject& gameObject);

  // Layout by screen ratio (runner_rules.h).
  float HidPlaceY() const;
  float GroundXHandler(int index) const;
  float ObjectsSetter() const;
  engine::Vector3 FriendPos() const;
  void MovePlanes();
  void HandleLoop();

  engine::Routine SettingHelper();
  void SetOthers();
  engine::Routine MyStart();
  engine::Routine MiddleMover(engine::Ref<engine::GameObject> obj);
  engine::Routine TrashHandler(int mySwitch);

  // The drag base's state, for tests and tools.
  int selectedPiece() const { return selectedIndex; }
  int placedCount() const { return counter; }
  const std::vector<RightPlace>& targets() const { return rightPlaces; }
  bool ended() const { return ended_; }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::vector<engine::ContentReference> letters;
  std::vector<engine::ContentReference> numbers;
  std::vector<engine::ContentReference> shapes;
  std::string levelIndex;
  engine::Ref<engine::GameObject> trashcan;
  engine::Ref<engine::GameObject> winStars;
  engine::Ref<engine::ParticleSystem> starEffect;
  std::vector<engine::Ref<engine::GameObject>> levelObjects;
  std::vector<engine::Ref<engine::GameObject>> currentObjects;
  engine::Ref<engine::GameObject> tuvrinsFriend;
  engine::Ref<engine::GameObject> hidParent;
  std::vector<engine::Prefab> hidPlaces = std::vector<engine::Prefab>(4);
  std::vector<engine::Ref<engine::GameObject>> currentHidPlaces;
  engine::Ref<engine::GameObject> backgroundCanvas;
  engine::Ref<engine::GameObject> groundCanvas;
  engine::Ref<engine::GameObject> foregroundCanvas;
  std::vector<engine::Ref<engine::GameObject>> fargrounds = std::vector<engine::Ref<engine::GameObject>>(2);
  std::vector<engine::Ref<engine::GameObject>> middlegrounds = std::vector<engine::Ref<engine::GameObject>>(2);
  std::vector<engine::Ref<engine::GameObject>> grounds = std::vector<engine::Ref<engine::GameObject>>(2);
  std::vector<engine::Ref<engine::GameObject>> foregrounds = std::vector<engine::Ref<engine::GameObject>>(2);
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  LevelKind levelKind = LevelKind::Alphabet;
  int levelObjectCount = 0;
  float farSpeed = 5.0f;
  float MiddleSpeed = 10.0f;
  float groundSpeed = 15.0f;
  float forSpeed = 20.0f;
  std::vector<engine::Vector3> friendsPositions = std::vector<engine::Vector3>(6);
  std::vector<float> objectsScales = std::vector<float>(6);
  std::vector<engine::Color> objectColors;
  bool started = false;
  engine::AudioClipRef bgMusic;
  engine::AudioClipRef decending;
  engine::AudioClipRef acending;
  engine::AudioClipRef bounce;
  std::vector<engine::AudioClipRef> levelClips;
  engine::AudioClipRef startDialogue;
  engine::Ref<engine::Camera> cam;
  std::vector<engine::Prefab> instantiatedHidPlaces;
  std::vector<engine::Ref<engine::GameObject>> instantiatedObjects;
  int m_counter = 0;
  float X = 0.0f;
  float SRRatio = 0.0f;
  int LevelIndex = 0;
  LevelResultPtr levelResult;
  bool hasStarted = false;
  int mistakeCount = 0;
  int sortingOrder = 0;

 protected:
  void Update() override;

 private:
  void OnItemLoaded(int entry, engine::GameObject* item);
  bool SetUpScenery();
  void PlaceBoxes();
  void ScaleAndPlaceFriend();
  void StartRise();
  const std::vector<engine::ContentReference>& ItemList() const;
  // The four layer objects in the order far, middle, ground, fore (empty entries where the canvases lack them).
  void LayerObjects(engine::GameObject* out[4]) const;
  std::vector<engine::Ref<engine::GameObject>>& LayerPair(int layer);
  float LayerSpeed(int layer) const;

  hints::WarnOnce warnings_;
  bool settingStarted_ = false;
  bool riseStarted_ = false;      // a rise began during the release being judged
  bool lastRiseStarted_ = false;  // the rise after the last box has begun
  bool ended_ = false;
};

