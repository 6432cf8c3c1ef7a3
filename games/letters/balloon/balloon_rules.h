#pragma once
// Rules of the balloon-letter game that need no world: a balloon's flags and the state they make, which taps
// choose or shoot a balloon, what the shot, the landing, "ResetTable" and the board wait change, the end check,
// the end timing, the other letter's draw, the level-name check and the result.
//
// A balloon with the level's letter goes idle -> chosen, rising -> chosen, at the spot -> burst, letter in flight
// -> landed -> done; the other-letter balloon stays idle. Only one balloon is in play at a time: a balloon is in
// play while it is chosen or its letter has landed, and the board is busy while its word slot holds a word.
// The part ends kEndDelay seconds after the third landing's "ResetTable", which comes kResetTableDelay seconds
// after that landing.

#include "levels/level_asset.h"
#include "levels/level_result.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace balloon {

inline constexpr float kFiringGap = 0.2f;         // a chosen balloon is at its spot within this height
inline constexpr float kLandingDistance = 0.5f;   // a flying letter this near its word lands
inline constexpr float kPressScale = 1.1f;        // a press grows a balloon by this, its release shrinks it back
inline constexpr float kHandWait = 7.0f;          // the hint hand's idle wait
inline constexpr float kResetTableDelay = 3.5f;   // landing -> "ResetTable"
inline constexpr float kEndDelay = 6.0f;          // the last "ResetTable" -> "EndGameCall"
inline constexpr int kBalloonCount = 4;
inline constexpr int kWordCount = 3;
inline constexpr int kLetterCount = 32;           // letter indexes 0..31

struct BalloonFlags {
  bool isWrong = false;
  bool isFirstClicked = false;
  bool IsDestroyed = false;
  bool IsWordChildParentChanged = false;
  bool IsCompleted = false;
};

enum class BalloonState { Idle, Rising, AtSpot, InFlight, Landed, Done };

// The state of a balloon whose firing spot is `gapToTarget` above it (target y minus its own y).
BalloonState StateOf(const BalloonFlags& b, float gapToTarget);

// Any balloon chosen or with its letter landed, or the board's slot holding a word.
bool InPlay(const std::vector<BalloonFlags>& all, bool boardHasWord);

// A release chooses the balloon: it carries the level's letter, is not chosen yet, nothing is in play, the
// board is idle and the words and the other letter have all loaded (taps before that are ignored).
bool ReleaseChooses(const BalloonFlags& b, bool inPlay, bool boardIdle, bool loaded);

// A press shoots: the balloon is chosen and at its spot, the animal idle, and it carries the level's letter.
bool PressShoots(const BalloonFlags& b, float gapToTarget, bool animalIdle);

// The arrow's contact counts while the balloon is chosen and its letter has not landed.
bool ShotCounts(const BalloonFlags& b);

void Choose(BalloonFlags& b);
void Burst(BalloonFlags& b);
void Land(BalloonFlags& b);
void ResetTable(BalloonFlags& b);
void BoardWaitDone(std::vector<BalloonFlags>& all);

// Every balloon that is not completed carries the other letter.
bool PartOver(const std::vector<BalloonFlags>& all);

// Seconds from the third landing to the end of the part.
inline constexpr float EndAfterLastLanding() { return kResetTableDelay + kEndDelay; }

// The other letter: Random::Range(0, 31) drawn again until it differs from `letter` (never 31).
int DrawOtherLetter(int letter);

// The level name as a letter index: a whole decimal number, a valid index of `letters` entries and at most 31.
std::optional<int> LetterIndexOf(const std::string& levelName, std::size_t letters);

// The result: complete, `mistakes` as mistakeCount, the level's band set to B.
std::shared_ptr<LevelResult> ResultFor(const std::shared_ptr<LevelAsset>& level, int mistakes);

}  // namespace balloon
