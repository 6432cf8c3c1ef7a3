#pragma once
// EndlessNumberPart2: the number-bond game. N (the level's number) stands as a numeral, opens its eyes and
// bursts into a plus sign and two addends a >= b with a + b = N (number_bond_choice.h), which glide to random
// places (gamekit/scatter); the child drags the plus sign and each addend onto its silhouette. Then the addends
// shrink into the centre, N reappears there and grows with its eyes closed, and the part ends when the child has
// tapped every closed eye open (NumberEyeController). No mistakes are counted: the result carries only the level.
//
// Timeline (docs/numbers.md has the frame order):
// - StartGame: N and GodPlan; the plus sign (2 x 2 trigger) and its silhouette, the explosion (draw order 50), the
//   two addends (4 x 4 triggers) and their silhouettes, all hidden; N first among the numerals and shown; drag
//   pieces [plus, a, b] with their silhouettes; the scatter places drawn; StartHelper started.
// - StartHelper: 2 s; N opens its eyes and dances; 1 s; the explosion; 0.2 s; N hidden, the pieces and
//   silhouettes shown and the glide begins; 0.6 s; the explosion hidden and the drag base set up. Touch reaches
//   the base only once both the glide and this routine are done.
// - Drags: as in the run (the others watch the finger, the picked numeral lifts, dances and loops its funny
//   clip); the plus sign only dances ("Move"). A numeral placed by a release gets the star effect and its serious
//   clip.
// - EndGame (first call only): Ending: silhouettes hidden, win stars for 1.5 s; the plus sign's "Change"; the
//   addends move to the origin (5 units/s) while shrinking to nothing (1.25/s); N at the origin at scale 0, shown;
//   1.25 s; N's eyes closed and each closed eye made tappable, N's Number disabled; N grows to scale 2 (1.5/s)
//   and moves to its offset (1 unit/s). The tap that opens the last eye calls EndOfTheGame.
//
// Mended faults: with two equal addends (the either-place mark) a silhouette taken by one addend is struck from
// the other's list (AllowToRemovedRightPlace), so the two cannot share one silhouette; a level name that is not
// a number from "0" to "99" is logged once and the part ends the next frame with no result; a target numeral
// that built no eyes ends the part when it has grown instead of waiting for taps that cannot come. Missing
// parents or templates are logged once and the game stays idle.
//
// Opened alone (a level of its own, with no part sequencer above it) it starts itself on its first frame
// (StartAsTheLevel).
//
// Designer fields (the content): lerpSpeed, the five templates (numberPrefab, shadowPrefab, plusPrefab,
// plusShadowPrefab, explosionPrefab) and the drag base's offsetX / offsetY. Every other field is the game's own.

#include "engine/camera.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "engine/routine.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"
#include "games/numbers/number_bond/number_bond_choice.h"

#include <string>
#include <vector>

class EndlessNumberPart2 : public DragHandler<EndlessNumberPart2>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(EndlessNumberPart2, DragHandler<EndlessNumberPart2>)

 public:
  static void Describe(engine::TypeBuilder<EndlessNumberPart2>& t);

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void EndGame() override;
  void NextDrag(int /*i*/) override {}
  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  void EndOfTheGame();
  engine::Routine StartHelper();
  engine::Routine Ending();

  engine::Vector3 StartScales(int counter) const;
  engine::Vector3 NumberPositioner(const engine::GameObject& myObject) const;
  engine::Vector3 NumbersPositions(int firstNumber, int index) const;
  std::vector<engine::Vector3> StartPositions() const;
  void GenerateRandomPos();

  // The choice of the numbers (number_bond_choice.h).
  void GodPlan();
  void FinalAlgoritim();
  void Algoritim2();
  void Algoritim5();
  void Algoritim6();
  void Algoritim7();
  void Algoritim8();
  void Algoritim9();
  void Algoritim10();
  void Algoritim11();
  void Algoritim12();
  void Algoritim13();
  void Algoritim15();
  void Algoritim20();
  void Algoritim25();
  void Algoritim30();
  void Algoritim33();
  void Algoritim100();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  engine::Ref<engine::GameObject> originalNumber;
  engine::Ref<engine::GameObject> plusSign;
  engine::Ref<engine::GameObject> plusShadow;
  engine::Ref<engine::GameObject> explosion;
  std::vector<engine::Ref<engine::GameObject>> currentNumbers;
  std::vector<engine::Ref<engine::GameObject>> currentShadows;
  engine::Ref<engine::GameObject> numbersParent;
  engine::Ref<engine::GameObject> shadowsParent;
  engine::Ref<engine::GameObject> winStars;
  engine::Ref<engine::ParticleSystem> starEffect;
  float lerpSpeed = 1.0f;
  int currentNumber = 0;
  engine::Prefab numberPrefab;
  engine::Prefab shadowPrefab;
  engine::Prefab plusPrefab;
  engine::Prefab plusShadowPrefab;
  engine::Prefab explosionPrefab;
  std::vector<engine::Vector3> lettersStartPos;
  std::vector<engine::Vector3> lettersRandomPos;
  std::vector<engine::Vector3> lettersNewPos;
  std::vector<engine::Ref<engine::GameObject>> eyeControlList;
  std::vector<int> ourNumbers;
  std::vector<int> randomSelect;
  int RandomGod = -1;
  float m_Timer = 0.0f;
  float SRRatio = 0.0f;
  bool scatterNumbers = false;
  bool hasStarted = false;
  int eyeCounter = 0;
  int eyeTotal = 0;
  engine::Ref<engine::Camera> cam;
  LevelResultPtr levelResult;
  std::vector<int> rightIndexes;
  bool hasRightPlaces = false;

  int selectedPiece() const { return selectedIndex; }
  bool isLocked(int i) const { return i >= 0 && static_cast<std::size_t>(i) < locked.size() && locked[static_cast<std::size_t>(i)]; }
  const std::vector<RightPlace>& slotLists() const { return rightPlaces; }
  const std::vector<engine::Ref<engine::GameObject>>& pieces() const { return dragObjects; }

 protected:
  // The drag base's set-up step, then StartAsTheLevel.
  void Start() override;
  void Update() override;

 private:
  // Opened as a level of its own (its object the level, right under the level controller), the bond needs nothing
  // from a part before it: it starts itself as the level's one part with the controller's level record, and its end
  // ends the level. Under the whole level's part sequencer (its parent the level's root) the sequencer starts it.
  void StartAsTheLevel();
  void Choose(const number_bond::Choice& choice);
  bool LayOut();
  engine::Routine EndWithoutResult();

  hints::WarnOnce warnings_;
  bool helperDone_ = false;
  bool ending_ = false;
  bool ended_ = false;
};
