#pragma once
// EndlessNumberPart1: the skip-count run. N (the level's number) and up to three smaller numbers of a descending
// run (skip_count_choice.h) stand in a row as numerals on their silhouettes, N on the right; they wake, glide to
// random places near the top and bottom edges (gamekit/scatter), and the child drags each back onto its own
// silhouette. Then they celebrate, fly to fixed points near the centre, only N stays, and the part ends. No
// mistakes are counted: the result carries only the level.
//
// Timeline (docs/numbers.md has the frame-by-frame order):
// - StartGame: N and GodPlan; numerals and silhouettes laid out by count, first digit and ratio bucket, scaled by
//   the bucket's factor; each numeral its own drag piece with one slot (its silhouette) and a 4 x 4 trigger
//   collider; the scatter places drawn; StartHelper started; the background music plays.
// - StartHelper: 2 s; the next part is preloaded (InitAfterAsset), the drag base set up, silhouettes hidden and
//   the numerals awake (eyes open, digits "Move") for 2 s; then silhouettes back, eyes closed, and the glide.
// - The glide (per frame while scatterNumbers): all numerals along one t = m_Timer x lerpSpeed; on arrival
//   hasStarted is set and touch reaches the drag base.
// - Drags: the other numerals open their eyes and watch the finger; the picked one lifts its eyes and digits by
//   10 draw orders, dances and loops its funny clip on the dialogue source. A release stops all that; a numeral
//   placed by it gets the star effect and plays its serious clip over other dialogue.
// - EndGame (the first call only): Ending: 0.5 s; win stars, silhouettes hidden, eyes open and dancing for 2 s;
//   then one number machine per numeral glides it at 10 units/s to the point of its first digit; the machine of
//   the last (smallest) numeral calls Finish: every numeral but N hidden, GoNext hands the result to the part.
//
// Mended faults: selectedIndex starts at -1, so a first touch on empty space picks nothing; a level name that is
// not a number from "0" to "99" (N outside 1 .. 100) is logged once and the part ends the next frame with no
// result. Missing parents or templates are logged once and the game stays idle.
//
// Designer fields (the content): lerpSpeed, numberPrefab, shadowPrefab, BackGroundMusic, and the drag base's
// offsetX / offsetY. Every other field is the game's own, registered so `dump` shows it.

#include "engine/assets/audio_clip.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "engine/routine.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

class EndlessNumberPart1 : public DragHandler<EndlessNumberPart1>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(EndlessNumberPart1, DragHandler<EndlessNumberPart1>)

 public:
  static void Describe(engine::TypeBuilder<EndlessNumberPart1>& t);

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void EndGame() override;
  void NextDrag(int /*index*/) override {}
  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  void Finish();
  void GoNext();
  engine::Routine StartHelper();
  engine::Routine Ending();
  engine::Routine GoToZeroMachine1(engine::Ref<engine::GameObject> currentNumber, engine::Vector3 destination);
  engine::Routine GoToZeroMachine2(engine::Ref<engine::GameObject> currentNumber, engine::Vector3 destination);
  engine::Routine GoToZeroMachine3(engine::Ref<engine::GameObject> currentNumber, engine::Vector3 destination);
  engine::Routine GoToZeroMachine4(engine::Ref<engine::GameObject> currentNumber, engine::Vector3 destination);

  std::vector<engine::Vector3> StartPositions() const;
  engine::Vector3 StartScales(int index) const;
  float NumberScaleIndex() const;
  engine::Vector3 NumbersPositions(int numbersCount, int firstNumber, int index) const;
  void GenerateRandomPosForLetters();

  // The choice of the numbers (skip_count_choice.h): GodPlan draws RandomGod and calls one list maker.
  void GodPlan();
  void FinalAlgoritim();
  void Algoritim1();
  void Algoritim2();
  void Algoritim3();
  void Algoritim4();
  void Algoritim5();
  void Algoritim6();
  void Algoritim7();
  void Algoritim8();
  void Algoritim9();
  void Algoritim10();
  void Algoritim11();
  void Algoritim12();
  void Algoritim13();
  void Algoritim14();
  void Algoritim15();
  void Algoritim17();
  void Algoritim18();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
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
  engine::AudioClipRef BackGroundMusic;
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
  LevelResultPtr levelResult;

  // The drag base's pick state (for tests and tools).
  int selectedPiece() const { return selectedIndex; }
  bool isLocked(int i) const { return i >= 0 && static_cast<std::size_t>(i) < locked.size() && locked[static_cast<std::size_t>(i)]; }

 protected:
  void Update() override;

 private:
  // Starts number machine index + 1 for the numeral.
  void StartMachine(std::size_t index, engine::Ref<engine::GameObject> numeral, engine::Vector3 destination);
  engine::Routine NumberMachine(int machine, engine::Ref<engine::GameObject> numeral, engine::Vector3 destination);
  bool LayOut();

  hints::WarnOnce warnings_;
  bool ending_ = false;
  bool finished_ = false;
};
