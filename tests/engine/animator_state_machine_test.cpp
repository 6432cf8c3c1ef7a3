/*
 * Drives an animator state machine built from JSON text and checks what it reports to its sink:
 * events, state changes and track values. Most tests share one character controller and a fixture
 * that advances the machine by a number of seconds and hands back the lines reported in that step,
 * so the order of reports is checked along with their content. Entering a state leaves its
 * time-zero event pending until the next Advance, which is why many tests take a short first step
 * before the one they check. Two parameterised suites run tables of event crossings and of single
 * conditions on machines of their own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/animator_state_machine.h"
#include "engine/assets/name_hash.h"
#include "engine/rendering/animator.h"
#include "engine/log.h"

namespace {

using engine::AnimatorStateMachine;

// Builds a new controller on each call. Malformed JSON throws from parse, so a slip in a test's
// text fails that test at once rather than giving a half-read controller.
engine::AnimatorControllerRef Controller(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  const std::string file = "test.controller.json";
  return std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, file)));
}

// Idle (1 s, looping) has events at 0, 0.5 and 1 and two tracks; Jump (0.5 s, once) leads to JumpLoop at its end;
// JumpLoop (1 s, looping) goes back to Idle at half a cycle once Move is false; Hurt (1 s, once) is reached from
// any state by Attack and goes back to Idle when finished and Move is false; Blink is over at once.
const char* const kCharacter = R"({
  "name": "character",
  "parameters": [{"name": "Move", "type": "bool"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Attack", "type": "trigger"}, {"name": "Count", "type": "int", "default": 2},
                 {"name": "Speed", "type": "float", "default": 0.5}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clips": [{"name": "idle", "length": 1}],
     "events": [{"time": 1, "function": "End"}, {"time": 0.5, "function": "Mid", "int": 7},
                {"time": 0, "function": "Begin"}],
     "tracks": [{"target": "Arm", "property": "rotationZ", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
                {"target": "", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}],
     "transitions": [{"to": "Walk", "conditions": [{"parameter": "Move", "mode": "true"}]},
                     {"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "set"}]}]},
    {"name": "Walk", "clips": [{"name": "walk", "length": 2}, {"name": "walkDust", "length": 1}],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Move", "mode": "false"}]}]},
    {"name": "Jump", "loop": false, "clips": [{"name": "jump", "length": 0.5}],
     "events": [{"time": 0.25, "function": "Lift"}],
     "transitions": [{"to": "JumpLoop", "exitTime": 1}]},
    {"name": "JumpLoop", "clips": [{"name": "jumpLoop", "length": 1}],
     "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Move", "mode": "false"}]}]},
    {"name": "Hurt", "loop": false, "speed": 2, "clips": [{"name": "hurt", "length": 1}],
     "tracks": [{"target": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 2]}]}],
     "transitions": [{"to": "Idle", "exitTime": 1, "conditions": [{"parameter": "Move", "mode": "false"}]}]},
    {"name": "Blink", "clips": [{"name": "blink", "length": 0}], "events": [{"time": 0, "function": "Blinked"}],
     "transitions": [{"to": "Walk", "exitTime": 1}]}],
  "anyStateTransitions": [{"to": "Hurt", "conditions": [{"parameter": "Attack", "mode": "set"}]}]
})";

// Writes what the machine reports as short lines.
class RecordingSink : public engine::AnimatorSink {
 public:
  // Events and state changes go into the same list, so a test can see that an event came before
  // the change that followed it.
  void OnAnimationEvent(const engine::AnimationEvent& event) override {
    lines.push_back("event " + event.functionName);
  }
  void OnStateChanged(const engine::AnimatorState& from, const engine::AnimatorState& to,
                      const engine::AnimatorTransition&) override {
    lines.push_back("state " + from.name + " -> " + to.name);
  }
  // Values are kept apart from the lines: they come with every Advance and would otherwise have to
  // be listed in each expected result.
  void OnTrackValue(const engine::PropertyTrack& track, const engine::AnimatedValue& value) override {
    tracks.push_back({track.target, track.property, value});
  }
  // Moves the lines out and leaves the list empty, so each call gives only what came since the
  // last one. The tracks stay until Step clears them.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  // A copy of one report, so it can still be read after the machine has gone on to another state.
  struct Track {
    std::string target;
    engine::AnimatedProperty property;
    engine::AnimatedValue value;
  };
  std::vector<std::string> lines;
  std::vector<Track> tracks;
};

// The test framework makes a new fixture for each test, so parameters, triggers and logged
// warnings do not carry over from one to the next.
class AnimatorTest : public testing::Test {
 protected:
  // Advances and gives what was reported (track values are kept in sink.tracks for the last step only).
  std::vector<std::string> Step(float seconds) {
    // Cleared before the advance, not after, so the test can still read this step's values when
    // Step has returned.
    sink.tracks.clear();
    machine.Advance(seconds, sink);
    return sink.Take();
  }
  using Lines = std::vector<std::string>;

  // Declared before the machine so that it is built first and destroyed last, and catches what the
  // machine logs in its constructor too.
  engine::LogCapture log;
  AnimatorStateMachine machine{Controller(kCharacter)};
  RecordingSink sink;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(machine.currentStateName(), "Idle");
  EXPECT_TRUE(machine.IsName("Idle"));
  EXPECT_TRUE(machine.IsName("Base Layer.Idle"));
  EXPECT_FALSE(machine.IsName("Walk"));
  // Entering the default state is not a switch, so there is no state to have come from.
  EXPECT_EQ(machine.previousState(), nullptr);
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f);
  EXPECT_EQ(machine.GetInteger("Count"), 2);
  EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.5f);
  EXPECT_FALSE(machine.GetBool("Move"));

  // Play switches without an Advance, so the clips and the length can be read straight away.
  ASSERT_TRUE(machine.Play("Walk"));
  ASSERT_EQ(machine.currentClips().size(), 2u) << "games wait per clip of the current state";
  EXPECT_EQ(machine.currentClips()[1].name, "walkDust");
  EXPECT_FLOAT_EQ(machine.length(), 2.0f) << "the longest clip";
  ASSERT_TRUE(machine.Play("Hurt"));
  // Hurt's clip lasts 1 s and the state runs at speed 2: 1 / 2 = 0.5 s.
  EXPECT_FLOAT_EQ(machine.length(), 0.5f) << "clip length / state speed";
  EXPECT_FALSE(machine.CurrentStateInfo().loop);
}

TEST_F(AnimatorTest, BoolConditionsSwitchBothWays) {
  // Uses up Idle's Begin event, so the next step reports the state change alone.
  Step(0.1f);
  machine.SetBool("Move", true);
  EXPECT_EQ(Step(0.1f), (Lines{"state Idle -> Walk"}));
  EXPECT_EQ(machine.previousState()->name, "Idle");
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f) << "the rest of the frame is not carried over";
  EXPECT_EQ(Step(0.1f), Lines{}) << "stays while Move holds";
  machine.SetBool("Move", false);
  EXPECT_EQ(Step(0.0f), (Lines{"state Walk -> Idle"})) << "conditions alone need no time to pass";
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Step(0.1f);
  ASSERT_TRUE(machine.SetTrigger("Jump"));
  // A trigger is read through GetBool: true while it waits, false once a transition has used it.
  EXPECT_TRUE(machine.GetBool("Jump"));
  EXPECT_EQ(Step(0.1f), (Lines{"state Idle -> Jump"}));
  EXPECT_FALSE(machine.GetBool("Jump"));
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilAStateUsesIt) {
  machine.SetBool("Move", true);
  Step(0.1f);
  ASSERT_TRUE(machine.IsName("Walk"));
  machine.SetTrigger("Jump");
  Step(0.1f);
  EXPECT_TRUE(machine.IsName("Walk")) << "Walk has no Jump transition";
  EXPECT_TRUE(machine.GetBool("Jump")) << "still set";
  machine.SetBool("Move", false);
  // Takes Walk back to Idle and stops there: one Advance takes one transition, even though Jump is
  // set and Idle could leave at once.
  Step(0.1f);
  // Idle was entered anew, so its Begin comes first, and only then does the waiting trigger take
  // it to Jump.
  EXPECT_EQ(Step(0.1f), (Lines{"event Begin", "state Idle -> Jump"}));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
  machine.SetTrigger("Jump");
  // The trigger is cancelled before an Advance has seen it, so Idle's transition to Jump finds
  // nothing set.
  ASSERT_TRUE(machine.ResetTrigger("Jump"));
  Step(0.1f);
  EXPECT_TRUE(machine.IsName("Idle"));
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheEndOfAOneShotState) {
  machine.Play("Jump");
  EXPECT_EQ(Step(0.2f), Lines{});
  // 0.2 s of a 0.5 s clip is 0.4 in normalised time.
  EXPECT_NEAR(machine.normalizedTime(), 0.4f, 1e-6f);
  // Event times are in seconds: Lift at 0.25 lies between 0.2 and 0.3. Read as normalised time it
  // would have been due at 0.125 s, in the step before.
  EXPECT_EQ(Step(0.1f), (Lines{"event Lift"}));
  EXPECT_EQ(Step(0.2f), (Lines{"state Jump -> JumpLoop"})) << "normalised time reached exactly 1";
}

// In a looping state the exit point comes round once a cycle, at 0.5, 1.5 and so on, and the
// transition is taken only by a step that passes such a point while its conditions hold. Coming
// true between two points, they wait for the next.
TEST_F(AnimatorTest, LoopingExitTimeCountsOnlyWhenCrossedWithConditionsHolding) {
  machine.SetBool("Move", true);
  machine.ForceState("JumpLoop");
  Step(0.6f);
  ASSERT_TRUE(machine.IsName("JumpLoop")) << "Move still true at 0.5";
  machine.SetBool("Move", false);
  Step(0.3f);
  EXPECT_TRUE(machine.IsName("JumpLoop")) << "0.9: the exit point of this cycle has passed";
  // 0.9 + 0.7 = 1.6, which passes the second cycle's exit point.
  EXPECT_EQ(Step(0.7f), (Lines{"state JumpLoop -> Idle"})) << "crossed 1.5";
}

// Unlike a looping state, a one-shot past its exit time stays ready to leave, so the conditions
// alone decide when.
TEST_F(AnimatorTest, FinishedOneShotLeavesWhenItsConditionsComeTrueLater) {
  machine.SetBool("Move", true);
  machine.Play("Hurt");
  Step(3.0f);
  ASSERT_TRUE(machine.IsName("Hurt"));
  // 3 s at speed 2 over a clip of 1 s gives 6.
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 6.0f) << "keeps counting past the end (speed 2)";
  machine.SetBool("Move", false);
  EXPECT_EQ(Step(0.0f), (Lines{"state Hurt -> Idle"}));
}

// Both Idle's own Move transition and the any-state Attack hold in the same step, which shows
// their order. The second Attack comes while Hurt is playing: the any-state transition would lead
// back to Hurt, so it is passed over and the trigger stays set.
TEST_F(AnimatorTest, AnyStateTransitionComesFirstButNotBackIntoItself) {
  machine.SetBool("Move", true);
  machine.SetTrigger("Attack");
  EXPECT_EQ(Step(0.1f), (Lines{"event Begin", "state Idle -> Hurt"})) << "before Idle's own Move transition";
  EXPECT_FALSE(machine.GetBool("Attack"));
  machine.SetTrigger("Attack");
  Step(0.1f);
  EXPECT_TRUE(machine.IsName("Hurt"));
  EXPECT_GT(machine.normalizedTime(), 0.0f) << "not restarted";
  EXPECT_TRUE(machine.GetBool("Attack")) << "not consumed by a transition that was not taken";
}

// With a length of 0 there is no clip time to divide by, so the state counts as finished from its
// entry. It still reports its time-zero event before leaving, even in a step of 0 s.
TEST_F(AnimatorTest, ZeroLengthStateIsOverAtOnce) {
  machine.Play("Blink");
  EXPECT_EQ(Step(0.0f), (Lines{"event Blinked", "state Blink -> Walk"}));
}

// One way of entering Idle, then a row of steps with the lines each must report. Idle lasts 1 s,
// so normalised time and seconds are the same number here.
struct EventCase {
  const char* name;
  float start;        // normalised time Idle is entered at
  bool forced;        // entered with ForceState instead of Play
  std::vector<float> steps;
  // Needs an entry for each step, an empty one where nothing is due, because the test indexes it
  // by the step's number.
  std::vector<std::vector<std::string>> expected;  // per step
};

// Has no members: each case builds its own machine, since the way Idle is entered is part of the
// case.
class AnimatorEvents : public testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerCrossing) {
  const EventCase& c = GetParam();
  engine::LogCapture log;
  AnimatorStateMachine machine(Controller(kCharacter));
  // The two entries differ at the start point itself: Play fires an event that lies exactly there,
  // ForceState only those after it.
  if (c.forced) machine.ForceState("Idle", c.start);
  else machine.Play("Idle", c.start);
  RecordingSink sink;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    // Adds the step's number to a failure, since several steps share the one check.
    SCOPED_TRACE("step " + std::to_string(i));
    machine.Advance(c.steps[i], sink);
    EXPECT_EQ(sink.Take(), c.expected[i]);
  }
}

const EventCase kEventCases[] = {
    {"EntryFiresTimeZeroOnTheFirstAdvance", 0, false, {0.25f, 0.25f}, {{"event Begin"}, {"event Mid"}}},
    {"ZeroDeltaStillFiresTheEntry", 0, false, {0.0f, 0.0f}, {{"event Begin"}, {}}},
    {"EndOfCycleThenStartOfNext", 0, false, {0.5f, 0.5f, 0.5f},
     {{"event Begin", "event Mid"}, {"event End", "event Begin"}, {"event Mid"}}},
    {"WrapInsideOneAdvance", 0.75f, false, {0.5f}, {{"event End", "event Begin"}}},
    {"LargeDeltaFiresEachEventOnce", 0.75f, false, {10.0f}, {{"event End", "event Begin", "event Mid"}}},
    {"PlayAtAnEventTimeFiresIt", 0.5f, false, {0.25f}, {{"event Mid"}}},
    {"ForceStateAtAnEventTimeDoesNot", 0.5f, true, {0.25f, 0.25f}, {{}, {"event End", "event Begin"}}},
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorEvents, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase>& param) { return param.param.name; });

TEST_F(AnimatorTest, EventCarriesItsArgument) {
  // Overrides a single callback; the base class has bodies for the others.
  struct ArgumentSink : engine::AnimatorSink {
    void OnAnimationEvent(const engine::AnimationEvent& event) override {
      if (event.functionName == "Mid") argument = event.intParameter;
    }
    int argument = 0;
  } argumentSink;
  // 0.6 s passes both Begin and Mid. The argument starts at 0, so a Mid that did not fire would
  // fail the check as well.
  machine.Advance(0.6f, argumentSink);
  EXPECT_EQ(argumentSink.argument, 7);
}

TEST_F(AnimatorTest, TracksReportTheCurrentStatesValuesEveryAdvance) {
  Step(0.25f);
  ASSERT_EQ(sink.tracks.size(), 2u);
  EXPECT_EQ(sink.tracks[0].target, "Arm");
  // A quarter of the way from 0 to 90 degrees: 0.25 * 90 = 22.5.
  EXPECT_FLOAT_EQ(sink.tracks[0].value.number, 22.5f) << "linear";
  EXPECT_TRUE(sink.tracks[1].value.flag);
  Step(0.25f);
  EXPECT_FLOAT_EQ(sink.tracks[0].value.number, 45.0f);
  EXPECT_FALSE(sink.tracks[1].value.flag) << "steps at its key";
  // 0.5 + 0.75 = 1.25, which a looping state samples at 0.25.
  Step(0.75f);
  EXPECT_FLOAT_EQ(sink.tracks[0].value.number, 22.5f) << "looped back to 0.25";
  EXPECT_TRUE(sink.tracks[1].value.flag);

  // Move is true so that Hurt, entered through Attack, cannot go back to Idle when it ends; the
  // last check needs it to stay there.
  machine.SetBool("Move", true);
  machine.SetTrigger("Attack");
  Step(0.0f);
  // Idle was left on a condition and does not report its own two tracks in this step.
  ASSERT_EQ(sink.tracks.size(), 1u) << "the new state's tracks, at its entry";
  EXPECT_EQ(sink.tracks[0].value.vector, engine::Vector3(0, 0, 0));
  Step(0.25f);
  // 0.25 s at speed 2 is halfway from (0, 0) to (4, 2). The keys have two numbers, and z stays 0.
  EXPECT_EQ(sink.tracks[0].value.vector, engine::Vector3(2, 1, 0));
  Step(5.0f);
  EXPECT_EQ(sink.tracks[0].value.vector, engine::Vector3(4, 2, 0)) << "a one-shot holds its last pose";
}

TEST_F(AnimatorTest, AStateLeftAtItsExitTimeShowsItsLastPoseBeforeTheNext) {
  machine.SetTrigger("Attack");
  // A step of 0 s takes the transition and leaves Hurt at its very start, so the times below count
  // from there.
  Step(0.0f);
  Step(0.4f);
  ASSERT_EQ(sink.tracks.size(), 1u);
  // 0.4 s at speed 2 is 0.8 of the clip: 0.8 * (4, 2) = (3.2, 1.6).
  EXPECT_EQ(sink.tracks[0].value.vector, engine::Vector3(3.2f, 1.6f, 0)) << "Hurt plays at twice its speed";
  // The frame that passes Hurt's end leaves it for Idle: Hurt's last key comes first, then Idle's entry.
  EXPECT_EQ(Step(0.2f), (Lines{"state Hurt -> Idle"}));
  // One track from Hurt and two from Idle. Without Hurt's last key, a large step would leave the
  // object short of the end position.
  ASSERT_EQ(sink.tracks.size(), 3u);
  EXPECT_EQ(sink.tracks[0].value.vector, engine::Vector3(4, 2, 0));
  EXPECT_EQ(sink.tracks[1].target, "Arm");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndNegativeSpeedStopsIt) {
  machine.SetSpeed(2.0f);
  Step(0.25f);
  // 0.25 s at speed 2 over Idle's 1 s.
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
  machine.SetSpeed(-1.0f);
  // The speed of -1 holds the state where it is instead of playing it backwards.
  Step(0.25f);
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
  machine.SetSpeed(1.0f);
  Step(-3.0f);
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f) << "negative delta counts as 0";
}

TEST_F(AnimatorTest, PlayAndForceStateSwitchAtOnce) {
  // The start is normalised, so 0.5 enters Walk 1 s into its 2 s.
  ASSERT_TRUE(machine.Play("Walk", 0.5f));
  EXPECT_TRUE(machine.IsName("Walk"));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
  EXPECT_EQ(machine.previousState()->name, "Idle");
  ASSERT_TRUE(machine.ForceState("JumpLoop", 0.25f));
  EXPECT_TRUE(machine.IsName("JumpLoop"));
  EXPECT_EQ(machine.previousState()->name, "Walk");

  // A name that is not found gives false and a warning, and the current state stays as it was.
  EXPECT_FALSE(machine.Play("Missing"));
  EXPECT_FALSE(machine.ForceState("Missing"));
  EXPECT_TRUE(machine.IsName("JumpLoop"));
  EXPECT_TRUE(log.Contains("no state 'Missing'"));
}

TEST(AnimatorStateHash, IsTheCrc32OfTheNameAndStable) {
  // Fixed values: a hash kept in a game's constant or a package must name the same state in every build.
  EXPECT_EQ(engine::Animator::StringToHash("Idle"), 2081823275);
  // Hashing the two parts gives the same number as hashing the joined text, so a full name need
  // not be put together first.
  EXPECT_EQ(engine::Animator::StringToHash("Base Layer.Idle"),
            engine::NameHash("Base Layer.", "Idle"));
  EXPECT_EQ(engine::Animator::StringToHash(""), 0);
  EXPECT_EQ(engine::Animator::StringToHash("plumless"), static_cast<std::int32_t>(0x4ddb0c25));
  // The checksum is 4093229785, above the largest signed 32-bit number; less 2^32 it is
  // -201737511.
  EXPECT_EQ(engine::Animator::StringToHash("Blink"), -201737511) << "read as a signed number";
  // The right side spells out the bytes, so a build that stored the literal in another encoding
  // would fail here.
  EXPECT_EQ(engine::Animator::StringToHash("آب"), engine::NameHash("\xd8\xa2\xd8\xa8")) << "the UTF-8 bytes";
}

TEST_F(AnimatorTest, PlayByHashTakesTheShortOrTheFullName) {
  // States keep the order of the JSON, where Walk is the second.
  const engine::AnimatorState& walk = machine.controller().states[1];
  EXPECT_EQ(walk.nameHash, engine::Animator::StringToHash("Walk"));
  EXPECT_EQ(walk.fullPathHash, engine::Animator::StringToHash("Base Layer.Walk"));

  ASSERT_TRUE(machine.Play(engine::Animator::StringToHash("Walk"), 0.25f));
  EXPECT_TRUE(machine.IsName("Walk"));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.25f);
  EXPECT_EQ(machine.CurrentStateInfo().shortNameHash(), walk.nameHash);
  EXPECT_EQ(machine.CurrentStateInfo().fullPathHash(), walk.fullPathHash);
  ASSERT_TRUE(machine.Play(engine::Animator::StringToHash("Base Layer.Jump")));
  EXPECT_TRUE(machine.IsName("Jump"));
  EXPECT_EQ(machine.previousState()->name, "Walk");
  // The step ends exactly on Lift's 0.25 s, and an event at the end of a step belongs to that
  // step.
  EXPECT_EQ(Step(0.25f), (Lines{"event Lift"})) << "entered like Play by name: entry-time events fire";
}

// A hash of 0 stands for the current state, whichever it is, and enters it anew at the given time
// without a warning.
TEST_F(AnimatorTest, PlayOfHashZeroStartsTheCurrentStateOver) {
  Step(0.75f);
  // Begin and Mid fired in the step before, so the Begin seen after Play comes from the restart.
  EXPECT_EQ(Step(0.0f), Lines{});
  ASSERT_TRUE(machine.Play(0));
  EXPECT_TRUE(machine.IsName("Idle"));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f);
  EXPECT_EQ(Step(0.1f), (Lines{"event Begin"})) << "the state runs again from its start";
  ASSERT_TRUE(machine.Play(0, 0.5f));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
  EXPECT_FALSE(log.Contains("Play")) << log.Joined();
}

TEST_F(AnimatorTest, AHashThatNamesNoStateWarnsOnceAndTheCurrentStateGoesOn) {
  ASSERT_TRUE(machine.Play("Walk", 0.5f));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(machine.Play(engine::Animator::StringToHash("Missing")));
  EXPECT_FALSE(machine.Play(12345));
  EXPECT_TRUE(machine.IsName("Walk"));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.5f);
  // The warning is kept to one for each hash: three tries with Missing give one, and 12345 gives
  // the second.
  EXPECT_EQ(log.Count("no state has the name hash"), 2) << log.Joined();
  EXPECT_TRUE(log.Contains("name hash 12345; 'Walk' goes on")) << log.Joined();
}

// Changes a parameter of each type and the current state first, so that each has something to be
// restored from.
TEST_F(AnimatorTest, RebindRestoresDefaults) {
  machine.SetInteger("Count", 9);
  machine.SetFloat("Speed", 3.0f);
  machine.SetBool("Move", true);
  machine.SetTrigger("Jump");
  Step(0.3f);
  machine.Play("Hurt");
  machine.Rebind();
  EXPECT_TRUE(machine.IsName("Idle"));
  // Idle is entered as at construction: the states visited before Rebind are forgotten.
  EXPECT_EQ(machine.previousState(), nullptr);
  EXPECT_EQ(machine.GetInteger("Count"), 2);
  EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.5f);
  EXPECT_FALSE(machine.GetBool("Move"));
  EXPECT_FALSE(machine.GetBool("Jump"));
  EXPECT_EQ(Step(0.1f), (Lines{"event Begin"})) << "entered afresh";
}

TEST_F(AnimatorTest, WrongParametersWarnOnceAndChangeNothing) {
  EXPECT_FALSE(machine.SetBool("Fly", true));
  EXPECT_FALSE(machine.SetBool("Fly", true));
  EXPECT_FALSE(machine.GetBool("Fly"));
  // Two SetBool calls and a GetBool on the same unknown name log one warning between them.
  EXPECT_EQ(log.Count("no parameter 'Fly'"), 1);
  EXPECT_FALSE(machine.SetFloat("Count", 1.0f)) << "an int";
  EXPECT_EQ(machine.GetInteger("Count"), 2);
  EXPECT_TRUE(log.Contains("parameter 'Count' is of type int, not float")) << log.Joined();
  // The types are not interchangeable both ways: SetTrigger refuses a bool, while SetBool accepts
  // a trigger, as shown below.
  EXPECT_FALSE(machine.SetTrigger("Move")) << "a bool is not a trigger";
  // A NaN is refused and the old value kept; once stored, it would make every greater, less or
  // equals condition on Speed fail.
  EXPECT_FALSE(machine.SetFloat("Speed", NAN));
  EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(machine.SetBool("Jump", true)) << "a trigger is a bool that transitions reset";
  EXPECT_EQ(Step(0.1f), (Lines{"event Begin", "state Idle -> Jump"}));
}

// A callback may switch the state in the middle of an Advance. The reports still due belong to the
// state just left, so they are dropped, and the new state starts at 0 without the rest of the
// step.
TEST_F(AnimatorTest, PlayFromACallbackEndsTheRemainingReports) {
  struct PlayingSink : engine::AnimatorSink {
    void OnAnimationEvent(const engine::AnimationEvent& event) override {
      calls.push_back(event.functionName);
      if (event.functionName == "Begin") {
        machine->Play("Walk");
        // Had this call run, Walk would stand at 0.5 (1 s of 2 s) and its time below would not be
        // 0.
        machine->Advance(1.0f, *this);  // refused
      }
    }
    void OnTrackValue(const engine::PropertyTrack&, const engine::AnimatedValue&) override {
      calls.push_back("track");
    }
    AnimatorStateMachine* machine = nullptr;
    std::vector<std::string> calls;
  } playing;
  // Set before the Advance, because the callback calls back into the machine through this pointer.
  playing.machine = &machine;
  // 0.75 s is far enough to reach Mid at 0.5, so its absence shows that the reports were cut
  // short.
  machine.Advance(0.75f, playing);
  EXPECT_EQ(playing.calls, std::vector<std::string>{"Begin"}) << "Mid and the Idle tracks are not reported";
  EXPECT_TRUE(machine.IsName("Walk"));
  EXPECT_FLOAT_EQ(machine.normalizedTime(), 0.0f);
  EXPECT_TRUE(log.Contains("inside its own Advance"));
}

// ---- conditions: one transition A -> B with a single condition on a parameter of each kind -------------------

struct ConditionCase {
  const char* name;
  const char* type;
  const char* mode;
  // JSON text, put into the controller without quotes, so "2" arrives as a number.
  const char* value;  // "" for none
  // One float serves all the types: cast for an int, and for a bool or a trigger anything but 0
  // means set.
  float set;          // the parameter's value before the advance
  bool passes;
};

// Each case needs a controller of its own, as the parameter's type and the condition are written
// into its JSON.
class AnimatorCondition : public testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorCondition, DecidesTheTransition) {
  const ConditionCase& c = GetParam();
  // Looks at the first character: with no text the "value" key is left out altogether, which bool
  // and trigger conditions need. "2" gives `, "value": 2`.
  const std::string value = *c.value ? std::string(R"(, "value": )") + c.value : std::string();
  // Pastes the case into the JSON. IntGreater gives a parameter P of type int and the condition
  // {"parameter": "P", "mode": "greater", "value": 2}. The first piece is made a std::string
  // because two string literals cannot be added with +.
  AnimatorStateMachine machine(Controller(std::string(R"({"name": "c", "parameters": [{"name": "P", "type": ")") +
                                          c.type + R"("}], "states": [
      {"name": "A", "clips": [{"name": "a", "length": 1}],
       "transitions": [{"to": "B", "conditions": [{"parameter": "P", "mode": ")" + c.mode + "\"" + value + R"(}]}]},
      {"name": "B", "clips": [{"name": "b", "length": 1}]}]})"));
  const std::string type = c.type;
  if (type == "int") machine.SetInteger("P", static_cast<int>(c.set));
  if (type == "float") machine.SetFloat("P", c.set);
  if (type == "bool") machine.SetBool("P", c.set != 0.0f);
  // An unset trigger is simply left alone, so that case tests the value a trigger starts with.
  if (type == "trigger" && c.set != 0.0f) machine.SetTrigger("P");
  // The base class can be used as it is and drops every report; only the state reached matters
  // here.
  engine::AnimatorSink ignore;
  // The transition has no exit time, so the condition alone decides, and B has no way out that
  // could hide the result.
  machine.Advance(0.1f, ignore);
  EXPECT_EQ(machine.IsName("B"), c.passes);
}

// Greater and less are tried at the limit itself, where both must fail. FloatEqualsExact uses 0.5,
// which a float and a double both hold exactly, so rounding plays no part in the comparison.
const ConditionCase kConditions[] = {
    {"BoolTrueHolds", "bool", "true", "", 1, true},
    {"BoolTrueFails", "bool", "true", "", 0, false},
    {"BoolFalseHolds", "bool", "false", "", 0, true},
    {"TriggerSet", "trigger", "set", "", 1, true},
    {"TriggerUnset", "trigger", "set", "", 0, false},
    {"IntGreater", "int", "greater", "2", 3, true},
    {"IntGreaterNotEqual", "int", "greater", "2", 2, false},
    {"IntLess", "int", "less", "-1", -2, true},
    {"IntEquals", "int", "equals", "4", 4, true},
    {"IntEqualsOther", "int", "equals", "4", 5, false},
    {"IntNotEquals", "int", "notEquals", "4", 5, true},
    {"FloatGreater", "float", "greater", "0.1", 0.15f, true},
    {"FloatLessFails", "float", "less", "0.1", 0.1f, false},
    {"FloatEqualsExact", "float", "equals", "0.5", 0.5f, true},
    {"FloatNotEquals", "float", "notEquals", "0.5", 0.5f, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorCondition, testing::ValuesIn(kConditions),
                         [](const testing::TestParamInfo<ConditionCase>& param) { return param.param.name; });

// A null controller is refused in the constructor, so a machine that exists has one and the other
// calls can rely on it.
TEST(AnimatorStateMachine, RefusesANullController) {
  EXPECT_THROW(AnimatorStateMachine(nullptr), std::invalid_argument);
}

}  // namespace
