/*
 * Checks how controller JSON becomes an AnimatorController and how a PropertyTrack is evaluated.
 * Read parses a text in memory and passes it to ReadAnimatorController; one large example covers
 * the names resolved to indexes, the sorting and the defaults. The bad-data tests build a small
 * controller around one broken piece and expect a ContentError with an exact JSON path and a
 * telling part of its message. The track test needs no JSON: it fills the keys by hand and
 * compares linear and step results at chosen times.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/animator_controller.h"
#include "engine/content/content_error.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::content::ContentError;
using engine::content::JsonNode;

// Only a label for the JsonNode: the tests parse their text from memory and open no file of this
// name.
const std::string kFile = "hand.controller.json";

// The parsed document is destroyed on return, so the controller has to own everything the tests
// read from it. A syntax error in a test's text throws the JSON library's own exception from
// parse, not a ContentError.
AnimatorController Read(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  return engine::ReadAnimatorController(JsonNode(json, kFile));
}

// JumpLoop is listed before Idle yet names it in a transition, so state names can only be resolved
// once the whole list is known. The default state is deliberately the second one: index 1 cannot
// be mistaken for the fallback 0.
TEST(AnimatorController, ReadsAndResolvesAWholeController) {
  const AnimatorController controller = Read(R"({
    "kind": "animatorController", "name": "character",
    "parameters": [{"name": "Moving", "type": "bool", "default": true}, {"name": "Jump", "type": "trigger"},
                   {"name": "Lives", "type": "int", "default": 3}, {"name": "Speed", "type": "float"}],
    "defaultState": "Idle",
    "states": [
      {"name": "JumpLoop", "clips": [{"name": "jump", "length": 0.5}, {"name": "jumpDust", "length": 0.75}],
       "loop": false, "speed": 2,
       "events": [{"time": 0.5, "function": "Land", "string": "soft"}, {"time": 0.1, "function": "Lift"}],
       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.25}]},
      {"name": "Idle", "clips": [{"name": "idle", "length": 2}],
       "tracks": [{"target": "Body/Eyes", "property": "sprite", "keys": [{"time": 0, "value": "open"},
                                                                         {"time": 1.8, "value": "shut"}]},
                  {"target": "", "property": "scale", "interpolation": "step", "keys": [{"time": 0, "value": [1, 2]}]}],
       "transitions": [{"to": "JumpLoop", "conditions": [{"parameter": "Jump", "mode": "set"},
                                                         {"parameter": "Lives", "mode": "greater", "value": 0}]}]}],
    "anyStateTransitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": -1.5}],
                             "canTransitionToSelf": true, "offset": 0.5}]
  })");
  EXPECT_EQ(controller.kind(), engine::AssetKind::AnimatorController);
  ASSERT_EQ(controller.parameters.size(), 4u);
  EXPECT_TRUE(controller.parameters[0].defaultBool);
  EXPECT_EQ(controller.parameters[1].type, engine::AnimatorParameterType::Trigger);
  EXPECT_EQ(controller.parameters[2].defaultInt, 3);
  EXPECT_EQ(controller.defaultState, 1);

  const engine::AnimatorState& jump = controller.states[0];
  // The two clips last 0.5 and 0.75 seconds; the state takes the larger length, neither the first
  // nor the sum.
  EXPECT_FLOAT_EQ(jump.motionLength(), 0.75f) << "the longest clip";
  EXPECT_FALSE(jump.loop);
  ASSERT_EQ(jump.events.size(), 2u);
  // The text lists Land at 0.5 before Lift at 0.1, so the order here comes from the reader and not
  // from the file.
  EXPECT_EQ(jump.events[0].functionName, "Lift") << "sorted by time";
  EXPECT_EQ(jump.events[0].argument, engine::AnimationEventArgument::None);
  EXPECT_EQ(jump.events[1].argument, engine::AnimationEventArgument::String);
  EXPECT_EQ(jump.events[1].stringParameter, "soft");
  ASSERT_EQ(jump.transitions.size(), 1u);
  EXPECT_EQ(jump.transitions[0].toIndex, 1);
  // Giving an exitTime in the text is what sets this flag; the transition of Idle further down has
  // only conditions, and there it stays false.
  EXPECT_TRUE(jump.transitions[0].hasExitTime);
  EXPECT_FLOAT_EQ(jump.transitions[0].duration, 0.25f);

  const engine::AnimatorState& idle = controller.states[1];
  EXPECT_TRUE(idle.loop) << "default";
  ASSERT_EQ(idle.tracks.size(), 2u);
  EXPECT_EQ(idle.tracks[0].target, "Body/Eyes");
  // The track names no interpolation, so Step comes from the property being a sprite.
  EXPECT_EQ(idle.tracks[0].interpolation, engine::TrackInterpolation::Step) << "sprites always step";
  EXPECT_EQ(idle.tracks[1].keys[0].value.vector, engine::Vector3(1, 2, 1)) << "a 2D scale keeps z at 1";
  ASSERT_EQ(idle.transitions[0].conditions.size(), 2u);
  // An index into controller.parameters, counted from zero: Jump is the second one declared.
  EXPECT_EQ(idle.transitions[0].conditions[0].parameterIndex, 1);
  EXPECT_EQ(idle.transitions[0].conditions[0].mode, AnimatorConditionMode::Set);
  EXPECT_EQ(idle.transitions[0].conditions[1].mode, AnimatorConditionMode::Greater);
  EXPECT_FALSE(idle.transitions[0].hasExitTime);

  ASSERT_EQ(controller.anyStateTransitions.size(), 1u);
  // The "value" of a comparison ends up in threshold, and may be negative for a float parameter.
  EXPECT_FLOAT_EQ(controller.anyStateTransitions[0].conditions[0].threshold, -1.5f);
  EXPECT_TRUE(controller.anyStateTransitions[0].canTransitionToSelf);
  EXPECT_FLOAT_EQ(controller.anyStateTransitions[0].offset, 0.5f);
  EXPECT_EQ(controller.FindState("JumpLoop"), 0);
  // A name that is not found gives -1 and no exception, so callers must check before using the
  // result as an index.
  EXPECT_EQ(controller.FindState("Missing"), -1);
}

TEST(AnimatorController, DefaultStateIsTheFirstWhenLeftOut) {
  const AnimatorController controller =
      Read(R"({"name": "c", "states": [{"name": "A", "clips": [{"name": "a", "length": 1}]},
                                        {"name": "B", "clips": [{"name": "b", "length": 1}]}]})");
  EXPECT_EQ(controller.defaultState, 0);
  EXPECT_TRUE(controller.parameters.empty());
}

// Three keys at uneven distances: 10 at time 1, 20 at time 2 and 0 at time 4. Before the first key
// and after the last one the nearest key's value holds, so there is no extrapolation and no
// wrapping.
TEST(PropertyTrack, StepsOrBlendsBetweenKeysAndHoldsTheEnds) {
  engine::PropertyTrack track;
  track.property = AnimatedProperty::RotationZ;
  // Filled directly, without the reader that refuses times which do not increase, so keeping them
  // in ascending order is up to this test.
  track.keys.resize(3);
  track.keys[0].time = 1.0f, track.keys[0].value.number = 10.0f;
  track.keys[1].time = 2.0f, track.keys[1].value.number = 20.0f;
  track.keys[2].time = 4.0f, track.keys[2].value.number = 0.0f;
  struct Case {
    float time;
    float linear, step;
  };
  // Linear at 1.5 is halfway from 10 to 20, giving 15; at 3.0 it is halfway from 20 to 0, giving
  // 10. Step keeps the value of the last key reached, so 10 at 1.5 and 20 at 3.0. Exactly on a key
  // both modes give that key's value.
  const Case cases[] = {{0.0f, 10, 10}, {1.0f, 10, 10}, {1.5f, 15, 10}, {2.0f, 20, 20},
                        {3.0f, 10, 20}, {4.0f, 0, 0},   {9.0f, 0, 0}};
  // Reused for each call without being cleared, so a result that depended on what an earlier call
  // left in it would show up as a wrong number.
  engine::AnimatedValue scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    track.interpolation = engine::TrackInterpolation::Linear;
    EXPECT_FLOAT_EQ(track.Evaluate(c.time, scratch).number, c.linear);
    track.interpolation = engine::TrackInterpolation::Step;
    EXPECT_FLOAT_EQ(track.Evaluate(c.time, scratch).number, c.step);
  }
}

// ---- bad data: each case replaces the states (and any-state transitions) of a controller whose parameters are
// Move (bool), Jump (trigger), Count (int) and Speed (float).

struct BadControllerCase {
  const char* name;
  const char* states;  // the "states" array
  // Must not be null, because the test looks at its first character to decide whether a separating
  // comma is needed.
  const char* extra;   // more members, "" for none
  // Where the error must be reported, with $ for the whole document and array positions counted
  // from zero.
  const char* path;
  // Searched for inside the message, so the wording around it may change without breaking the
  // case.
  const char* says;
};

class BadController : public testing::TestWithParam<BadControllerCase> {};

TEST_P(BadController, FailsAtThePath) {
  const BadControllerCase& c = GetParam();
  // Joins the fixed parameters, the case's states and its extra members into one object. For
  // UnknownDefaultState the text ends in "states": [...], "defaultState": "Idle"}.
  const std::string text = std::string(R"({"name": "c", "parameters": [{"name": "Move", "type": "bool"},
      {"name": "Jump", "type": "trigger"}, {"name": "Count", "type": "int"}, {"name": "Speed", "type": "float"}],
      "states": )") + c.states + (*c.extra ? std::string(", ") + c.extra : std::string()) + "}";
  try {
    Read(text);
    // Reached only when Read did not throw. FAIL records the failure and returns, so it does not
    // pass through the catch below.
    FAIL() << "loaded without error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
}

// Macros rather than constants, because the compiler joins neighbouring string literals only while
// they are literals, and the table stores plain C strings. The clip is one second long, which
// EventAfterClipEnd relies on with its event at 1.5.
#define CLIP R"("clips": [{"name": "c", "length": 1}])"
// Expands to {"name": "A", "clips": [{"name": "c", "length": 1}]}, a complete state that loads
// without error.
#define STATE_A R"({"name": "A", )" CLIP "}"

// A missing member is reported at the object that should hold it, such as conditions[0] for a
// comparison without "value", while a wrong or unknown member is reported at its own path.
// Duplicates are blamed on the second entry. Some cases sit exactly on a limit: an offset of 1 is
// refused because the range excludes its upper end, and two keys both at 0.5 are refused because
// times must strictly increase.
const BadControllerCase kBadControllers[] = {
    {"NoStates", "[]", "", "$.states", "at least one state"},
    {"StateWithoutClips", R"([{"name": "A", "clips": []}])", "", "$.states[0].clips", "at least one clip"},
    {"DuplicateState", "[" STATE_A ", " STATE_A "]", "", "$.states[1].name", "listed twice"},
    // Two names whose CRC-32 meet, and a name whose CRC-32 is 0 (the hash Play keeps for the current state).
    {"StateNameHashesMeet", R"([{"name": "plumless", )" CLIP R"(}, {"name": "buckeroo", )" CLIP "}]", "",
     "$.states[1].name", "same name hash as state 'plumless'"},
    {"StateNameHashIsZero", R"([{"name": "Zero1302se8", )" CLIP "}]", "", "$.states[0].name", "is 0"},
    {"DuplicateClip", R"([{"name": "A", "clips": [{"name": "c", "length": 1}, {"name": "c", "length": 2}]}])", "",
     "$.states[0].clips[1].name", "listed twice"},
    {"NegativeClipLength", R"([{"name": "A", "clips": [{"name": "c", "length": -0.5}]}])", "",
     "$.states[0].clips[0].length", ">= 0"},
    {"ZeroSpeed", R"([{"name": "A", "speed": 0, )" CLIP "}]", "", "$.states[0].speed", "> 0"},
    {"UnknownStateMember", R"([{"name": "A", "looping": true, )" CLIP "}]", "", "$.states[0].looping", "unknown member"},
    {"TransitionToUnknownState",
     "[" STATE_A R"(, {"name": "B", )" CLIP R"(, "transitions": [{"to": "Jmup", "exitTime": 1}]}])", "",
     "$.states[1].transitions[0].to", "unknown state 'Jmup'"},
    {"AnyStateToUnknownState", "[" STATE_A "]", R"("anyStateTransitions": [{"to": "B", "exitTime": 1}])",
     "$.anyStateTransitions[0].to", "unknown state 'B'"},
    {"UnknownDefaultState", "[" STATE_A "]", R"("defaultState": "Idle")", "$.defaultState", "unknown state"},
    {"TransitionWithNothingToWaitFor", R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A"}]}])", "",
     "$.states[0].transitions[0]", "condition or an exit time"},
    {"SelfFlagOutsideAnyState",
     R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "exitTime": 1, "canTransitionToSelf": true}]}])", "",
     "$.states[0].transitions[0].canTransitionToSelf", "unknown member"},
    {"OffsetOfOne", R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "exitTime": 1, "offset": 1}]}])", "",
     "$.states[0].transitions[0].offset", "[0, 1)"},
    {"NegativeDuration", R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "exitTime": 1, "duration": -1}]}])",
     "", "$.states[0].transitions[0].duration", ">= 0"},
    {"ConditionOnUnknownParameter",
     R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Fly", "mode": "true"}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].parameter", "unknown parameter 'Fly'"},
    {"GreaterOnBool",
     R"([{"name": "A", )" CLIP
     R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Move", "mode": "greater", "value": 1}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].mode", "does not apply to the bool parameter"},
    {"TrueOnTrigger",
     R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Jump", "mode": "true"}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].mode", "trigger"},
    {"ComparisonWithoutValue",
     R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Count", "mode": "less"}]}]}])",
     "", "$.states[0].transitions[0].conditions[0]", "missing member 'value'"},
    {"FractionForInt",
     R"([{"name": "A", )" CLIP
     R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Count", "mode": "equals", "value": 1.5}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].value", "whole"},
    {"ValueOnBool",
     R"([{"name": "A", )" CLIP
     R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Move", "mode": "true", "value": 1}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].value", "takes no value"},
    {"UnknownMode",
     R"([{"name": "A", )" CLIP R"(, "transitions": [{"to": "A", "conditions": [{"parameter": "Move", "mode": "on"}]}]}])",
     "", "$.states[0].transitions[0].conditions[0].mode", "expected"},
    {"EventAfterClipEnd", R"([{"name": "A", )" CLIP R"(, "events": [{"time": 1.5, "function": "F"}]}])", "",
     "$.states[0].events[0].time", "after the end"},
    {"EventWithTwoArguments", R"([{"name": "A", )" CLIP R"(, "events": [{"time": 0, "function": "F", "int": 1, "float": 2}]}])",
     "", "$.states[0].events[0]", "at most one argument"},
    {"EventWithoutFunction", R"([{"name": "A", )" CLIP R"(, "events": [{"time": 0, "function": ""}]}])", "",
     "$.states[0].events[0].function", "empty"},
    {"UnknownTrackProperty",
     R"([{"name": "A", )" CLIP R"(, "tracks": [{"target": "", "property": "alpha", "keys": [{"time": 0, "value": 1}]}]}])",
     "", "$.states[0].tracks[0].property", "expected position"},
    {"LinearBoolTrack",
     R"([{"name": "A", )" CLIP
     R"(, "tracks": [{"target": "", "property": "active", "interpolation": "linear", "keys": [{"time": 0, "value": true}]}]}])",
     "", "$.states[0].tracks[0].interpolation", "can only step"},
    {"TrackKeysOutOfOrder",
     R"([{"name": "A", )" CLIP
     R"(, "tracks": [{"target": "", "property": "rotationZ", "keys": [{"time": 0.5, "value": 1}, {"time": 0.5, "value": 2}]}]}])",
     "", "$.states[0].tracks[0].keys[1].time", "increase"},
    {"TrackValueOfWrongKind",
     R"([{"name": "A", )" CLIP R"(, "tracks": [{"target": "", "property": "position", "keys": [{"time": 0, "value": 1}]}]}])",
     "", "$.states[0].tracks[0].keys[0].value", "[x, y]"},
    {"TrackWithoutKeys", R"([{"name": "A", )" CLIP R"(, "tracks": [{"target": "", "property": "scale", "keys": []}]}])", "",
     "$.states[0].tracks[0].keys", "at least one key"},
    {"TrackAbsoluteTarget",
     R"([{"name": "A", )" CLIP R"(, "tracks": [{"target": "/Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]}])",
     "", "$.states[0].tracks[0].target", "child path"},
    {"SecondTrackForSameProperty",
     R"([{"name": "A", )" CLIP R"(, "tracks": [{"target": "Arm", "property": "color", "keys": [{"time": 0, "value": "#FFFFFF"}]},
                                                {"target": "Arm", "property": "color", "keys": [{"time": 0, "value": "#000000"}]}]}])",
     "", "$.states[0].tracks[1]", "second color track"},
};

#undef STATE_A
#undef CLIP

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadController, testing::ValuesIn(kBadControllers),
                         [](const testing::TestParamInfo<BadControllerCase>& param) { return param.param.name; });

// The state is valid in each case, which leaves the parameters as the only cause of an error.
// Defaults are not converted between types: 1 is no bool and 0.5 is no int, and a trigger may not
// have a default at all, even a well-formed one.
TEST(AnimatorController, RefusesBadParameters) {
  struct Case {
    const char* parameters;
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {R"([{"name": "A", "type": "bool"}, {"name": "A", "type": "int"}])", "$.parameters[1].name", "listed twice"},
      {R"([{"name": "A", "type": "double"}])", "$.parameters[0].type", "expected \"bool\""},
      {R"([{"name": "A", "type": "trigger", "default": true}])", "$.parameters[0].default", "no default"},
      {R"([{"name": "A", "type": "int", "default": 0.5}])", "$.parameters[0].default", "whole"},
      {R"([{"name": "A", "type": "bool", "default": 1}])", "$.parameters[0].default", "true or false"},
      {R"([{"name": "", "type": "bool"}])", "$.parameters[0].name", "empty"},
  };
  for (const Case& c : cases) {
    // Adds the parameter text to failure messages, since the cases share one test and have no
    // names of their own.
    SCOPED_TRACE(c.parameters);
    try {
      Read(std::string(R"({"name": "c", "states": [{"name": "S", "clips": [{"name": "c", "length": 1}]}],
                           "parameters": )") + c.parameters + "}");
      // ADD_FAILURE carries on with the remaining cases, where FAIL would leave the test at the
      // first one.
      ADD_FAILURE() << "loaded without error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
