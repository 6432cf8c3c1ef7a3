#pragma once
// An animator controller: the state machine an Animator runs (see animator_state_machine.h for the run-time
// rules). Shared immutable data (AnimatorControllerRef); one controller serves many animators.
//
// One layer only (the base layer, layer 0). Every name and reference is checked at load and resolved to an index.
//
// JSON (full example in docs/content-format.md):
//   {"name": "hand",
//    "parameters": [{"name": "Move", "type": "bool", "default": false}, {"name": "Jump", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clips": [{"name": "idle", "length": 1}], "speed": 1, "loop": true,
//                "events": [{"time": 0.5, "function": "Step", "int": 2}],
//                "tracks": [{"target": "Arm", "property": "rotationZ", "interpolation": "linear",
//                            "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}],
//                "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "set"}]}]}],
//    "anyStateTransitions": [...]}
//
// - parameters: name unique; type "bool" | "int" | "float" | "trigger"; "default" of the matching kind (bool
//   false, int 0, float 0 when left out; a trigger has none and starts unset).
// - defaultState: the state an animator starts in (and Rebind returns to); the first state when left out.
// - states: at least one, names unique, and so are their name hashes: a state's hash is
//   NameHash(name) (Animator::StringToHash), also reachable as NameHash("Base Layer." + name); a controller where
//   two of these hashes meet, or one is 0 (kept for "the current state"), fails at the second state's name.
//   clips: one or more, names unique within the state, length in seconds
//   >= 0. The state's motion lasts as long as its longest clip (all its clips play together). speed > 0, default
//   1. loop default true.
// - events: time in seconds of the state's motion, in [0, motion length]; "function" names an entry point of a
//   component on the animator's object; at most one argument: "int", "float" or "string".
// - tracks: "target" is a child path below the animator's object ("" = the object itself, "Arm/Hand" = a
//   grandchild); "property" one of position ([x, y] or [x, y, z]), scale ([x, y] or [x, y, z]; z 1 when left
//   out), rotationZ (degrees), active (bool), sprite (a sprite name of the package), color, colliderEnabled
//   (bool), colliderSize ([w, h], >= 0); "interpolation" "step" | "linear" (default linear for numbers, vectors
//   and colours; bool and sprite tracks are always step and refuse "linear"); keys: at least one, times in
//   [0, motion length] strictly increasing. One track per (target, property) in a state.
// - transitions (of a state, and "anyStateTransitions"): "to" a state name; "conditions" all of which must hold:
//   {"parameter": P, "mode": M[, "value": V]} with M "true" / "false" for bools, "greater" / "less" / "equals" /
//   "notEquals" with a number V for ints (V whole) and floats (exact comparison), "set" for triggers;
//   "exitTime" (optional, normalised, >= 0): its presence makes the transition wait for that point of the state;
//   "duration" seconds >= 0, default 0 (kept as data; the switch itself is instant, no blending is modelled);
//   "offset": normalised time the target state starts at, in [0, 1), default 0; "canTransitionToSelf" (any-state
//   transitions only, default false). A transition needs at least one condition or an exit time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/content/json_node.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEquals, Set };

struct AnimatorCondition {
  std::string parameter;
  int parameterIndex = 0;  // into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0.0f;  // for int parameters a whole number
};

struct AnimatorTransition {
  std::string to;
  int toIndex = 0;  // into AnimatorController::states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised
  float duration = 0.0f;  // seconds; data only (no blending)
  float offset = 0.0f;    // normalised start time in the target state
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationClipInfo {
  std::string name;
  float length = 0.0f;  // seconds
};

enum class AnimationEventArgument { None, Int, Float, String };

struct AnimationEvent {
  float time = 0.0f;  // seconds into the state's motion
  std::string functionName;
  AnimationEventArgument argument = AnimationEventArgument::None;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

enum class AnimatedProperty { Position, Scale, RotationZ, Active, Sprite, Color, ColliderEnabled, ColliderSize };
const char* AnimatedPropertyName(AnimatedProperty property);  // as the JSON spells it

enum class TrackInterpolation { Step, Linear };

// One sampled property value; `property` of the track says which field is meaningful:
// Position, Scale -> vector; RotationZ -> number (degrees); Active, ColliderEnabled -> flag; Sprite -> sprite
// (a name of the package's sprite table); Color -> color; ColliderSize -> vector (x, y).
struct AnimatedValue {
  Vector3 vector;
  Color color;
  float number = 0.0f;
  bool flag = false;
  std::string sprite;
};

struct PropertyKey {
  float time = 0.0f;  // seconds into the state's motion
  AnimatedValue value;
};

struct PropertyTrack {
  std::string target;  // child path below the animator's object; "" = the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  TrackInterpolation interpolation = TrackInterpolation::Linear;
  std::vector<PropertyKey> keys;  // at least one, strictly increasing times

  // The value at `time` seconds: the first key before it, the last after it; between keys the earlier key's
  // value (step) or the straight blend of the two (linear). Refers into the keys or into `scratch`.
  const AnimatedValue& Evaluate(float time, AnimatedValue& scratch) const;
};

struct AnimatorState {
  std::string name;
  // Name hashes (engine/assets/name_hash.h), set at load: of the name, and of "Base Layer.<name>" (the full path
  // the usual engine also accepts). Play by hash matches either.
  std::int32_t nameHash = 0;
  std::int32_t fullPathHash = 0;
  std::vector<AnimationClipInfo> clips;  // at least one
  float speed = 1.0f;                    // > 0
  bool loop = true;
  std::vector<AnimationEvent> events;    // sorted by time (stable)
  std::vector<PropertyTrack> tracks;
  std::vector<AnimatorTransition> transitions;

  // Seconds of one cycle at speed 1: the longest clip.
  float motionLength() const;
};

// The base layer's path in a state's full name ("Base Layer.Idle"), as names and hashes may give it.
inline constexpr std::string_view kBaseLayerPath = "Base Layer.";

class AnimatorController : public Asset {
 public:
  AssetKind kind() const override { return AssetKind::AnimatorController; }

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultState = 0;

  // Index of the state / parameter of that name, or -1.
  int FindState(std::string_view stateName) const;
  // Index of the state whose nameHash or fullPathHash is `hash`, or -1 (0 names no state: see Animator::Play).
  int FindStateByHash(std::int32_t hash) const;
  int FindParameter(std::string_view parameterName) const;
};

using AnimatorControllerRef = AssetRef<const AnimatorController>;

// Reads one animator controller object; throws content::ContentError at the bad member (an unknown state in a
// transition fails at "$.states[1].transitions[0].to").
AnimatorController ReadAnimatorController(const content::JsonNode& node);

}  // namespace engine
