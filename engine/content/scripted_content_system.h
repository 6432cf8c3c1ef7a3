#pragma once
// ScriptedContentSystem: the test double of the content system. It is not a second implementation: it scripts
// the world's real ContentSystem, so the code under test keeps calling `world.GetService<ContentSystem>()` and
// sees the same operations, the same timing rules and the same failures.
//
// What a script can do:
// - Hold completions: after HoldAll(), an operation that is ready (its package loaded, its failure known, its
//   fetch done) is not delivered until Complete(id) lets it complete as it would, or Fail(id) fails it. Either
//   takes effect at the next pump (a later frame), in the order of the calls, so two held operations can arrive in
//   any order, or one can never arrive. Complete(id) on an operation that is not ready yet lets it through as soon
//   as it is. The start-up operation is held too (everything else then waits for it).
// - Serve scripted packages: AddPackage(key, build) makes `key` known without a catalogue entry or a file. An
//   instantiate of it calls build() in the pump that delivers it, then places the returned root as a real
//   instance (world position and rotation, then under the parent) and tracks it like any other instance.
//   AddAsset puts assets into a scripted package for LoadAssetAsync. A scripted package with downloadBytes > 0
//   reports that download size until a DownloadDependenciesAsync or a load of it has completed.
//
// Several scripts of one system share its state. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/content/content_operation.h"
#include "engine/content/content_system.h"

namespace engine {

class GameObject;
class World;

struct PendingContentOperation {
  ContentOperationId id = 0;
  ContentOperationKind kind = ContentOperationKind::Initialize;
  std::string key;
  bool ready = false;     // its outcome is known; held by the script (or due at the next pump)
  bool released = false;  // Complete() was called for it
};

class ScriptedContentSystem {
 public:
  // Scripts the world's content system (made if it does not exist yet).
  explicit ScriptedContentSystem(World& world);
  explicit ScriptedContentSystem(ContentSystem& system) : system_(system) {}

  ContentSystem& system() const { return system_; }

  // From now on (true) ready operations wait for Complete / Fail; false lets every held operation through at the
  // next pump, in the order they became ready.
  void HoldAll(bool hold = true);
  bool holding() const;
  // Operations not yet completed, in the order they were made.
  std::vector<PendingContentOperation> Pending() const;
  std::vector<ContentOperationId> PendingIds(ContentOperationKind kind) const;
  // False for an id that is not pending.
  bool Complete(ContentOperationId id);
  bool Fail(ContentOperationId id, std::string reason = "failed by the test script");
  // Complete() for every pending operation, in the order they were made.
  void CompleteAll();

  using Builder = std::function<GameObject*()>;
  // A scripted package (replacing an earlier one of that key). Its instances come from `build` (nullptr from it
  // fails the instantiate).
  void AddPackage(std::string key, Builder build, std::int64_t downloadBytes = 0);
  // Adds an asset to the scripted package `key` (made without objects when there is none).
  void AddAsset(const std::string& key, AssetRef<Asset> asset);

 private:
  ContentSystem& system_;
};

}  // namespace engine
