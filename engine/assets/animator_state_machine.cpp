/*
 * Plays one controller's states over time and reports the results to a sink. Named setters write
 * into a value array parallel to the controller's parameters, and transition conditions read it by
 * index. Advance moves the current state's time over a stretch, gathers the events in it, picks at
 * most one transition and only then calls the sink, so callbacks see finished state. Play,
 * ForceState and Rebind also change state, and they bump a generation counter that Advance
 * compares after each callback to know when to stop reporting.
 */
#include "engine/assets/animator_state_machine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {

// NaN and infinities fail isfinite and negatives fail the comparison, so time can stand still but
// never run backwards or become non-finite from a bad rate.
float UsableRate(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

// Ends the Advance guard however Advance returns.
struct AdvanceGuard {
  explicit AdvanceGuard(bool& flag) : flag_(flag) { flag_ = true; }
  // Runs during unwinding too, so a sink callback that throws does not leave the flag set and
  // block every later Advance.
  ~AdvanceGuard() { flag_ = false; }
  AdvanceGuard(const AdvanceGuard&) = delete;
  AdvanceGuard& operator=(const AdvanceGuard&) = delete;
  bool& flag_;
};

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (state == nullptr) return false;
  // substr clamps to the name's size, so names shorter than the prefix are fine here. The prefix
  // is stripped once, and the rest must match the state name exactly.
  if (name.substr(0, kBaseLayerPath.size()) == kBaseLayerPath) name.remove_prefix(kBaseLayerPath.size());
  return state->name == name;
}

AnimatorStateMachine::AnimatorStateMachine(AnimatorControllerRef controller) : controller_(std::move(controller)) {
  if (!controller_) throw std::invalid_argument("AnimatorStateMachine needs a controller");
  if (controller_->states.empty()) throw std::invalid_argument("AnimatorStateMachine needs a controller with states");
  std::size_t mostEvents = 0;
  for (const AnimatorState& state : controller_->states) mostEvents = std::max(mostEvents, state.events.size());
  // Each event yields at most one hit per Advance, so room for the largest event list means
  // push_back there never reallocates.
  hits_.reserve(mostEvents);
  // Must come before Rebind, which fills only as many values as the array already holds.
  values_.resize(controller_->parameters.size());
  Rebind();
}

// ---- parameters ---------------------------------------------------------------------------------------------------

void AnimatorStateMachine::WarnOnce(std::string_view name, const std::string& message) const {
  // The key is the name alone: a parameter first asked for with the wrong type stays quiet for
  // every later mismatch as well. The list is mutable because the const getters also warn.
  for (const std::string& warned : warned_) {
    if (warned == name) return;
  }
  warned_.emplace_back(name);
  Debug::LogWarning("Animator '" + controller_->name + "': " + message);
}

// Turns a name into an index into both the controller's parameters and values_, or -1 after a
// warning. triggerAsBool widens only a request for a bool; a request for a trigger never accepts a
// plain bool.
int AnimatorStateMachine::Lookup(std::string_view name, AnimatorParameterType wanted, bool triggerAsBool) const {
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    WarnOnce(name, "no parameter '" + std::string(name) + "'");
    return -1;
  }
  const AnimatorParameterType type = controller_->parameters[static_cast<std::size_t>(index)].type;
  const bool fits = type == wanted || (triggerAsBool && wanted == AnimatorParameterType::Bool &&
                                       type == AnimatorParameterType::Trigger);
  if (!fits) {
    // Indexed by the enum's numeric value, so the order must stay that of AnimatorParameterType.
    static const char* const kNames[] = {"bool", "int", "float", "trigger"};
    WarnOnce(name, "parameter '" + std::string(name) + "' is of type " + kNames[static_cast<int>(type)] +
                       ", not " + kNames[static_cast<int>(wanted)]);
    return -1;
  }
  return index;
}

bool AnimatorStateMachine::SetBool(std::string_view name, bool value) {
  const int index = Lookup(name, AnimatorParameterType::Bool, true);
  if (index < 0) return false;
  values_[static_cast<std::size_t>(index)].flag = value;
  return true;
}

bool AnimatorStateMachine::SetInteger(std::string_view name, int value) {
  const int index = Lookup(name, AnimatorParameterType::Int, false);
  if (index < 0) return false;
  values_[static_cast<std::size_t>(index)].integer = value;
  return true;
}

bool AnimatorStateMachine::SetFloat(std::string_view name, float value) {
  const int index = Lookup(name, AnimatorParameterType::Float, false);
  // The name is looked up first, so a bad name still warns, while a non-finite value is refused
  // silently and the old value stays.
  if (index < 0 || !std::isfinite(value)) return false;
  values_[static_cast<std::size_t>(index)].number = value;
  return true;
}

bool AnimatorStateMachine::SetTrigger(std::string_view name) {
  const int index = Lookup(name, AnimatorParameterType::Trigger, false);
  if (index < 0) return false;
  // Triggers share the flag field with bools. It stays set across Advances until a taken
  // transition with a Set condition, ResetTrigger, SetBool or Rebind clears it.
  values_[static_cast<std::size_t>(index)].flag = true;
  return true;
}

bool AnimatorStateMachine::ResetTrigger(std::string_view name) {
  const int index = Lookup(name, AnimatorParameterType::Trigger, false);
  if (index < 0) return false;
  values_[static_cast<std::size_t>(index)].flag = false;
  return true;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
  const int index = Lookup(name, AnimatorParameterType::Bool, true);
  return index >= 0 && values_[static_cast<std::size_t>(index)].flag;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
  const int index = Lookup(name, AnimatorParameterType::Int, false);
  return index >= 0 ? values_[static_cast<std::size_t>(index)].integer : 0;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
  const int index = Lookup(name, AnimatorParameterType::Float, false);
  return index >= 0 ? values_[static_cast<std::size_t>(index)].number : 0.0f;
}

// ---- playback -----------------------------------------------------------------------------------------------------

void AnimatorStateMachine::Enter(int state, double normalizedTime, bool coverEntry) {
  // Leaves generation_ alone on purpose: Advance enters a transition's target through here and
  // must still deliver its own reports. Callers acting from outside bump the counter themselves.
  previous_ = current_;
  current_ = state;
  time_ = normalizedTime;
  entryCovered_ = coverEntry;
}

void AnimatorStateMachine::PlayState(int state, float normalizedTime) {
  // The finite check comes before max because NaN would otherwise reach time_ and spoil every
  // later comparison. Passing false leaves the entry time uncovered, so an event exactly there
  // fires on the next Advance.
  Enter(state, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f, false);
  ++generation_;
}

bool AnimatorStateMachine::Play(std::string_view stateName, float normalizedTime) {
  const int state = controller_->FindState(stateName);
  if (state < 0) {
    Debug::LogWarning("Animator '" + controller_->name + "': Play: no state '" + std::string(stateName) + "'");
    return false;
  }
  PlayState(state, normalizedTime);
  return true;
}

bool AnimatorStateMachine::Play(std::int32_t stateNameHash, float normalizedTime) {
  // current_ is a valid index, so hash 0 always succeeds and the warning below concerns non-zero
  // hashes only.
  const int state = stateNameHash == 0 ? current_ : controller_->FindStateByHash(stateNameHash);
  if (state < 0) {
    if (std::find(warnedHashes_.begin(), warnedHashes_.end(), stateNameHash) == warnedHashes_.end()) {
      warnedHashes_.push_back(stateNameHash);
      Debug::LogWarning("Animator '" + controller_->name + "': Play: no state has the name hash " +
                        std::to_string(stateNameHash) + "; '" + currentStateName() + "' goes on");
    }
    return false;
  }
  PlayState(state, normalizedTime);
  return true;
}

bool AnimatorStateMachine::ForceState(std::string_view stateName, float normalizedTime) {
  const int state = controller_->FindState(stateName);
  if (state < 0) return false;
  // Passing true marks the entry time as already covered: the next stretch starts just after it,
  // and an event exactly there does not fire.
  Enter(state, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f, true);
  ++generation_;
  return true;
}

// The constructor uses this for its initial setup too. The playback speed and the lists of names
// and hashes already warned about are kept.
void AnimatorStateMachine::Rebind() {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& parameter = controller_->parameters[i];
    values_[i] = {parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat};
  }
  Enter(controller_->defaultState, 0.0, false);
  // Has to follow Enter, which has just stored the state being left as the previous one.
  previous_ = -1;
  ++generation_;
}

// Finds the smallest whole k whose k + fraction lies past `from`, then checks it against `to`.
// With fraction 0.5, from 0.9 and to 2.7, k is floor(0.4) + 1 = 1 and the result is 1.5; the
// crossing at 2.5 is not reported. With from exactly 0.5, includeFrom gives 0.5, otherwise the
// candidate is 1.5.
double AnimatorStateMachine::FirstCrossing(double fraction, bool repeats, double from, double to, bool includeFrom) {
  double position = fraction;
  if (repeats) {
    const double k = includeFrom ? std::ceil(from - fraction) : std::floor(from - fraction) + 1.0;
    // Keeps k from going below cycle 0. On entry at 0 with fraction 1, ceil(0 - 1) is -1, which
    // would place an end-of-clip event at time 0; clamped, it sits at 1.
    position = std::max(0.0, k) + fraction;
  }
  const bool afterFrom = includeFrom ? position >= from : position > from;
  return afterFrom && position <= to ? position : -1.0;
}

// An empty list passes, which is how a transition with only an exit time works.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const ParameterValue& value = values_[static_cast<std::size_t>(condition.parameterIndex)];
    const bool isInt =
        controller_->parameters[static_cast<std::size_t>(condition.parameterIndex)].type == AnimatorParameterType::Int;
    // Compared as double, which holds every int exactly; a float would merge neighbouring values
    // above 2^24.
    const double number = isInt ? static_cast<double>(value.integer) : static_cast<double>(value.number);
    const double threshold = condition.threshold;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::True:
      case AnimatorConditionMode::Set: holds = value.flag; break;
      case AnimatorConditionMode::False: holds = !value.flag; break;
      case AnimatorConditionMode::Greater: holds = number > threshold; break;
      case AnimatorConditionMode::Less: holds = number < threshold; break;
      case AnimatorConditionMode::Equals: holds = number == threshold; break;
      case AnimatorConditionMode::NotEquals: holds = number != threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorTransition* AnimatorStateMachine::FindTransition(double from, double to, bool includeFrom) const {
  const AnimatorState& state = currentState();
  const bool zeroLength = state.motionLength() <= 0.0f;
  const auto passes = [&](const AnimatorTransition& transition) {
    if (!ConditionsHold(transition)) return false;
    if (!transition.hasExitTime) return true;
    // A state that is over at once has met every exit time.
    if (zeroLength) return true;
    // Below 1 in a looping state: once per cycle, at the crossing. Otherwise met from then on, so a transition
    // whose conditions come true later still leaves a finished state.
    if (state.loop && transition.exitTime < 1.0f) {
      // Exit time 0.75 passes for a stretch from 0.5 to 0.8 but not from 0.8 to 1.2. If the
      // conditions fail during the crossing, the transition has to wait for the next cycle.
      return FirstCrossing(transition.exitTime, true, from, to, includeFrom) >= 0.0;
    }
    return to >= transition.exitTime;
  };
  for (const AnimatorTransition& transition : controller_->anyStateTransitions) {
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target on every Advance.
    if (transition.toIndex == current_ && !transition.canTransitionToSelf) continue;
    if (passes(transition)) return &transition;
  }
  for (const AnimatorTransition& transition : state.transitions) {
    if (passes(transition)) return &transition;
  }
  return nullptr;
}

double AnimatorStateMachine::SampleSeconds() const {
  const AnimatorState& state = currentState();
  const double length = state.motionLength();
  if (length <= 0.0) return 0.0;
  // Looping time 2.25 samples a quarter into the clip, and exactly 1.0 wraps to the start. A
  // non-looping state stays at the end from 1 on.
  const double cycle = state.loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
  return cycle * length;
}

// Separate from SampleSeconds because that would wrap a cycle's end to 0 and show the first pose
// instead of the last.
double AnimatorStateMachine::ExitSeconds(const AnimatorState& state, const AnimatorTransition& transition,
                                         double to) {
  const double length = state.motionLength();
  if (length <= 0.0) return 0.0;
  // Uses the time actually reached, not the exit time, since the conditions may have come true
  // later.
  if (!state.loop) return std::min(to, 1.0) * length;
  // A looping state leaves at the crossing of its exit time's place in the cycle; a whole exit time is a cycle's end.
  const double place = transition.exitTime - std::floor(transition.exitTime);
  // For a 2-second loop, exit time 0.75 gives 1.5 s, 1.5 gives 1 s, 1 gives the end at 2 s, and 0
  // stays at the start.
  return (place == 0.0 && transition.exitTime > 0.0 ? 1.0 : place) * length;
}

void AnimatorStateMachine::Advance(float deltaSeconds, AnimatorSink& sink) {
  // Checked before the guard is built; otherwise a refused inner call would clear the outer call's
  // flag on return. Refusing it also protects hits_ and scratch_, which the outer call is still
  // using.
  if (advancing_) {
    Debug::LogError("Animator '" + controller_->name + "': Advance called from inside its own Advance; ignored");
    return;
  }
  AdvanceGuard guard(advancing_);

  // 1. Time.
  const int stateIndex = current_;
  // This reference keeps naming the state being left even after Enter changes current_; the
  // controller's states are not modified here.
  const AnimatorState& state = currentState();
  const double length = state.motionLength();
  const double from = time_;
  // Read before entryCovered_ is set below, or events at the entry time would be lost.
  const bool includeFrom = !entryCovered_;
  const double delta = static_cast<double>(UsableRate(deltaSeconds)) * UsableRate(speed_) * state.speed;
  // With a 2-second motion at speed 1, a delta of 0.5 s adds 0.25. A zero-length state cannot be
  // divided by, so it jumps to 1 and then stays, even when delta is 0.
  const double to = length > 0.0 ? from + delta / length : std::max(from, 1.0);
  time_ = to;
  entryCovered_ = true;

  // 2. Events crossed, in crossing order.
  hits_.clear();
  for (std::size_t i = 0; i < state.events.size(); ++i) {
    const double fraction = length > 0.0 ? state.events[i].time / length : 0.0;
    const double position = FirstCrossing(fraction, state.loop && length > 0.0, from, to, includeFrom);
    // The subtraction can leave a rounding error, so round restores the whole cycle number. An end
    // event (fraction 1, cycle 0) and a start event (fraction 0, cycle 1) both sit at position 1;
    // the cycle tells them apart.
    if (position >= 0.0) hits_.push_back({position, std::round(position - fraction), static_cast<int>(i)});
  }
  // At a wrap the end of one cycle comes before the start of the next.
  std::sort(hits_.begin(), hits_.end(), [](const EventHit& a, const EventHit& b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.cycle != b.cycle) return a.cycle < b.cycle;
    // std::sort is not stable, so the index keeps simultaneous events in their list order.
    return a.index < b.index;
  });

  // 3. At most one transition.
  const AnimatorTransition* taken = FindTransition(from, to, includeFrom);
  if (taken != nullptr) {
    for (const AnimatorCondition& condition : taken->conditions) {
      if (condition.mode == AnimatorConditionMode::Set) {
        // Only the taken transition's triggers are used up, and this happens before any callback,
        // so a trigger set from a callback survives for the next Advance.
        values_[static_cast<std::size_t>(condition.parameterIndex)].flag = false;
      }
    }
    // Replaces the time and the covered mark stored above: the target starts at its offset, the
    // leftover delta is dropped, and events at the offset fire on the next Advance.
    Enter(taken->toIndex, taken->offset, false);
  }

  // 4. Reports; a Play / ForceState / Rebind from a callback ends them.
  const std::uint64_t generation = generation_;
  for (const EventHit& hit : hits_) {
    sink.OnAnimationEvent(state.events[static_cast<std::size_t>(hit.index)]);
    // The callback may have switched state, which makes the remaining reports stale. The state
    // change itself is then not reported either.
    if (generation_ != generation) return;
  }
  if (taken != nullptr && taken->hasExitTime) {
    // A state left at its exit time shows its pose there first: a one-shot's last key is where it ends, not the
    // pose of the frame before.
    const double seconds = ExitSeconds(state, *taken, to);
    // The old state's pose goes out before the new state's tracks, so where both drive the same
    // property the new value is delivered last.
    for (const PropertyTrack& track : state.tracks) {
      sink.OnTrackValue(track, track.Evaluate(static_cast<float>(seconds), scratch_));
      if (generation_ != generation) return;
    }
  }
  if (taken != nullptr) {
    // The generation is unchanged at this point, so currentState() is still the transition's
    // target.
    sink.OnStateChanged(controller_->states[static_cast<std::size_t>(stateIndex)], currentState(), *taken);
    if (generation_ != generation) return;
  }
  // After a transition this samples the target at its offset; otherwise it samples the old state
  // at its advanced time.
  const double seconds = SampleSeconds();
  for (const PropertyTrack& track : currentState().tracks) {
    sink.OnTrackValue(track, track.Evaluate(static_cast<float>(seconds), scratch_));
    if (generation_ != generation) return;
  }
}

// ---- state info ---------------------------------------------------------------------------------------------------

float AnimatorStateMachine::length() const {
  const AnimatorState& state = currentState();
  // A 2-second motion at state speed 2 gives 1 second. The machine's own speed_ is not included,
  // and the division relies on state speed being above 0.
  return state.motionLength() / state.speed;
}

const AnimatorState* AnimatorStateMachine::previousState() const {
  return previous_ < 0 ? nullptr : &controller_->states[static_cast<std::size_t>(previous_)];
}

AnimatorStateInfo AnimatorStateMachine::CurrentStateInfo() const {
  const AnimatorState& state = currentState();
  // The values are copies that later Advances do not change, but the state pointer refers into the
  // controller, so it must not outlive it.
  return {&state, normalizedTime(), length(), state.loop, state.speed};
}

}  // namespace engine
