#pragma once
// World: owns every object, runs the frame and keeps the clock. A test or the host makes one
// (`engine::World world;`), which becomes the current world: the static facades (GameObject::Create / Find,
// Time, SceneManager, Object::Destroy on raw pointers) use the current world. Ending a world destroys all its
// objects (OnDisable / OnDestroy run), ends its routines, then its services; every Ref into it reads empty.
// The previous current world (if any) becomes current again.
//
// Step(frameSeconds) runs exactly one frame (full order in docs/frame-order.md):
//   clock -> platform pumps -> input snapshot -> pending Starts -> fixed steps (each: FixedUpdate, physics step,
//   contact callbacks, WaitForFixedUpdate routines) -> pointer events -> Update -> routines -> due invokes ->
//   LateUpdate -> end-of-frame routines -> deferred destroys -> scene load.
//
// Services plug into the phases without the world knowing them:
//   - AddHook(phase, fn): fn runs in that phase every frame, in the order hooks were added. A phase without
//     hooks costs one empty-vector check. Hooks may add and remove hooks (changes apply from the next run of the
//     phase). An exception from a hook is logged and the frame goes on.
//   - GetService<S>(): one S per world, made on first use as S(World&), ended after all objects are gone (so
//     components may still call their service from OnDestroy). S derives from WorldService.
// Single-threaded: everything runs on the thread that calls Step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct WorldState;
}

enum class FramePhase {
  PlatformPump,    // after the clock: web, SDK and content completions
  InputSnapshot,   // after Input::BeginFrame
  FixedStep,       // once per fixed step, after FixedUpdate: the physics step
  FixedCallbacks,  // once per fixed step, after FixedStep: queued contact and trigger callbacks
  PointerEvents,   // after the fixed steps, before Update
  EndOfFrame,      // after the end-of-frame routines, before the deferred destroys
  FrameEnd,        // last: after the deferred destroys and a scene load
};

class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world, or nullptr.
  static World* Current();
  void MakeCurrent();

  // Runs one frame of frameSeconds (frame time; game time advances by frameSeconds x timeScale). Negative or
  // non-finite values count as 0 (logged). Refused (logged) when called from inside a frame.
  void Step(double frameSeconds);
  // Runs `frames` frames of frameSeconds each.
  void StepFrames(int frames, double frameSeconds);
  bool inFrame() const;

  // A new active object at the root of this world.
  GameObject* CreateGameObject(std::string name = "New Game Object");
  // Root objects in order.
  std::vector<GameObject*> RootObjects() const;
  // Live objects (game objects and components) and running routines, for diagnostics and tests.
  int ObjectCount() const;
  int RoutineCount() const;
  std::uint32_t id() const { return id_; }

  using HookId = int;
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  template <class S>
  S& GetService() {
    static_assert(std::is_base_of_v<WorldService, S>, "a world service derives from WorldService");
    for (auto& [type, service] : services_) {
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*service);
    }
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    services_.emplace_back(std::type_index(typeid(S)), std::move(made));
    return ref;
  }
  template <class S>
  S* FindService() const {
    for (auto& [type, service] : services_) {
      if (type == std::type_index(typeid(S))) return static_cast<S*>(service.get());
    }
    return nullptr;
  }

  detail::WorldState& state() { return *state_; }

 private:
  std::uint32_t id_ = 0;
  World* previous_ = nullptr;
  std::unique_ptr<detail::WorldState> state_;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services_;
};

// A scope in which newly made components do not get Awake / OnEnable yet: they run, in creation order, when the
// outermost batch ends (for components whose object is then active). Loaders build a whole tree and set its
// fields first, so that Awake sees the loaded data.
class CreationBatch {
 public:
  explicit CreationBatch(World& world);
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  World& world_;
};

}  // namespace engine
