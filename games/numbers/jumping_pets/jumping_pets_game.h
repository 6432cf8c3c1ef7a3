#pragma once
// JumperMathController: the jumping-pets game. Three pets walk in from the left, nine pads (HoverController) float
// down onto a 3 x 3 grid; only one column is open at a time (pad i is in column i mod 3). A tap on any pad of the
// open column sends the current pet onto it and opens the next column; from the last column the pet jumps off to
// the right, its pads fly back up and column 0 opens for the next pet. When all pets are across they walk off
// together, a rainbow shows and the part ends. Every pad of the open column is right: no errors are counted.
//
// Timeline:
// - StartGame: the pets (templates taken in turn, shuffled) named "Pet (k)" left of the view; the pads named
//   "Hover (j)" one view height above their places, colliders off; the walk-in (stage 1) and the descent start.
// - MoveHovers: `hoversParent` glides to the origin (petsSpeed); below y 2 the places get "Vis"; at the origin
//   column 0 opens and, one frame later, the hint hand gets its tap targets.
// - A pad tap (HoverController) 0.3 s later: LockColumns: that column closes, the pet jumps there (MovingPets,
//   5 units/s), the next column opens; the third tap of a pet closes every pad. From column 2: PetsLastJump
//   (0.75 s, then off to the right by a sixth of the view), then HoversUp (the used pads fly up; column 0 again).
// - After the last pet: the final walk (stage 2, a quarter of the view), EndGame: the rainbow at the top centre
//   of the view, and the part ends kRainbowSeconds later.
//
// Mended: the pets wait inside the view on every screen (on a 4:3 view, where x -7 lies off it, they walk in from a
// unit past its left edge to a unit inside it); the part ends once, after the rainbow (the game's own end; nothing else ends it); a column takes one pad
// at a time (a tap while an accepted tap waits its 0.3 s is refused, so one pet never heads for two pads); the
// hint hand with no targets shows nothing and waits again (gamekit/hints); too few templates, places or pets for
// an index skip that step with one log line.
//
// Designer fields: pets, petsParent, hover, hoversParent, placesParent, Hand_Helper, RainBow, DaneshmanKocholo,
// Afarin, Hovers_Count, Pets_Count, petsSpeed. The state fields are the game's own.
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/instantiate.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

class JumperMathController : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(JumperMathController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<JumperMathController>& t);

  static constexpr int kColumns = 3;
  static constexpr float kTapDelay = 0.3f;
  static constexpr float kRainbowSeconds = 2.0f;

  void InitLevel(LevelAssetPtr level) override;
  void StartGame() override;

  void LockColumns(int index);
  void FreeColumns();
  void DisableColumns();
  void ChangeTruePositionsTapHandHelper();
  void EndLevel();
  void LastWalk();
  void MovePets(int index);
  void EndGame();
  // Where the pets start (x 3 - camWidth) and how far the walk-in moves them (to x -7); on a view too narrow to
  // show x -7, from kPetInset past its left edge to kPetInset inside it.
  bool NarrowView() const;
  float ViewLeft() const;
  float PetsStartX() const;
  float WalkInDistance() const;

  engine::Routine PetsMover(int stage);
  engine::Routine MoveHovers();
  engine::Routine MovingPets(int index);
  engine::Routine PetsLastJump();
  engine::Routine HoversUp();
  engine::Routine EndAfterRainbow();

  std::vector<engine::Prefab> pets;
  engine::Ref<engine::GameObject> petsParent;
  engine::Prefab hover;
  engine::Ref<engine::GameObject> hoversParent;
  engine::Ref<engine::GameObject> placesParent;
  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  engine::Ref<engine::GameObject> RainBow;
  std::vector<engine::AudioClipRef> DaneshmanKocholo;
  std::vector<engine::AudioClipRef> Afarin;
  int Hovers_Count = 9;
  int Pets_Count = 3;
  float petsSpeed = 3.0f;

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  LevelAssetPtr level;
  LevelResultPtr levelResult;
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> places;
  std::vector<engine::Ref<engine::GameObject>> hovers;
  std::vector<engine::Ref<engine::GameObject>> currentpPets;
  std::vector<engine::Prefab> instantiatedPets;
  std::vector<bool> whichLock;
  std::vector<bool> petsMove;
  int petsNum = 0;
  int counter = 0;
  int MyIndex = 0;
  bool IsCanClickHover = true;
  bool tapPending = false;
  int petsAcross = 0;
  bool ended = false;
  std::vector<int> hoversJumpedOn;

 private:
  void SetColumnColliders(int column, bool enabled);
  void SetPetsBool(const char* name, bool value);
  bool AllPetsAcross() const;

  hints::WarnOnce warnings_;
};
