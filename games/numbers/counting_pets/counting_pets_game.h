#pragma once
// Memrize_NumbersLoop_OnHandler: the counting-pets game. A building scrolls down one floor per number; for the
// level's number N the child counts each number from max(1, N - 4) up to N: the floor shows that many sleeping
// pets (single pets for the ones, packs of ten for the tens, pets_rules.h CalculatePets), each tap wakes one
// (Memrize_NumbersLoop_Pet) and says the running count; when the floor's last pet is awake and its count has been
// said, the pets run out through the floor's door, the building scrolls to the next floor, and after N a rainbow
// and a praise clip end the part (0 mistakes, complete, band B).
//
// Timeline:
// - StartGame: MinAndMax, CurrentLevel; the spot lists shuffled; SetLoopsToCorrectPositions 0.02 s later (the
//   first floor's pets and the tiles stacked); an intro clip on the dialogue channel after 1 s; the music at once.
// - A woken pet: PlaySoundNum; when its clip has ended, CheckAllPetsClicked; all awake: PetsGotoDoor (every
//   routine of the game stopped, GotoDoorUpdate started).
// - GotoDoorUpdate: 1 s; the packs run to the door (2 units/s), then the single pets; then LevelUp.
// - LevelUp: the next floor's pets on the other tile's spots and the scroll (4 units/s, Update) until that tile
//   reaches the camera; after N, EndGameCall instead.
// - EndGameCall (once): the rainbow at the top centre of the view, a praise clip after 0.1 s, then EndLevel.
//
// Mended: without an audio manager the praise still ends the part (clip_sequence.h); a count with no clip in
// NumbersSounds, a floor with more pets than the packages hold or than spots, and empty clip lists skip that
// step with one log line (the floor is still checked, so the game goes on); the part ends once. A level name
// that is not a number from "0" to "99" ends the part the next frame with no result.
//
// Designer fields: Loop1, Loop2, MiddleLoop, EndLoop, PetPositions1, PetPositions2, PetPakage1, PetPakage5, Door1,
// Door2, PartyTimeObject, BiakomakKonimDostTuvrin, AfarinSound, NumbersSounds, BackGroundAudioClip, RainBow,
// GotoParty. The state fields are the game's own (registered so runs can read them).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

class Memrize_NumbersLoop_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Memrize_NumbersLoop_OnHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memrize_NumbersLoop_OnHandler>& t);

  void InitLevel(LevelAssetPtr data) override;
  void StartGame() override;

  static std::array<int, 2> CalculatePets(float number);
  void PlaySoundNum(int number);
  void CheckAllPetsClicked();
  void PetsGotoDoor();
  void LevelUp();
  void EndGameCall();
  void ResetListPetPos();
  void ResizeEndGameToScreen();
  void SetLoopsToCorrectPositions();
  engine::Routine GotoDoorUpdate();

  engine::Ref<engine::GameObject> Loop1;
  engine::Ref<engine::GameObject> Loop2;
  engine::Ref<engine::GameObject> MiddleLoop;
  engine::Ref<engine::GameObject> EndLoop;
  engine::Ref<engine::Transform> PetPositions1;
  engine::Ref<engine::Transform> PetPositions2;
  engine::Ref<engine::GameObject> PetPakage1;
  engine::Ref<engine::GameObject> PetPakage5;
  engine::Ref<engine::Transform> Door1;
  engine::Ref<engine::Transform> Door2;
  engine::Ref<engine::Transform> PartyTimeObject;
  std::vector<engine::AudioClipRef> BiakomakKonimDostTuvrin;
  std::vector<engine::AudioClipRef> AfarinSound;
  std::vector<engine::AudioClipRef> NumbersSounds;
  engine::AudioClipRef BackGroundAudioClip;
  engine::Ref<engine::GameObject> RainBow;
  bool GotoParty = false;

  engine::Ref<Game::Asset::IPartialLevel> partialLevel;
  LevelAssetPtr levelAsset;
  LevelResultPtr levelResult;
  int indexNum = 0;
  engine::Vector2 MinAndMax;
  float CurrentLevel = 0.0f;
  int SoundNum = 0;
  int Mistakes = 0;
  bool Loopig = false;
  std::string LoopName = "1";
  engine::Ref<engine::Transform> door;
  std::vector<engine::Ref<engine::Transform>> PosListPet1;
  std::vector<engine::Ref<engine::Transform>> PosListPet2;
  bool ended = false;

 protected:
  void Update() override;

 private:
  void PlaceFloorPets(std::vector<engine::Ref<engine::Transform>>& spots);
  void PlacePets(engine::GameObject* package, int count, std::vector<engine::Ref<engine::Transform>>& spots);
  bool RunToDoor(engine::GameObject* package, const engine::Transform& target, bool first);
  void Scroll();
  void Say(const std::vector<engine::AudioClipRef>& clips, int index, float delay, std::function<void()> action);

  hints::WarnOnce warnings_;
};
