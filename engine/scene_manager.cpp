#include "engine/scene_manager.h"

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {
const std::string kNoName;

std::function<void()>* FindScene(detail::WorldState& s, std::string_view name) {
  for (auto& [sceneName, build] : s.scenes) {
    if (sceneName == name) return &build;
  }
  return nullptr;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder build) {
  detail::WorldState& s = detail::CurrentState();
  if (auto* existing = FindScene(s, name)) {
    *existing = std::move(build);
    return;
  }
  s.scenes.emplace_back(std::move(name), std::move(build));
}

bool SceneManager::HasScene(std::string_view name) {
  detail::WorldState* s = detail::CurrentStateOrNull();
  return s != nullptr && FindScene(*s, name) != nullptr;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  if (detail::WorldState* s = detail::CurrentStateOrNull()) {
    for (const auto& scene : s->scenes) names.push_back(scene.first);
  }
  return names;
}

void SceneManager::LoadScene(std::string_view name) {
  detail::WorldState& s = detail::CurrentState();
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

void WorldState::RunSceneLoad() {
  if (pendingScene.empty()) return;
  const std::string name = std::move(pendingScene);
  pendingScene.clear();
  std::function<void()>* found = FindScene(*this, name);
  if (found == nullptr) return;
  const std::function<void()> build = *found;  // a copy: the build may register scenes
  const std::vector<Transform*> snapshot = roots;
  for (Transform* t : snapshot) {
    GameObject* go = t->gameObject_;
    if (!go->destroyed_ && !go->dontDestroyOnLoad_) DestroyNow(go);
  }
  activeScene = name;
  Guarded(nullptr, "scene build '" + name + "'", build);
  sceneLoaded.Invoke(name);
}

}  // namespace detail
}  // namespace engine
