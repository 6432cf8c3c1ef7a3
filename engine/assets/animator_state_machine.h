#pragma once
// The run-time side of an animator: one AnimatorController's state machine (base layer only) with its parameter
// values, current state and normalised time. Pure data and logic, no components: the Animator component owns one,
// calls Advance once per frame and applies what the sink reports (animation events through the invoke table,
// property tracks on its object and children).
//
// Time. normalizedTime counts cycles of the current state: 0 on entry, 1 after one motion length / state speed
// seconds. It is not wrapped: a looping state at 2.25 is a quarter into its third cycle, a non-looping one holds
// its last pose from 1 on and keeps counting (so "normalizedTime >= 1" means "played through" for both).
// A state whose clips are all 0 seconds long is over at once: the first Advance takes it to 1.
//
// Advance(delta, sink), in this order:
// 1. Moves normalised time by delta x speed() x state speed / motion length (a negative or non-finite delta or
//    speed counts as 0). The stretch covered is (previous, now]; right after the state was entered (transition,
//    Play, Rebind, construction) it is [entry time, now], so events at the entry time fire on the first Advance
//    in the state. ForceState enters without that: nothing at the forced time fires.
// 2. Collects the current state's events whose time lies in that stretch, for a looping state in any cycle
//    (an event at the end of the clip fires once per completed cycle, one at 0 on entry and on every wrap). Each
//    event fires at most once per Advance, however many cycles a long delta spans; they are reported in the
//    order they were crossed (at a wrap, events at the end of a cycle before those at the start of the next).
// 3. Evaluates transitions, at most one per Advance: first the any-state transitions, then the current state's,
//    each list in order; the first that passes is taken. A transition passes when all its conditions hold now
//    and, when it has an exit time, that point of the state is reached: in a looping state an exit time below 1
//    counts only in an Advance whose stretch crosses it (once per cycle); any other exit time counts from the
//    moment normalised time reaches it on (so a finished state still leaves when the conditions come true later;
//    a state that is over at once meets every exit time). An any-state transition to the
//    current state is skipped unless it can transition to self. Taking it resets the triggers its conditions
//    use (other set triggers stay set until a transition uses them or ResetTrigger), and enters the target at the
//    transition's offset. The switch is instant (the duration is reported, not blended), and the rest of the
//    frame's time is not carried into the new state.
// 4. Reports to the sink: the events (step 2), then the state change (step 3), then the value of every property
//    track of the (new) current state at its current time.
// Sink callbacks see the machine as it is after the whole advance. They may set parameters and call Play,
// ForceState or Rebind; such a call ends this Advance's remaining reports (the next Advance reports the new
// state). A callback must not destroy the machine; a nested Advance is refused (logged as an error).
//
// Parameters are looked up by name. An unknown name, or one of another type, is logged as a warning (once per
// name for each machine) and does nothing / reads as false, 0. Triggers are bools that transitions reset:
// SetBool and GetBool also work on a trigger; SetTrigger and ResetTrigger work only on triggers.
//
// Advance allocates nothing once constructed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/animator_controller.h"

namespace engine {

// Receives what one Advance produced. Each method has an empty default.
class AnimatorSink {
 public:
  virtual ~AnimatorSink() = default;
  // An event of the state that was current during the advance; call event.functionName with its argument.
  virtual void OnAnimationEvent(const AnimationEvent& event) { (void)event; }
  // A transition was taken (from may equal to for a transition to self).
  virtual void OnStateChanged(const AnimatorState& from, const AnimatorState& to, const AnimatorTransition& via) {
    (void)from;
    (void)to;
    (void)via;
  }
  // The value to apply this frame to track.target's track.property. `value` is valid during the call only.
  virtual void OnTrackValue(const PropertyTrack& track, const AnimatedValue& value) {
    (void)track;
    (void)value;
  }
};

// A snapshot of the current state, as games read it.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one cycle: motion length / state speed
  bool loop = false;
  float speed = 1.0f;   // the state's speed
  bool IsName(std::string_view name) const;  // the state's name, also as "Base Layer.<name>"
  std::int32_t shortNameHash() const { return state != nullptr ? state->nameHash : 0; }
  std::int32_t fullPathHash() const { return state != nullptr ? state->fullPathHash : 0; }
};

class AnimatorStateMachine {
 public:
  // Starts in the controller's default state at time 0 with every parameter at its default.
  // Throws std::invalid_argument for a null controller.
  explicit AnimatorStateMachine(AnimatorControllerRef controller);

  const AnimatorController& controller() const { return *controller_; }
  const AnimatorControllerRef& controllerRef() const { return controller_; }

  // ---- parameters (false when the name is unknown or of another type) ------------------------------------
  bool SetBool(std::string_view name, bool value);
  bool SetInteger(std::string_view name, int value);
  bool SetFloat(std::string_view name, float value);  // a non-finite value is refused
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return controller_->FindParameter(name) >= 0; }

  // ---- playback ------------------------------------------------------------------------------------------------
  // Enters the named state at once at normalizedTime (negative counts as 0); events at that time fire on the
  // next Advance. An unknown state is logged as a warning and changes nothing (false).
  bool Play(std::string_view stateName, float normalizedTime = 0.0f);
  // The same for the state whose nameHash or fullPathHash is stateNameHash (Animator::StringToHash). Hash 0 is
  // the current state: it is entered again at normalizedTime (Play(0) starts it over). A hash that names no
  // state is logged as a warning once per hash and changes nothing: the current state goes on (false).
  bool Play(std::int32_t stateNameHash, float normalizedTime = 0.0f);
  // Test hook: puts the machine in the named state at normalizedTime as if it had been there; nothing fires for
  // the entry. False (and no change) for an unknown state.
  bool ForceState(std::string_view stateName, float normalizedTime = 0.0f);
  // Back to the default state at time 0, every parameter at its default, triggers unset, no previous state.
  void Rebind();
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }  // applied by Advance (negative and non-finite count as 0)

  void Advance(float deltaSeconds, AnimatorSink& sink);

  // ---- state info ----------------------------------------------------------------------------------------------
  const AnimatorState& currentState() const { return controller_->states[static_cast<std::size_t>(current_)]; }
  const std::string& currentStateName() const { return currentState().name; }
  bool IsName(std::string_view name) const { return CurrentStateInfo().IsName(name); }
  float normalizedTime() const { return static_cast<float>(time_); }
  float length() const;
  std::span<const AnimationClipInfo> currentClips() const { return currentState().clips; }
  // The state before the last change (transition, Play or ForceState); nullptr after construction and Rebind.
  const AnimatorState* previousState() const;
  AnimatorStateInfo CurrentStateInfo() const;

 private:
  struct ParameterValue {
    bool flag = false;
    int integer = 0;
    float number = 0.0f;
  };
  struct EventHit {
    double position;  // normalised time at which it was crossed
    double cycle;     // which cycle of the state it belongs to
    int index;        // into the state's events
  };

  int Lookup(std::string_view name, AnimatorParameterType wanted, bool triggerAsBool) const;
  void WarnOnce(std::string_view name, const std::string& message) const;
  void Enter(int state, double normalizedTime, bool coverEntry);
  void PlayState(int state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  const AnimatorTransition* FindTransition(double from, double to, bool includeFrom) const;
  // The first position k + fraction (k whole; only k = 0 unless `repeats`) in the stretch, or a negative value.
  static double FirstCrossing(double fraction, bool repeats, double from, double to, bool includeFrom);
  double SampleSeconds() const;
  // Where in its clip `state` is left by `transition`, whose exit time was met on the way to normalised time `to`.
  static double ExitSeconds(const AnimatorState& state, const AnimatorTransition& transition, double to);

  AnimatorControllerRef controller_;
  std::vector<ParameterValue> values_;
  int current_ = 0;
  int previous_ = -1;
  double time_ = 0.0;
  bool entryCovered_ = false;
  float speed_ = 1.0f;
  std::uint64_t generation_ = 0;  // bumped by Play, ForceState, Rebind: ends an Advance's reports
  bool advancing_ = false;
  std::vector<EventHit> hits_;    // reserved for the largest state's events
  AnimatedValue scratch_;
  mutable std::vector<std::string> warned_;
  std::vector<std::int32_t> warnedHashes_;  // hashes Play found no state for
};

}  // namespace engine
