/*
 * Reads a JSON asset into an AnimatorController, then serves lookups and track sampling on the
 * result. Parameters are read first because conditions store their indices, then states, whose
 * transitions at first hold only target names. Any-state transitions follow, and the names become
 * state indices once the full list of states exists, so a transition may point forwards. Rule
 * breaches go to JsonNode::Fail, and the readers count on it not returning: later lines use the
 * checked values without another test.
 */
#include "engine/assets/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/json_values.h"
#include "engine/assets/name_hash.h"

namespace engine {

namespace {

using content::JsonNode;

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// The type is read before the default because it decides how the default is parsed. Without a
// default the parameter keeps the initial value from its struct.
AnimatorParameter ReadParameter(const JsonNode& node) {
  node.AllowOnly({"name", "type", "default"});
  AnimatorParameter parameter;
  parameter.name = ReadName(node["name"]);
  const JsonNode typeNode = node["type"];
  const std::string type = typeNode.String();
  if (type == "bool") parameter.type = AnimatorParameterType::Bool;
  else if (type == "int") parameter.type = AnimatorParameterType::Int;
  else if (type == "float") parameter.type = AnimatorParameterType::Float;
  else if (type == "trigger") parameter.type = AnimatorParameterType::Trigger;
  else typeNode.Fail("expected \"bool\", \"int\", \"float\" or \"trigger\"");
  if (auto fallback = node.Find("default")) {
    switch (parameter.type) {
      case AnimatorParameterType::Bool: parameter.defaultBool = fallback->Bool(); break;
      case AnimatorParameterType::Int: parameter.defaultInt = fallback->Int(); break;
      case AnimatorParameterType::Float: parameter.defaultFloat = ReadFloat(*fallback); break;
      case AnimatorParameterType::Trigger: fallback->Fail("a trigger has no default (it starts unset)");
    }
  }
  return parameter;
}

// Needs the controller's parameter list to be complete, since the name is turned into an index
// here. The mode must then suit the parameter's type: true and false go with bool, the four
// comparisons with int or float, and set with trigger.
AnimatorCondition ReadCondition(const JsonNode& node, const AnimatorController& controller) {
  node.AllowOnly({"parameter", "mode", "value"});
  AnimatorCondition condition;
  const JsonNode parameterNode = node["parameter"];
  condition.parameter = parameterNode.String();
  condition.parameterIndex = controller.FindParameter(condition.parameter);
  if (condition.parameterIndex < 0) parameterNode.Fail("unknown parameter '" + condition.parameter + "'");
  // Relies on the Fail above for a negative index.
  const AnimatorParameterType type = controller.parameters[static_cast<std::size_t>(condition.parameterIndex)].type;

  const JsonNode modeNode = node["mode"];
  const std::string mode = modeNode.String();
  bool fits = false, needsValue = false;
  if (mode == "true" || mode == "false") {
    condition.mode = mode == "true" ? AnimatorConditionMode::True : AnimatorConditionMode::False;
    fits = type == AnimatorParameterType::Bool;
  } else if (mode == "greater" || mode == "less" || mode == "equals" || mode == "notEquals") {
    condition.mode = mode == "greater" ? AnimatorConditionMode::Greater
                     : mode == "less"  ? AnimatorConditionMode::Less
                     : mode == "equals" ? AnimatorConditionMode::Equals
                                        : AnimatorConditionMode::NotEquals;
    fits = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    needsValue = true;
  } else if (mode == "set") {
    condition.mode = AnimatorConditionMode::Set;
    fits = type == AnimatorParameterType::Trigger;
  } else {
    modeNode.Fail("expected \"true\", \"false\", \"greater\", \"less\", \"equals\", \"notEquals\" or \"set\"");
  }
  if (!fits) {
    modeNode.Fail("mode \"" + mode + "\" does not apply to the " + ParameterTypeName(type) + " parameter '" +
                  condition.parameter + "'");
  }
  // A value is required for the four comparisons and refused for the other modes, so a stray one
  // cannot be silently ignored.
  auto value = node.Find("value");
  if (needsValue && !value) node.Fail("missing member 'value'");
  if (!needsValue && value) value->Fail("mode \"" + mode + "\" takes no value");
  if (value) {
    // An int parameter takes its value through Int(), but the threshold is stored as a float for
    // both types: "greater" with 2 becomes Greater and 2.0f.
    condition.threshold = type == AnimatorParameterType::Int ? static_cast<float>(value->Int()) : ReadFloat(*value);
  }
  return condition;
}

// Reads a transition; `toIndex` is resolved later, once every state name is known.
AnimatorTransition ReadTransition(const JsonNode& node, const AnimatorController& controller, bool fromAnyState) {
  // For a transition listed in a state, canTransitionToSelf is refused as an unknown member, so
  // the read at the end then yields its false default.
  if (fromAnyState) {
    node.AllowOnly({"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
  } else {
    node.AllowOnly({"to", "conditions", "exitTime", "duration", "offset"});
  }
  AnimatorTransition transition;
  transition.to = node["to"].String();
  if (auto conditions = node.Find("conditions")) {
    for (std::size_t i = 0; i < conditions->Size(); ++i) {
      transition.conditions.push_back(ReadCondition(conditions->At(i), controller));
    }
  }
  if (auto exitTime = node.Find("exitTime")) {
    // A separate flag is needed because 0 is a valid exit time.
    transition.hasExitTime = true;
    transition.exitTime = ReadNonNegative(*exitTime);
  }
  // An empty conditions list counts as none, so it too needs an exit time beside it.
  if (transition.conditions.empty() && !transition.hasExitTime) {
    node.Fail("a transition needs at least one condition or an exit time");
  }
  if (auto duration = node.Find("duration")) transition.duration = ReadNonNegative(*duration);
  if (auto offset = node.Find("offset")) {
    transition.offset = ReadNonNegative(*offset);
    // 0 is allowed and 1 is not: 0.5 passes, 1.0 fails.
    if (transition.offset >= 1.0f) offset->Fail("the offset is normalised: in [0, 1)");
  }
  transition.canTransitionToSelf = node.Bool("canTransitionToSelf", false);
  return transition;
}

// `motionLength` is the length of the state's longest clip, and an event exactly at that end is
// accepted. An event with none of the three arguments keeps the argument kind its struct starts
// with.
AnimationEvent ReadEvent(const JsonNode& node, float motionLength) {
  node.AllowOnly({"time", "function", "int", "float", "string"});
  AnimationEvent event;
  const JsonNode timeNode = node["time"];
  event.time = ReadNonNegative(timeNode);
  if (event.time > motionLength) timeNode.Fail("the event lies after the end of the state's clips");
  event.functionName = ReadName(node["function"]);
  // Counts the arguments because each one found overwrites the kind set before it; more than one
  // is refused below.
  int arguments = 0;
  if (auto value = node.Find("int")) {
    event.argument = AnimationEventArgument::Int;
    event.intParameter = value->Int();
    ++arguments;
  }
  if (auto value = node.Find("float")) {
    event.argument = AnimationEventArgument::Float;
    event.floatParameter = ReadFloat(*value);
    ++arguments;
  }
  if (auto value = node.Find("string")) {
    event.argument = AnimationEventArgument::String;
    event.stringParameter = value->String();
    ++arguments;
  }
  if (arguments > 1) node.Fail("an event takes at most one argument (int, float or string)");
  return event;
}

// Flags and sprite names have no value halfway between two keys. Evaluate relies on this: its
// blending branch never writes the sprite, so a linear sprite track would lose its value.
bool IsStepOnly(AnimatedProperty property) {
  return property == AnimatedProperty::Active || property == AnimatedProperty::Sprite ||
         property == AnimatedProperty::ColliderEnabled;
}

// Fills only the field that belongs to the property; the others keep their initial values.
AnimatedValue ReadValue(const JsonNode& node, AnimatedProperty property) {
  AnimatedValue value;
  switch (property) {
    case AnimatedProperty::Position: value.vector = ReadVector3(node, 0.0f); break;
    case AnimatedProperty::Scale: value.vector = ReadVector3(node, 1.0f); break;
    case AnimatedProperty::RotationZ: value.number = ReadFloat(node); break;
    case AnimatedProperty::Active:
    case AnimatedProperty::ColliderEnabled: value.flag = node.Bool(); break;
    case AnimatedProperty::Sprite: value.sprite = ReadName(node); break;
    case AnimatedProperty::Color: value.color = ReadColor(node); break;
    case AnimatedProperty::ColliderSize: {
      const Vector2 size = ReadVector2(node);
      if (size.x < 0.0f || size.y < 0.0f) node.Fail("a collider size is >= 0");
      // Kept in `vector` with z at 0, so a collider size is blended by the same code as a position
      // or scale. A size of 0 is allowed.
      value.vector = Vector3(size.x, size.y, 0.0f);
      break;
    }
  }
  return value;
}

PropertyTrack ReadTrack(const JsonNode& node, float motionLength) {
  node.AllowOnly({"target", "property", "interpolation", "keys"});
  PropertyTrack track;
  const JsonNode targetNode = node["target"];
  track.target = targetNode.String();
  // Refuses empty path segments: "/Arm", "Arm/" and "Arm//Hand" fail, while "Arm/Hand" and the
  // empty path pass.
  if (!track.target.empty() && (track.target.front() == '/' || track.target.back() == '/' ||
                                track.target.find("//") != std::string::npos)) {
    targetNode.Fail("expected a child path such as \"Arm/Hand\" (\"\" for the animator's own object)");
  }
  const JsonNode propertyNode = node["property"];
  const std::string property = propertyNode.String();
  bool known = false;
  // Finds the property by comparing with the names AnimatedPropertyName gives. ColliderSize must
  // stay the last enumerator, with no gaps before it; a property added after it would be reported
  // as unknown.
  for (int i = 0; i <= static_cast<int>(AnimatedProperty::ColliderSize); ++i) {
    if (property == AnimatedPropertyName(static_cast<AnimatedProperty>(i))) {
      track.property = static_cast<AnimatedProperty>(i);
      known = true;
    }
  }
  if (!known) {
    propertyNode.Fail("expected position, scale, rotationZ, active, sprite, color, colliderEnabled or colliderSize");
  }
  // The default depends on the property, so step-only tracks need no interpolation member; asking
  // for "linear" on one fails.
  track.interpolation = IsStepOnly(track.property) ? TrackInterpolation::Step : TrackInterpolation::Linear;
  if (auto interpolation = node.Find("interpolation")) {
    const std::string text = interpolation->String();
    if (text == "step") track.interpolation = TrackInterpolation::Step;
    else if (text == "linear" && !IsStepOnly(track.property)) track.interpolation = TrackInterpolation::Linear;
    else if (text == "linear") interpolation->Fail("a " + property + " track can only step");
    else interpolation->Fail("expected \"step\" or \"linear\"");
  }
  const JsonNode keys = node["keys"];
  if (keys.Size() == 0) keys.Fail("a track needs at least one key");
  for (std::size_t i = 0; i < keys.Size(); ++i) {
    const JsonNode keyNode = keys.At(i);
    keyNode.AllowOnly({"time", "value"});
    PropertyKey key;
    const JsonNode timeNode = keyNode["time"];
    key.time = ReadNonNegative(timeNode);
    if (key.time > motionLength) timeNode.Fail("the key lies after the end of the state's clips");
    // Times must rise strictly because Evaluate searches the keys by halves and divides by the gap
    // between neighbours. Times 0, 0.5, 0.5 fail at the third key.
    if (!track.keys.empty() && key.time <= track.keys.back().time) timeNode.Fail("key times must increase");
    key.value = ReadValue(keyNode["value"], track.property);
    track.keys.push_back(std::move(key));
  }
  return track;
}

// Clips are read before events and tracks because the longest clip sets the latest time either may
// use. Transitions leave here with their target names not yet resolved.
AnimatorState ReadState(const JsonNode& node, const AnimatorController& controller) {
  node.AllowOnly({"name", "clips", "speed", "loop", "events", "tracks", "transitions"});
  AnimatorState state;
  state.name = ReadName(node["name"]);
  const JsonNode clips = node["clips"];
  if (clips.Size() == 0) clips.Fail("a state needs at least one clip");
  for (std::size_t i = 0; i < clips.Size(); ++i) {
    const JsonNode clipNode = clips.At(i);
    clipNode.AllowOnly({"name", "length"});
    AnimationClipInfo clip{ReadName(clipNode["name"]), ReadNonNegative(clipNode["length"])};
    for (const AnimationClipInfo& other : state.clips) {
      if (other.name == clip.name) clipNode["name"].Fail("clip '" + clip.name + "' is listed twice in the state");
    }
    state.clips.push_back(std::move(clip));
  }
  if (auto speed = node.Find("speed")) state.speed = ReadPositive(*speed);
  state.loop = node.Bool("loop", true);
  // This is the length in clip time; the state's speed does not enter into it.
  const float length = state.motionLength();
  if (auto events = node.Find("events")) {
    for (std::size_t i = 0; i < events->Size(); ++i) state.events.push_back(ReadEvent(events->At(i), length));
    // A stable sort keeps events with equal times in file order: A at 0.5, B at 0.2 and C at 0.5
    // become B, A, C.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (auto tracks = node.Find("tracks")) {
    for (std::size_t i = 0; i < tracks->Size(); ++i) {
      PropertyTrack track = ReadTrack(tracks->At(i), length);
      // Two tracks on one target and property would compete for the same value, so the pair must
      // be unique within a state. Different states may repeat it.
      for (const PropertyTrack& other : state.tracks) {
        if (other.target == track.target && other.property == track.property) {
          tracks->At(i).Fail(std::string("a second ") + AnimatedPropertyName(track.property) + " track for target '" +
                             track.target + "'");
        }
      }
      state.tracks.push_back(std::move(track));
    }
  }
  if (auto transitions = node.Find("transitions")) {
    for (std::size_t i = 0; i < transitions->Size(); ++i) {
      state.transitions.push_back(ReadTransition(transitions->At(i), controller, false));
    }
  }
  return state;
}

// Entry i of `list` must be the node that transitions[i] was read from, since the error is raised
// on that node. This holds because the transitions are appended in file order and not sorted. Call
// it only after all states have been added.
void ResolveTargets(const JsonNode& list, std::vector<AnimatorTransition>& transitions,
                    const AnimatorController& controller) {
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    transitions[i].toIndex = controller.FindState(transitions[i].to);
    if (transitions[i].toIndex < 0) list.At(i)["to"].Fail("unknown state '" + transitions[i].to + "'");
  }
}

// Sets the state's name hashes; fails when one is 0 or meets a hash of an earlier state.
void HashStateName(const JsonNode& nameNode, AnimatorState& state, const AnimatorController& controller) {
  // Both the short name and the name under the base layer get a hash, since FindStateByHash
  // accepts either.
  state.nameHash = NameHash(state.name);
  state.fullPathHash = NameHash(kBaseLayerPath, state.name);
  if (state.nameHash == 0 || state.fullPathHash == 0) {
    nameNode.Fail("the name hash of state '" + state.name + "' is 0, which names the current state");
  }
  // The state must not be in the controller yet, or it would clash with itself. All four pairings
  // with an earlier state are compared, because a short-name hash equal to another state's
  // full-path hash would make a lookup ambiguous. The state's own two hashes may coincide, as both
  // lead to the same state.
  for (const AnimatorState& other : controller.states) {
    for (std::int32_t hash : {other.nameHash, other.fullPathHash}) {
      if (hash == state.nameHash || hash == state.fullPathHash) {
        nameNode.Fail("state '" + state.name + "' has the same name hash as state '" + other.name + "'");
      }
    }
  }
}

}  // namespace

// ReadTrack matches file text against these names, so changing one changes which files are
// accepted.
const char* AnimatedPropertyName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::Scale: return "scale";
    case AnimatedProperty::RotationZ: return "rotationZ";
    case AnimatedProperty::Active: return "active";
    case AnimatedProperty::Sprite: return "sprite";
    case AnimatedProperty::Color: return "color";
    case AnimatedProperty::ColliderEnabled: return "colliderEnabled";
    case AnimatedProperty::ColliderSize: return "colliderSize";
  }
  return "?";
}

// Returns a reference either to a stored key's value or to `scratch`, so the result lasts only
// until the keys or `scratch` change. There must be at least one key, which ReadTrack ensures.
// Outside the keyed range the nearest end value holds.
const AnimatedValue& PropertyTrack::Evaluate(float time, AnimatedValue& scratch) const {
  // First key whose time is after `time`.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const PropertyKey& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const PropertyKey& from = *(after - 1);
  if (interpolation == TrackInterpolation::Step) return from.value;
  // The search gives from.time <= time < after->time, so the gap is above 0 and t lies in [0, 1).
  // With keys at 1.0 and 3.0, time 1.5 gives t = 0.25, and a number going from 10 to 30 reads 15.
  const float t = (time - from.time) / (after->time - from.time);
  // Blends every numeric field without looking at the property; the caller reads the one that
  // matters. `sprite` is left as it was in `scratch`.
  scratch.vector = Vector3::LerpUnclamped(from.value.vector, after->value.vector, t);
  scratch.color = Color::LerpUnclamped(from.value.color, after->value.color, t);
  scratch.number = from.value.number + (after->value.number - from.value.number) * t;
  scratch.flag = from.value.flag;
  return scratch;
}

// The longest clip counts, not the sum: lengths 0.4 and 1.2 give 1.2. A state without clips gives
// 0.
float AnimatorState::motionLength() const {
  float length = 0.0f;
  for (const AnimationClipInfo& clip : clips) length = std::max(length, clip.length);
  return length;
}

// The match is exact, including letter case. The index serves as `toIndex` and `defaultState`, so
// reordering `states` after reading would break both.
int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindStateByHash(std::int32_t hash) const {
  // HashStateName refuses states that hash to 0, so 0 can never name a particular state here.
  if (hash == 0) return -1;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  }
  return -1;
}

// Conditions keep this index, so the order of `parameters` must not change once they have been
// read.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

// The order of the steps below matters: parameters, states, any-state transitions, then the
// states' own targets and the default state. Each step looks up names that an earlier one stored.
AnimatorController ReadAnimatorController(const JsonNode& node) {
  node.AllowOnly({"kind", "name", "parameters", "defaultState", "states", "anyStateTransitions"});
  CheckAssetKind(node, "animatorController");
  AnimatorController controller;
  controller.name = ReadName(node["name"]);
  if (auto parameters = node.Find("parameters")) {
    for (std::size_t i = 0; i < parameters->Size(); ++i) {
      AnimatorParameter parameter = ReadParameter(parameters->At(i));
      // Checked before the push, or the parameter would find itself.
      if (controller.FindParameter(parameter.name) >= 0) {
        parameters->At(i)["name"].Fail("parameter '" + parameter.name + "' is listed twice");
      }
      controller.parameters.push_back(std::move(parameter));
    }
  }
  const JsonNode states = node["states"];
  if (states.Size() == 0) states.Fail("a controller needs at least one state");
  for (std::size_t i = 0; i < states.Size(); ++i) {
    AnimatorState state = ReadState(states.At(i), controller);
    // Tested before the hashes because equal names also have equal hashes, and the error would
    // then speak of a hash clash instead of a repeated name.
    if (controller.FindState(state.name) >= 0) {
      states.At(i)["name"].Fail("state '" + state.name + "' is listed twice");
    }
    HashStateName(states.At(i)["name"], state, controller);
    controller.states.push_back(std::move(state));
  }
  if (auto any = node.Find("anyStateTransitions")) {
    for (std::size_t i = 0; i < any->Size(); ++i) {
      controller.anyStateTransitions.push_back(ReadTransition(any->At(i), controller, true));
    }
    ResolveTargets(*any, controller.anyStateTransitions, controller);
  }
  // A second pass over the states, since a transition in the first may lead to the last.
  // states.At(i) matches controller.states[i] because each node added exactly one state, in order.
  for (std::size_t i = 0; i < controller.states.size(); ++i) {
    if (auto transitions = states.At(i).Find("transitions")) {
      ResolveTargets(*transitions, controller.states[i].transitions, controller);
    }
  }
  // When the member is absent, defaultState keeps the value its struct starts with. When present,
  // it must name a listed state: with states "Idle" and "Walk", "Walk" gives 1.
  if (auto defaultState = node.Find("defaultState")) {
    const std::string name = defaultState->String();
    controller.defaultState = controller.FindState(name);
    if (controller.defaultState < 0) defaultState->Fail("unknown state '" + name + "'");
  }
  return controller;
}

}  // namespace engine
