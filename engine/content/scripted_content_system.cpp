/*
 * Drives a real ContentSystem from a test by working directly on its job table, hold flag and
 * script table. While the hold is on, Complete and Fail mark a job released and pass it on;
 * lifting the hold queues what was waiting. Packages added here live in scripted_ under their key,
 * and changing one also drops the key's entry in loaded_, so an older copy is not served from
 * there.
 */
#include "engine/content/scripted_content_system.h"

#include <algorithm>
#include <utility>

#include "engine/content/content_system_internal.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

// A package made by a test's builder instead of a file.
class ScriptedContentPackage final : public ContentPackage {
 public:
  ScriptedContentPackage(ScriptedContentSystem::Builder build, std::vector<AssetRef<Asset>> assets)
      : build_(std::move(build)), assets_(std::move(assets)) {}

  std::vector<std::string> DependencyKeys() const override { return {}; }
  std::vector<AssetRef<Asset>> Assets() const override { return assets_; }
  GameObject* Instantiate(const PackagePlacement& placement, std::string* error) const override {
    // The builder runs once per instantiate, so each instance is whatever that call returns; an
    // empty builder counts as a package without objects.
    GameObject* root = build_ ? build_() : nullptr;
    if (root == nullptr) {
      if (error != nullptr) *error = build_ ? "the scripted builder made no object" : "the scripted package has no objects";
      return nullptr;
    }
    // The placement is a world pose, so it is applied before parenting, and `true` asks SetParent
    // to keep it.
    root->transform().SetPositionAndRotation(placement.position, placement.rotation);
    if (placement.parent != nullptr) root->transform().SetParent(placement.parent, true);
    return root;
  }

  const ScriptedContentSystem::Builder& build() const { return build_; }

 private:
  ScriptedContentSystem::Builder build_;
  std::vector<AssetRef<Asset>> assets_;
};

}  // namespace

ScriptedContentSystem::ScriptedContentSystem(World& world) : system_(world.GetService<ContentSystem>()) {}

void ScriptedContentSystem::HoldAll(bool hold) {
  system_.holdAll_ = hold;
  if (hold) return;
  std::vector<ContentSystem::Job*> ready;
  for (auto& [id, job] : system_.jobs_) {
    // Jobs already queued, for instance by Complete, are left out so they are not queued twice.
    if (job->ready && !job->queued) ready.push_back(job.get());
  }
  // Jobs are collected in table order but must go out in the order they became ready: serials 9
  // and 4 are queued as 4, then 9.
  std::sort(ready.begin(), ready.end(), [](const auto* a, const auto* b) { return a->readySerial < b->readySerial; });
  for (ContentSystem::Job* job : ready) system_.Enqueue(*job);
}

bool ScriptedContentSystem::holding() const { return system_.holdAll_; }

std::vector<PendingContentOperation> ScriptedContentSystem::Pending() const {
  std::vector<PendingContentOperation> pending;
  for (const auto& [id, job] : system_.jobs_) {
    pending.push_back(PendingContentOperation{id, job->kind, job->key, job->ready, job->released});
  }
  return pending;
}

std::vector<ContentOperationId> ScriptedContentSystem::PendingIds(ContentOperationKind kind) const {
  std::vector<ContentOperationId> ids;
  for (const auto& [id, job] : system_.jobs_) {
    if (job->kind == kind) ids.push_back(id);
  }
  return ids;
}

bool ScriptedContentSystem::Complete(ContentOperationId id) {
  ContentSystem::Job* job = system_.FindJob(id);
  if (job == nullptr) return false;
  // The mark stays on the job, which is how a job that is not ready yet is let through later
  // despite the hold.
  job->released = true;
  system_.Enqueue(*job);
  return true;
}

bool ScriptedContentSystem::Fail(ContentOperationId id, std::string reason) {
  ContentSystem::Job* job = system_.FindJob(id);
  if (job == nullptr) return false;
  job->released = true;
  system_.FailJob(*job, std::move(reason));
  // A failed start-up is also a state of the whole system, so its outcome is recorded there too.
  // The text comes from job->error because `reason` has been moved from.
  if (job->kind == ContentOperationKind::Initialize) {
    system_.initSucceeded_ = false;
    system_.initError_ = job->error;
  }
  return true;
}

void ScriptedContentSystem::CompleteAll() {
  // The ids are copied first, so the loop does not walk jobs_ while Complete acts on the system.
  std::vector<ContentOperationId> ids;
  for (const auto& [id, job] : system_.jobs_) ids.push_back(id);
  for (ContentOperationId id : ids) Complete(id);
}

void ScriptedContentSystem::AddPackage(std::string key, Builder build, std::int64_t downloadBytes) {
  std::vector<AssetRef<Asset>> assets;
  // Assets of an earlier package carry over, so AddAsset followed by AddPackage on one key keeps
  // the asset; the builder and download size are replaced.
  if (auto it = system_.scripted_.find(key); it != system_.scripted_.end()) assets = it->second->package->Assets();
  auto scripted = std::make_unique<ContentSystem::ScriptedPackage>();
  scripted->package = std::make_shared<ScriptedContentPackage>(std::move(build), std::move(assets));
  scripted->downloadBytes = downloadBytes;
  system_.loaded_.erase(key);  // instances made from an older script keep their own copy
  system_.scripted_[std::move(key)] = std::move(scripted);
}

void ScriptedContentSystem::AddAsset(const std::string& key, AssetRef<Asset> asset) {
  auto it = system_.scripted_.find(key);
  if (it == system_.scripted_.end()) {
    AddPackage(key, nullptr);
    it = system_.scripted_.find(key);
  }
  // The cast relies on scripted_ holding only packages of this class, as AddPackage makes them.
  // `old` stays valid while the new package is built from it, since the assignment that lets it go
  // comes last.
  const auto* old = static_cast<const ScriptedContentPackage*>(it->second->package.get());
  std::vector<AssetRef<Asset>> assets = old->Assets();
  assets.push_back(std::move(asset));
  // Packages are immutable once made (a loaded copy may be in use): the script makes a new one.
  it->second->package = std::make_shared<ScriptedContentPackage>(old->build(), std::move(assets));
  system_.loaded_.erase(key);
}

}  // namespace engine
