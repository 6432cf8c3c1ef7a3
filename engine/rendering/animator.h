#pragma once
// Animator: runs an AnimatorController asset (engine/assets/animator_controller.h) through an
// AnimatorStateMachine (engine/assets/animator_state_machine.h, whose header gives the timing, event and
// transition rules) and applies what each advance produces to its object. A Behaviour.
//
// When it advances. Once per frame, in the rendering frame-clock pass (FramePhase::EndOfFrame: after LateUpdate and
// the WaitForEndOfFrame routines, before the deferred destroys; docs/rendering.md), by the frame's game time
// (updateMode UnscaledTime: the frame time) x speed, while the animator is active-and-enabled and has a
// controller. So a parameter set or a Play in this frame's Update, routines, invokes or LateUpdate is seen by
// this frame's advance, and GetCurrentAnimatorStateInfo in the next frame shows the result. A disabled animator
// (or one on an inactive object) does not advance and applies nothing. Advance(dt) steps it by hand (tests).
//
// What an advance applies, in the state machine's order:
// - Animation events: the event's function is called by name (the entry points of engine/type_info.h) on every
//   component of the animator's object that has it, in component order, disabled ones included. The argument:
//   the event's own when the method takes that kind (or a kind it converts to: int -> float, int -> bool);
//   otherwise the default of the method's kind (0, 0.0, "", false, null), as the usual engine passes every event
//   field. A function no component has is logged as a warning once per name for each animator. A fault in a
//   handler is logged with the object path and ends that call only. Handlers may set parameters, Play, Rebind,
//   disable or destroy the animator; a destroyed animator drops the rest of that advance.
// - Property tracks, every advance, for the current state: the target is the child at the track's path below
//   the animator's object ("" = the object itself; inactive children included), looked up once and kept; a
//   target that was destroyed is looked up again (and skipped while missing, with one warning per track).
//   position / scale -> the target's local position / scale; rotationZ -> the local z angle (x and y kept);
//   active -> SetActive; color -> IAnimatedColor (SpriteRenderer colour); sprite -> IAnimatedSprite, the name
//   resolved against the animator's `sprites` table (the loader fills it with the package's sprites; an unknown
//   name is skipped, warned once per name); colliderEnabled / colliderSize -> IAnimatedCollider
//   (engine/rendering/animated_targets.h). A target without the interface is skipped. Unchanged values are not
//   written again.
// Without a controller every call is harmless: setters warn once, getters read false / 0, state info is empty.
//
// Activation. When the animator's object is deactivated, the animator is reset (Rebind) when it becomes active
// again, unless keepAnimatorStateOnDisable; disabling only the component keeps the state.
//
// The frame path allocates nothing (events with a string argument copy it into the call's argument; a warning
// allocates once).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/animator_controller.h"
#include "engine/assets/animator_state_machine.h"
#include "engine/assets/name_hash.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/rendering/frame_clock.h"

namespace engine {

class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_ENUM_NAMES(AnimatorUpdateMode, {AnimatorUpdateMode::Normal, "Normal"},
                  {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"})

class Animator : public Behaviour, private FrameClockClient {
  ENGINE_COMPONENT(Animator, engine::Behaviour)

 public:
  Animator();
  ~Animator() override;

  // ---- controller ------------------------------------------------------------------------------------------------
  const AnimatorControllerRef& runtimeAnimatorController() const { return controller_; }
  // Starts the new controller in its default state with default parameters (null: no controller). Called from an
  // animation event, the switch waits until the running advance has ended.
  void SetRuntimeAnimatorController(AnimatorControllerRef controller);
  bool hasController() const { return controller_ != nullptr; }
  // The sprites sprite tracks name (by Sprite::name; the first of a name wins).
  const std::vector<SpriteRef>& sprites() const { return sprites_; }
  void SetSprites(std::vector<SpriteRef> sprites) { sprites_ = std::move(sprites); }

  // ---- parameters (see AnimatorStateMachine: unknown names warn once and do nothing) ----------------------------
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  int parameterCount() const;

  // ---- playback ---------------------------------------------------------------------------------------------------
  // Enters the state now at normalizedTime (layer -1 or 0; the base layer is the only one). Unknown state or
  // layer: logged, false.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // The same by name hash (StringToHash of the state's name, or of "Base Layer.<name>"). Hash 0 is the current
  // state, entered again at normalizedTime (Play(0) starts it over). A hash that names no state logs a warning
  // once per hash and keeps the current state going (false).
  bool Play(std::int32_t stateNameHash, int layer = -1, float normalizedTime = 0.0f);
  // The stable hash of a state name (engine/assets/name_hash.h): StringToHash("Idle") is Idle's nameHash.
  static std::int32_t StringToHash(std::string_view name) { return NameHash(name); }
  // Back to the default state with default parameters; the track targets are looked up again.
  void Rebind();
  // Test hook: puts the animator in the state as if it had been there (nothing fires for the entry; the next
  // advance applies its tracks). False for an unknown state.
  bool ForceState(std::string_view stateName, float normalizedTime = 0.0f);
  // Steps the animator now by deltaSeconds (x speed), as the frame pass does, whether or not it is enabled.
  void Advance(float deltaSeconds);

  float speed() const { return speed_; }
  void SetSpeed(float speed);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool value) { keepStateOnDisable_ = value; }

  // ---- state info (layer 0 only; another layer logs an error and reads empty) -------------------------------------
  int layerCount() const { return hasController() ? 1 : 0; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  std::span<const AnimationClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  int GetCurrentAnimatorClipInfoCount(int layer) const {
    return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
  }
  // Always false: switches are instant.
  bool IsInTransition(int layer) const { (void)layer; return false; }

  static void Describe(TypeBuilder<Animator>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Sink;
  friend class Sink;
  struct Binding {
    Ref<Transform> target;
    bool warned = false;  // a missing target was reported
  };

  void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;
  AnimatorStateMachine* Machine();
  const AnimatorStateMachine* Machine() const;
  void BuildMachine();
  void ResetBindings();
  bool CheckLayer(int layer, const char* what) const;
  AnimatorStateMachine* MachineToPlay(int layer);  // null (logged) for a bad layer or no controller
  void WarnNoController(const char* what) const;
  void WarnOnce(std::vector<std::string>& seen, std::string_view key, const std::string& message);

  void DispatchEvent(const AnimationEvent& event);
  void ApplyTrack(const PropertyTrack& track, const AnimatedValue& value);
  Transform* ResolveTarget(const PropertyTrack& track, Binding* binding);
  const SpriteRef* FindSprite(const std::string& name);

  // Entry points by name.
  void SetTriggerEntry(std::string_view name) { SetTrigger(name); }
  void ResetTriggerEntry(std::string_view name) { ResetTrigger(name); }
  void PlayEntry(std::string_view stateName) { Play(stateName); }
  void SetSpeedEntry(float speed) { SetSpeed(speed); }

  AnimatorControllerRef controller_;
  std::vector<SpriteRef> sprites_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;

  std::optional<AnimatorStateMachine> machine_;
  std::vector<Binding> bindings_;  // one per track of every state, state by state
  std::vector<int> stateOffsets_;  // first binding of each state
  bool advancing_ = false;
  bool alive_ = true;
  bool joined_ = false;
  bool resetOnEnable_ = false;
  mutable bool warnedNoController_ = false;
  std::vector<std::string> warnedEvents_;
  std::vector<std::string> warnedSprites_;
};

}  // namespace engine
