#pragma once
// Levels: the part sequencer on the root object of every level content package. It runs the level's parts one
// after another: the first part (`firstObj`, part of the root's own content, id -1) and the further parts
// (`partReferences`, content packages loaded under the root, ids 0..n-1).
//
// Start (the frame after the level object is made): becomes Instance() (a second live sequencer destroys its own
// object; one whose level is being destroyed counts as gone), takes the level record from the live level
// controller, adds a DestroyAsset to its object, prepares the
// part tables (isActiveParts before the first part starts, so a first part that ends at once works), then
// activates firstObj and starts its PartialLevel with id -1. A root without a first part (a holder whose game runs
// on its own, outside the part protocol) is a notice in the log, not an error: nothing is started.
//
// Load-and-start handshake, kept per part: Init(i) preloads part i; StartGame(i) starts part i now when its
// latest load has arrived ("Compelete" logged) or as soon as it arrives ("isLate" logged, then "Islate" on
// arrival). The part starts exactly once, by whichever comes second, and a load of one part never stands in for
// another, so a game may preload several parts ahead (InitAfterAsset twice). Only a newer Init of the same part
// supersedes a load: the older arrival is released and never shown, as is an arrival after the sequencer is gone.
// isLate says a start waits for its part; isComplete that the part loaded last has arrived and was not awaited.
// Reset() clears both and drops a waiting start; loaded parts stay loaded.
//
// A level replaced before its Start (its object marked for destroy) starts nothing, and a level being destroyed
// ends nothing: neither reads the controller's record, which belongs to the level that replaces it.
//
// EndLevel(i, result): after the last part the level controller's EndLevel(levelId, result) ends the level;
// otherwise the next part is loaded (unless it was loaded or asked for already, e.g. preloaded with
// InitAfterAsset) and started, and the finished part is hidden (kept when its isActiveParts entry was set by
// PartialLevel::EndLevel(bool)).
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
  // One part's latest load: its ticket (0: never asked for) and whether it has arrived.
  struct PartLoad {
    std::uint64_t ticket = 0;
    bool arrived = false;
  };

  int PartCount() const { return static_cast<int>(partReferences.size()); }
  void PrepareTables();  // partialLevelsObj and partLoads_ sized to the part references
  bool HasPart(int i) const { return i >= 0 && i < static_cast<int>(partLoads_.size()); }
  void StartPart(engine::GameObject* part, int id);
  void OnPartArrived(int i, std::uint64_t ticket, engine::GameObject* part);

  std::vector<PartLoad> partLoads_;  // by part index
  std::uint64_t lastTicket_ = 0;     // bumped by every Init
  int latePart_ = -1;                // the part whose start waits while isLate is set
  static engine::Ref<Levels> instance_;
};
