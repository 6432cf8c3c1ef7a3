/*
 * Starts an asynchronous instantiation for a requesting component and finishes the job when the
 * object arrives. PrefabMaker() checks the requester and subscribes a handler to the operation;
 * Arrive() then calls the host's ShowLoading(false), applies scale and active state and hands the
 * object over. Foreign code can run between those steps and destroy the object, so it is held in a
 * Ref and tested again. Errors thrown by the host or the callback are logged here and go no
 * further.
 */
#include "levels/prefab_maker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "levels/level_loading_host.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs one call into the host inside its own fault boundary.
template <class Call>
void CallHost(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Debug::LogException(std::string("PrefabMaker: level loading host ") + what, e.what());
  } catch (...) {
    engine::Debug::LogException(std::string("PrefabMaker: level loading host ") + what, "unknown exception");
  }
}

// Destroys an arrived object through the live host, or through the engine when there is none.
void Discard(engine::GameObject* instance) {
  // The Ref tells after the host call whether the object still exists; the raw pointer could not.
  engine::Ref<engine::GameObject> object(instance);
  if (ILevelLoadingHost* host = LevelLoadingHost::Live()) {
    CallHost("DestroyObject", [&] { host->DestroyObject(instance); });
  }
  // Covers no host, a host that threw and a host that left the object alive. An object already
  // marked for destroy is not destroyed twice.
  if (object && !object->IsPendingDestroy()) engine::Object::Destroy(object.Get());
}

// True when the requester is destroyed, or it, its object or one of that object's parents is marked for destroy.
bool IsGone(const engine::Ref<engine::Component>& requester) {
  engine::Component* component = requester.Get();
  return component == nullptr || component->IsPendingDestroy() || component->gameObject().IsBeingDestroyed();
}

void Arrive(engine::ContentOperation<engine::GameObject*>& op, const engine::Ref<engine::Component>& requester,
            const PrefabArrival& Level, bool isActive, const std::optional<engine::Vector3>& localscale) {
  const std::string key = Quoted(op.key());
  engine::Ref<engine::GameObject> instance(op.Result());
  if (op.Status() != engine::AsyncOperationStatus::Succeeded || !instance) {
    engine::Debug::LogError("PrefabMaker: could not instantiate " + key +
                            (op.error().empty() ? "" : ": " + op.error()));
    return;
  }
  // The requester may have gone during the load, so the test made in PrefabMaker() is repeated.
  if (IsGone(requester)) {
    engine::Debug::Log("PrefabMaker: " + key + " arrived after the component that asked for it was gone; discarded");
    Discard(instance.Get());
    return;
  }

  if (ILevelLoadingHost* host = LevelLoadingHost::Live()) {
    CallHost("ShowLoading", [&] { host->ShowLoading(false); });
  }
  if (!instance) return;  // the host's handler destroyed it
  // Scale is set before SetActive, so code that runs on activation already sees the final size.
  if (localscale.has_value()) instance->transform().SetLocalScale(*localscale);
  instance->SetActive(isActive);
  if (!instance) return;  // an OnDisable handler destroyed it
  if (!Level) return;

  try {
    Level(instance.Get());
  } catch (const std::exception& e) {
    engine::Debug::LogException("PrefabMaker callback for " + key, e.what());
    // The callback may have destroyed the object itself before it threw.
    if (instance) Discard(instance.Get());
  } catch (...) {
    engine::Debug::LogException("PrefabMaker callback for " + key, "unknown exception");
    if (instance) Discard(instance.Get());
  }
}

}  // namespace

engine::ContentHandle<engine::GameObject*> PrefabMaker(engine::Ref<engine::Component> requester,
                                                       PrefabArrival Level, const engine::ContentReference& asset,
                                                       engine::Vector2 pos, bool isActive,
                                                       std::optional<engine::Vector3> localscale) {
  // An empty requester has no world to ask, so this test must precede requester->world().
  if (IsGone(requester)) {
    engine::Debug::LogWarning("PrefabMaker: no live component asked for " + Quoted(asset.RuntimeKey()) +
                              "; nothing instantiated");
    return nullptr;
  }
  engine::ContentSystem& content = requester->world().GetService<engine::ContentSystem>();
  auto op = content.InstantiateAsync(asset, engine::Vector3(pos.x, pos.y, 0.0f), engine::Quaternion::identity,
                                     nullptr);
  // The requester is captured as a Ref, not a raw pointer, so that Arrive() can detect its
  // destruction in the meantime.
  op->Completed += [requester, Level = std::move(Level), isActive, localscale](
                       engine::ContentOperation<engine::GameObject*>& done) {
    Arrive(done, requester, Level, isActive, localscale);
  };
  return op;
}
