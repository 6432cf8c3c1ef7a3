/*
 * Plays an animator controller on a game object by running a state machine and applying what it
 * reports. AdvanceFrame picks the time step and calls Advance, which gives the machine a Sink;
 * reports come back through it to DispatchEvent and ApplyTrack. Machine() builds the machine
 * lazily and rebuilds it when controller_ no longer matches, but not while advancing_ is set. The
 * bindings are laid out from the same controller and replaced together with the machine. Once
 * OnDestroy clears alive_, whatever the running advance still reports is dropped.
 */
#include "engine/rendering/animator.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/rendering/animated_targets.h"
#include "engine/transform.h"

namespace engine {

// Forwards the state machine's reports to the animator; nothing escapes into the machine.
class Animator::Sink final : public AnimatorSink {
 public:
  explicit Sink(Animator& animator) : animator_(animator) {}

  void OnAnimationEvent(const AnimationEvent& event) override {
    // A handler may destroy the animator in mid-advance while the machine still has events or
    // tracks to report; these checks drop them.
    if (!animator_.alive_) return;
    Guard("event", [&] { animator_.DispatchEvent(event); });
  }
  void OnTrackValue(const PropertyTrack& track, const AnimatedValue& value) override {
    if (!animator_.alive_) return;
    Guard("track", [&] { animator_.ApplyTrack(track, value); });
  }

 private:
  // Catches inside the callback so that the machine's own loop is not unwound. An exception
  // passing through Advance would skip the line that clears advancing_, and each later Advance
  // would then be refused as nested.
  template <class F>
  void Guard(const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Debug::LogException(animator_.gameObject().Path() + " (Animator " + what + ")", e.what());
    } catch (...) {
      Debug::LogException(animator_.gameObject().Path() + " (Animator " + what + ")", "unknown exception");
    }
  }

  Animator& animator_;
};

void Animator::Describe(TypeBuilder<Animator>& t) {
  // The fields are bound to the members themselves, so a write by name bypasses the setters.
  // Machine() notices a changed controller_ by comparison, and Advance hands speed_ to the machine
  // again.
  t.Field("runtimeAnimatorController", &Animator::controller_)
      .Field("sprites", &Animator::sprites_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_)
      .Field("keepAnimatorStateOnDisable", &Animator::keepStateOnDisable_);
  t.Method("SetTrigger", &Animator::SetTriggerEntry);
  t.Method("ResetTrigger", &Animator::ResetTriggerEntry);
  // PlayEntry supplies the default layer and time; a pointer to Play itself would carry no default
  // arguments.
  t.Method("Play", &Animator::PlayEntry);
  t.Method("Rebind", &Animator::Rebind);
  t.Method("SetSpeed", &Animator::SetSpeedEntry);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- controller and machine ---------------------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(AnimatorControllerRef controller) {
  // Assigning the controller already in use keeps the current state and parameters; it is not a
  // restart.
  if (controller == controller_) return;
  controller_ = std::move(controller);
  // During an advance the machine is executing its own code, and a rebuild would destroy it under
  // that call. The last line of Advance makes up for the skipped build.
  if (!advancing_) BuildMachine();
}

// Lays the bindings of all states out in one flat list. With states of 2, 0 and 3 tracks,
// stateOffsets_ becomes 0, 2, 2 and bindings_ gets 5 slots.
void Animator::BuildMachine() {
  machine_.reset();
  bindings_.clear();
  stateOffsets_.clear();
  // The old machine and its bindings are already gone here, so a null controller leaves the
  // animator empty.
  if (controller_ == nullptr) return;
  machine_.emplace(controller_);
  machine_->SetSpeed(speed_);
  std::size_t total = 0;
  stateOffsets_.reserve(controller_->states.size());
  for (const AnimatorState& state : controller_->states) {
    stateOffsets_.push_back(static_cast<int>(total));
    total += state.tracks.size();
  }
  // The list was cleared above, so each slot starts with no target and no warning given.
  bindings_.resize(total);
}

AnimatorStateMachine* Animator::Machine() {
  // A machine is stale when it runs another controller than controller_, null included; with no
  // machine, having a controller at all is enough.
  const bool stale = machine_.has_value() ? machine_->controllerRef() != controller_ : controller_ != nullptr;
  // While advancing, the outgoing machine is still returned, so parameters a handler sets after
  // switching controllers go to the old one and are lost with it.
  if (stale && !advancing_) BuildMachine();
  // Points into machine_; do not hold it across anything that may rebuild.
  return machine_.has_value() ? &*machine_ : nullptr;
}

// Even a const getter may build the machine, so a read straight after a controller change already
// sees the new one.
const AnimatorStateMachine* Animator::Machine() const { return const_cast<Animator*>(this)->Machine(); }

// Keeps the number of slots, which must match the controller's tracks, and clears their contents;
// a target still missing is then warned about again.
void Animator::ResetBindings() {
  for (Binding& b : bindings_) b = Binding{};
}

// One flag serves the parameter setters, Play and ForceState, so just the first of these calls is
// named in the log.
void Animator::WarnNoController(const char* what) const {
  if (warnedNoController_) return;
  warnedNoController_ = true;
  Debug::LogWarning(gameObject().Path() + " (Animator." + what + "): the animator has no controller");
}

void Animator::WarnOnce(std::vector<std::string>& seen, std::string_view key, const std::string& message) {
  if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
  seen.emplace_back(key);
  Debug::LogWarning(message);
}

bool Animator::CheckLayer(int layer, const char* what) const {
  if (layer == 0) return true;
  Debug::LogError(gameObject().Path() + " (Animator." + what + "): layer " + std::to_string(layer) +
                  " does not exist; the base layer 0 is the only one");
  return false;
}

// ---- parameters -------------------------------------------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
  if (AnimatorStateMachine* m = Machine()) m->SetBool(name, value);
  else WarnNoController("SetBool");
}
void Animator::SetInteger(std::string_view name, int value) {
  if (AnimatorStateMachine* m = Machine()) m->SetInteger(name, value);
  else WarnNoController("SetInteger");
}
void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorStateMachine* m = Machine()) m->SetFloat(name, value);
  else WarnNoController("SetFloat");
}
void Animator::SetTrigger(std::string_view name) {
  if (AnimatorStateMachine* m = Machine()) m->SetTrigger(name);
  else WarnNoController("SetTrigger");
}
void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorStateMachine* m = Machine()) m->ResetTrigger(name);
  else WarnNoController("ResetTrigger");
}
bool Animator::GetBool(std::string_view name) const {
  const AnimatorStateMachine* m = Machine();
  return m != nullptr && m->GetBool(name);
}
int Animator::GetInteger(std::string_view name) const {
  const AnimatorStateMachine* m = Machine();
  return m != nullptr ? m->GetInteger(name) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const AnimatorStateMachine* m = Machine();
  return m != nullptr ? m->GetFloat(name) : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  const AnimatorStateMachine* m = Machine();
  return m != nullptr && m->HasParameter(name);
}
// Counts the parameters of the controller the machine runs, which during an advance may still be
// the one before a pending switch.
int Animator::parameterCount() const {
  const AnimatorStateMachine* m = Machine();
  return m != nullptr ? static_cast<int>(m->controller().parameters.size()) : 0;
}

// ---- playback ---------------------------------------------------------------------------------------------------

AnimatorStateMachine* Animator::MachineToPlay(int layer) {
  // Layer -1 is accepted here because CheckLayer knows only 0. A bad layer stops the call before
  // the controller is looked at.
  if (layer != -1 && !CheckLayer(layer, "Play")) return nullptr;
  AnimatorStateMachine* m = Machine();
  if (m == nullptr) WarnNoController("Play");
  return m;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  AnimatorStateMachine* m = MachineToPlay(layer);
  return m != nullptr && m->Play(stateName, normalizedTime);
}

bool Animator::Play(std::int32_t stateNameHash, int layer, float normalizedTime) {
  AnimatorStateMachine* m = MachineToPlay(layer);
  return m != nullptr && m->Play(stateNameHash, normalizedTime);
}

void Animator::Rebind() {
  if (AnimatorStateMachine* m = Machine()) m->Rebind();
  // ResolveTarget keeps a target as long as it lives, even if it was renamed or moved; clearing
  // the bindings makes the next advance search by path again.
  ResetBindings();
}

bool Animator::ForceState(std::string_view stateName, float normalizedTime) {
  AnimatorStateMachine* m = Machine();
  if (m == nullptr) {
    WarnNoController("ForceState");
    return false;
  }
  if (m->ForceState(stateName, normalizedTime)) return true;
  Debug::LogWarning(gameObject().Path() + " (Animator.ForceState): no state named '" + std::string(stateName) + "'");
  return false;
}

void Animator::SetSpeed(float speed) {
  speed_ = speed;
  // Uses machine_ directly so that setting the speed never triggers a build; BuildMachine reads
  // speed_ itself.
  if (machine_.has_value()) machine_->SetSpeed(speed);
}

void Animator::Advance(float deltaSeconds) {
  // An event handler can call Advance on its own animator. Going on would re-enter the running
  // machine, and the inner call would clear advancing_ too early.
  if (advancing_) {
    Debug::LogError(gameObject().Path() + " (Animator.Advance): called from inside its own advance; ignored");
    return;
  }
  // Fetched before advancing_ is set, because Machine() would not take over a waiting controller
  // after that.
  AnimatorStateMachine* m = Machine();
  if (m == nullptr) return;
  Sink sink(*this);
  advancing_ = true;
  m->SetSpeed(speed_);  // the field may have been written directly
  m->Advance(deltaSeconds, sink);
  advancing_ = false;
  if (alive_) Machine();  // a controller switched during the advance takes over now
}

void Animator::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
  if (!alive_ || !isActiveAndEnabled()) return;
  // With a game delta of 0 and a frame delta of 0.016, Normal steps by 0 and UnscaledTime by
  // 0.016.
  Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
}

// ---- state info ------------------------------------------------------------------------------------------------

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  const AnimatorStateMachine* m = Machine();
  return m != nullptr ? m->CurrentStateInfo() : AnimatorStateInfo{};
}

// The span owns nothing, so use it before the animator changes state or its machine is rebuilt.
std::span<const AnimationClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentAnimatorClipInfo")) return {};
  const AnimatorStateMachine* m = Machine();
  return m != nullptr ? m->currentClips() : std::span<const AnimationClipInfo>{};
}

// ---- life -------------------------------------------------------------------------------------------------------

void Animator::Awake() { Machine(); }

void Animator::OnEnable() {
  // The reset owed from the last deactivation comes before joining the clock, so the next pass
  // starts from the default state.
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Rebind();
  }
  FrameClock::Of(*this).Join(*this, *this);
  joined_ = true;
}

void Animator::OnDisable() {
  // An inactive object tells deactivation apart from disabling the component alone. The reset is
  // only noted, so the last state stays readable meanwhile. keepStateOnDisable_ counts as it is
  // now; changing it before reactivation has no effect on this reset.
  if (!gameObject().activeInHierarchy() && !keepStateOnDisable_) resetOnEnable_ = true;
  if (joined_) {
    // FindService may return null, in which case there is nothing to leave.
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

void Animator::OnDestroy() {
  alive_ = false;
  // Usually false by now if OnDisable ran first; the flag keeps the clock from being left twice.
  if (joined_) {
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

// ---- events -----------------------------------------------------------------------------------------------------

namespace {

// The argument a method of `kind` gets from the event (see the header).
InvokeArg EventArgument(const AnimationEvent& event, ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
    case ArgKind::Object:
      return {};
    case ArgKind::Bool:
      return event.argument == AnimationEventArgument::Int ? event.intParameter != 0 : false;
    case ArgKind::Int:
      return event.argument == AnimationEventArgument::Int ? event.intParameter : 0;
    case ArgKind::Float:
      if (event.argument == AnimationEventArgument::Float) return event.floatParameter;
      if (event.argument == AnimationEventArgument::Int) return static_cast<float>(event.intParameter);
      return 0.0f;
    case ArgKind::String:
      return event.argument == AnimationEventArgument::String ? event.stringParameter : std::string();
  }
  return {};
}

}  // namespace

void Animator::DispatchEvent(const AnimationEvent& event) {
  GameObject& go = gameObject();
  int receivers = 0;
  // The count and the component are read afresh on each round, since a handler may add or remove
  // components.
  for (int i = 0; i < go.componentCount(); ++i) {
    Component* c = go.GetComponentAtIndex(i);
    if (c == nullptr || c->IsDestroyed()) continue;
    const MethodInfo* method = c->GetTypeInfo().FindMethod(event.functionName);
    if (method == nullptr) continue;
    ++receivers;
    CallMethod(*c, event.functionName, EventArgument(event, method->argument));
    // The handler just called may have destroyed the animator, so neither the remaining components
    // nor the warning below are touched.
    if (!alive_) return;
  }
  if (receivers == 0) {
    // Keyed by function name alone, so the message names the first state that met the problem.
    // Machine() is not null here, because events arrive only during an advance.
    WarnOnce(warnedEvents_, event.functionName,
             go.Path() + " (Animator): animation event '" + event.functionName + "' of state '" +
                 Machine()->currentStateName() + "' has no receiver on the object");
  }
}

// ---- tracks -----------------------------------------------------------------------------------------------------

Transform* Animator::ResolveTarget(const PropertyTrack& track, Binding* binding) {
  if (binding != nullptr) {
    if (Transform* t = binding->target.Get()) return t;
  }
  Transform* t = track.target.empty() ? &transform() : transform().Find(track.target);
  if (binding != nullptr) {
    // A failed search stores null, so the next advance tries again and picks up a child that
    // appears later.
    binding->target = t;
    if (t != nullptr) {
      // Finding the target rearms the warning, so losing it again is reported once more.
      binding->warned = false;
    } else if (!binding->warned) {
      binding->warned = true;
      Debug::LogWarning(gameObject().Path() + " (Animator): track target '" + track.target + "' (" +
                        AnimatedPropertyName(track.property) + ") not found; skipped");
    }
  }
  return t;
}

// The result points into sprites_ and is valid until that table changes.
const SpriteRef* Animator::FindSprite(const std::string& name) {
  for (const SpriteRef& s : sprites_) {
    if (s != nullptr && s->name == name) return &s;
  }
  WarnOnce(warnedSprites_, name, gameObject().Path() + " (Animator): sprite '" + name +
                                     "' of a sprite track is not in the animator's sprite table; skipped");
  return nullptr;
}

void Animator::ApplyTrack(const PropertyTrack& track, const AnimatedValue& value) {
  // The binding of this track: the machine reports the tracks of its current state.
  Binding* binding = nullptr;
  if (machine_.has_value()) {
    const std::vector<AnimatorState>& states = machine_->controller().states;
    const AnimatorState& state = machine_->currentState();
    // Pointer subtraction gives the index, which requires currentState() to return an element of
    // this very vector and not a copy.
    const std::size_t stateIndex = static_cast<std::size_t>(&state - states.data());
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
      // Compared by address, since two tracks of a state could hold equal contents.
      if (&state.tracks[i] != &track) continue;
      if (stateIndex < stateOffsets_.size()) {
        // With offset 2 for the state and i = 1, this is slot 3.
        binding = &bindings_[static_cast<std::size_t>(stateOffsets_[stateIndex]) + i];
      }
      break;
    }
  }
  Transform* target = ResolveTarget(track, binding);
  if (target == nullptr) return;
  GameObject& object = target->gameObject();
  switch (track.property) {
    case AnimatedProperty::Position:
      if (target->localPosition() != value.vector) target->SetLocalPosition(value.vector);
      break;
    case AnimatedProperty::Scale:
      if (target->localScale() != value.vector) target->SetLocalScale(value.vector);
      break;
    case AnimatedProperty::RotationZ: {
      const Quaternion now = target->localRotation();
      Quaternion wanted;
      // With x and y zero the rotation is about z alone, so there are no other angles to read back
      // and preserve.
      if (now.x == 0.0f && now.y == 0.0f) {
        wanted = Quaternion::Euler(0.0f, 0.0f, value.number);
      } else {
        const Vector3 e = target->localEulerAngles();
        wanted = Quaternion::Euler(e.x, e.y, value.number);
      }
      if (!(wanted == now)) target->SetLocalRotation(wanted);
      break;
    }
    case AnimatedProperty::Active:
      if (object.activeSelf() != value.flag) object.SetActive(value.flag);
      break;
    case AnimatedProperty::Sprite:
      // The receiver is looked up before the sprite, so an object that cannot show sprites causes
      // no warning about an unknown name.
      if (auto* receiver = object.GetComponent<IAnimatedSprite>()) {
        if (const SpriteRef* sprite = FindSprite(value.sprite)) receiver->SetAnimatedSprite(*sprite);
      }
      break;
    case AnimatedProperty::Color:
      if (auto* receiver = object.GetComponent<IAnimatedColor>()) receiver->SetAnimatedColor(value.color);
      break;
    case AnimatedProperty::ColliderEnabled:
      if (auto* receiver = object.GetComponent<IAnimatedCollider>()) receiver->SetAnimatedEnabled(value.flag);
      break;
    case AnimatedProperty::ColliderSize:
      if (auto* receiver = object.GetComponent<IAnimatedCollider>()) {
        // Negative sizes are raised to zero per axis: (-0.5, 2) becomes (0, 2).
        receiver->SetAnimatedSize({std::max(value.vector.x, 0.0f), std::max(value.vector.y, 0.0f)});
      }
      break;
  }
}

}  // namespace engine
