#pragma once
// SceneManager: named scenes of the current world. A scene is, for now, a build function that creates its
// objects (the data format comes with the scene loader).
//
// LoadScene(name) is deferred, as in the usual engine: at the end of the frame (after the deferred destroys)
// every object not marked DontDestroyOnLoad is destroyed (OnDisable / OnDestroy run, Refs read empty), then the
// build function runs (its objects get Awake / OnEnable inside it and Start at the next frame's pending Starts),
// then the scene becomes the active scene and sceneLoaded listeners run. Called outside a frame, the load
// happens at the end of the next Step. Several calls in one frame: the last one wins. An unknown name is logged
// when LoadScene is called and changes nothing. An exception from the build function is logged; the objects it
// made so far stay.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

class SceneManager {
 public:
  using SceneBuilder = std::function<void()>;

  // Registers (or replaces) a scene of the current world.
  static void RegisterScene(std::string name, SceneBuilder build);
  static bool HasScene(std::string_view name);
  // The registered scene names of the current world, in registration order (none without a world). Scenes read
  // on demand (scene files) are read here, and one that fails is left out.
  static std::vector<std::string> SceneNames();
  static void LoadScene(std::string_view name);
  // The last scene loaded ("" before the first load).
  static const std::string& activeSceneName();
  // The load waiting for the end of this frame, or "".
  static const std::string& pendingSceneName();
  // Called with the scene's name after each load.
  static Event<std::string>& sceneLoaded();
};

}  // namespace engine
