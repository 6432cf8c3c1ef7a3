#pragma once
// Levels: the part sequencer on the root object of every level content package. It runs the level's parts one
// after another: the first part (`firstObj`, part of the root's own content, id -1) and the further parts
// (`partReferences`, content packages loaded under the root, ids 0..n-1).
//
// Start (the frame after the level object is made): becomes Instance() (a second live sequencer destroys its own
// object), takes the level record from the live level controller, adds a DestroyAsset to its object, prepares the
// part tables (isActiveParts before the first part starts, so a first part that ends at once works), then
// activates firstObj and starts its PartialLevel with id -1.
//
// Load-and-start handshake: Init(i) preloads part i (clears isLate / isComplete); StartGame(i) starts it now when
// it has arrived ("Compelete" logged) or as soon as it arrives ("isLate" logged, then "Islate" on arrival). So a
// preload must come before its start, and the part starts exactly once, by whichever comes second. A part that
// arrives after the sequencer is gone, or after a newer Init superseded its load, is released and never shown.
//
// EndLevel(i, result): after the last part the level controller's EndLevel(levelId, result) ends the level;
// otherwise the next part is loaded (unless a game preloaded it with InitAfterAsset) and started, and the finished
// part is hidden (kept when its isActiveParts entry was set by PartialLevel::EndLevel(bool)).
//
// Designer fields: partReferences, firstObj. Entry points by name: Init, StartGame, UsePrefab, InitAfterAsset,
// Reset. Main thread only.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "gamekit/level/level_protocol.h"

#include <cstdint>
#include <vector>

class Levels : public engine::Behaviour, public Game::Controller::IassetReference {
  ENGINE_COMPONENT(Levels, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Levels>& t);

  // The live sequencer, or nullptr.
  static Levels* Instance();

  void Init(int i) override;
  void StartGame(int i) override;
  void UsePrefab(int i) override;
  void Reset() override;
  void EndLevel(int i, LevelResultPtr result) override;
  void InitAfterAsset() { Init(selectedPartial + 1); }
  void SetNewSegment(int i, bool isinited);
  // Part `partId` stays visible after it ends (PartialLevel::EndLevel(bool)); ids outside the level are ignored.
  void KeepPartVisible(int partId);

  std::vector<engine::ContentReference> partReferences;  // designer-set: the further parts, in play order
  engine::Ref<engine::GameObject> firstObj;              // designer-set: the first part
  std::vector<engine::Ref<engine::GameObject>> partialLevelsObj;  // loaded further parts, by index
  bool isLate = false;
  bool isComplete = false;
  LevelAssetPtr data;        // the level being played
  int selectedPartial = -1;  // the part loaded last
  std::vector<bool> isActiveParts;  // entry id + 1: part id stays visible after it ends

 protected:
  void Start() override;

 private:
  int PartCount() const { return static_cast<int>(partReferences.size()); }
  void StartPart(engine::GameObject* part, int id);

  std::uint64_t loadGeneration_ = 0;  // bumped by every Init; an arrival of an older load is released
  static engine::Ref<Levels> instance_;
};
