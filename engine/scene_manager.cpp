/*
 * Keeps the table of named scenes in the current WorldState and carries out scene changes in two
 * stages. LoadScene only checks the name and stores it in pendingScene; RunSceneLoad later takes
 * it, destroys the old roots, runs the builder and invokes sceneLoaded. Lookups that need an
 * openable scene go through FindScene, which may run an entry's opens callback and so may change
 * the table during the lookup.
 */
#include "engine/scene_manager.h"

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {
// Returned by reference when there is no world, so it must outlive the call.
const std::string kNoName;

detail::WorldState::SceneEntry* FindEntry(detail::WorldState& s, std::string_view name) {
  for (detail::WorldState::SceneEntry& entry : s.scenes) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The builder of a scene that can be opened.
std::function<void()>* FindScene(detail::WorldState& s, std::string_view name) {
  // The result points into the table, so copy the builder before running anything that may
  // register scenes.
  detail::WorldState::SceneEntry* entry = FindEntry(s, name);
  if (entry == nullptr) return nullptr;
  if (entry->opens) {
    const std::function<bool()> opens = entry->opens;  // a copy: it may register scenes
    if (!opens()) return nullptr;
    // Looked up again because opens() may have grown or changed the table, leaving the earlier
    // pointer stale.
    entry = FindEntry(s, name);
    if (entry == nullptr) return nullptr;
  }
  return &entry->build;
}

void Register(std::string name, SceneManager::SceneBuilder build, std::function<bool()> opens) {
  detail::WorldState& s = detail::CurrentState();
  // A known name is replaced in place and keeps its position in SceneNames. An empty opens also
  // replaces an old one, so the scene then opens unconditionally.
  if (detail::WorldState::SceneEntry* existing = FindEntry(s, name)) {
    existing->build = std::move(build);
    existing->opens = std::move(opens);
    return;
  }
  s.scenes.push_back({std::move(name), std::move(build), std::move(opens)});
}
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder build) { Register(std::move(name), std::move(build), {}); }

bool SceneManager::HasScene(std::string_view name) {
  detail::WorldState* s = detail::CurrentStateOrNull();
  return s != nullptr && FindScene(*s, name) != nullptr;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  if (detail::WorldState* s = detail::CurrentStateOrNull()) {
    // By index, with a copy of the name: asking a scene whether it opens may register scenes.
    for (std::size_t i = 0; i < s->scenes.size(); ++i) {
      const std::string name = s->scenes[i].name;
      if (FindScene(*s, name) != nullptr) names.push_back(name);  // a scene file that fails is no scene
    }
  }
  return names;
}

void SceneManager::LoadScene(std::string_view name) {
  detail::WorldState& s = detail::CurrentState();
  // Tested before the assignment, so a bad name leaves an earlier pending request standing.
  if (FindScene(s, name) == nullptr) {
    Debug::LogError("SceneManager::LoadScene: no scene named '" + std::string(name) + "'");
    return;
  }
  s.pendingScene = std::string(name);
}

const std::string& SceneManager::activeSceneName() {
  detail::WorldState* s = detail::CurrentStateOrNull();
  return s == nullptr ? kNoName : s->activeScene;
}

const std::string& SceneManager::pendingSceneName() {
  detail::WorldState* s = detail::CurrentStateOrNull();
  return s == nullptr ? kNoName : s->pendingScene;
}

Event<std::string>& SceneManager::sceneLoaded() { return detail::CurrentState().sceneLoaded; }

namespace detail {

void RegisterSceneOnDemand(std::string name, std::function<void()> build, std::function<bool()> opens) {
  Register(std::move(name), std::move(build), std::move(opens));
}

void WorldState::RunSceneLoad() {
  if (pendingScene.empty()) return;
  // Taken out before any callback runs: a LoadScene made by a destroy handler, the builder or a
  // listener then stays pending for the next run.
  const std::string name = std::move(pendingScene);
  pendingScene.clear();
  std::function<void()>* found = FindScene(*this, name);
  // The scene is asked again here; if it no longer opens, the current objects and activeScene stay
  // as they are.
  if (found == nullptr) return;
  const std::function<void()> build = *found;  // a copy: the build may register scenes
  for (Transform* t : roots.Snapshot()) {
    GameObject* go = t->gameObject_;
    // Destroying one root can run code that destroys another in the snapshot, hence the destroyed_
    // test.
    if (!go->destroyed_ && !go->dontDestroyOnLoad_) DestroyNow(go);
  }
  activeScene = name;
  Guarded(nullptr, "scene build '" + name + "'", build);
  sceneLoaded.Invoke(name);
}

}  // namespace detail
}  // namespace engine
