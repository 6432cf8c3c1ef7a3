/*
 * Works out a balloon's state, and which taps and hits count, from its flags and the height gap to
 * its spot. Choose, Burst, Land, ResetTable and BoardWaitDone move a balloon on by changing those
 * flags, and the queries read them afresh instead of storing a state.
 */
#include "games/letters/balloon/balloon_rules.h"

#include "engine/random.h"
#include "games/letters/reader/reader_parts.h"

#include <algorithm>

namespace balloon {

BalloonState StateOf(const BalloonFlags& b, float gapToTarget) {
  // Tested first: right after Land, IsDestroyed is still set from the burst, so a later test would
  // report InFlight for a landed letter.
  if (b.IsWordChildParentChanged) return BalloonState::Landed;
  if (b.IsDestroyed) return BalloonState::InFlight;
  if (b.isFirstClicked) return gapToTarget > kFiringGap ? BalloonState::Rising : BalloonState::AtSpot;
  if (b.IsCompleted) return BalloonState::Done;
  return BalloonState::Idle;
}

bool InPlay(const std::vector<BalloonFlags>& all, bool boardHasWord) {
  return boardHasWord || std::any_of(all.begin(), all.end(), [](const BalloonFlags& b) {
           return b.isFirstClicked || b.IsWordChildParentChanged;
         });
}

bool ReleaseChooses(const BalloonFlags& b, bool inPlay, bool boardIdle, bool loaded) {
  return loaded && !b.isWrong && !b.isFirstClicked && !b.IsDestroyed && !b.IsCompleted && !inPlay && boardIdle;
}

bool PressShoots(const BalloonFlags& b, float gapToTarget, bool animalIdle) {
  return b.isFirstClicked && !b.IsDestroyed && gapToTarget <= kFiringGap && animalIdle && !b.isWrong;
}

bool ShotCounts(const BalloonFlags& b) { return b.isFirstClicked && !b.IsWordChildParentChanged; }

void Choose(BalloonFlags& b) { b.isFirstClicked = true; }

void Burst(BalloonFlags& b) {
  b.IsDestroyed = true;
  // Clearing this makes ShotCounts false, so a second contact of the arrow no longer counts.
  b.isFirstClicked = false;
}

void Land(BalloonFlags& b) {
  b.IsWordChildParentChanged = true;
  b.IsCompleted = true;
}

void ResetTable(BalloonFlags& b) { b.IsDestroyed = false; }

// IsCompleted stays set, so a landed balloon now reads Done and still counts in PartOver.
void BoardWaitDone(std::vector<BalloonFlags>& all) {
  for (BalloonFlags& b : all) {
    if (!b.IsWordChildParentChanged) continue;
    b.IsWordChildParentChanged = false;
    b.IsDestroyed = false;
    b.isFirstClicked = false;
  }
}

bool PartOver(const std::vector<BalloonFlags>& all) {
  return std::all_of(all.begin(), all.end(), [](const BalloonFlags& b) { return b.IsCompleted || b.isWrong; });
}

int DrawOtherLetter(int letter) {
  // The upper bound is exclusive, so draws span 0 to 30; a `letter` of 31 accepts the first draw.
  int other = engine::Random::Range(0, kLetterCount - 1);
  while (other == letter) other = engine::Random::Range(0, kLetterCount - 1);
  return other;
}

std::optional<int> LetterIndexOf(const std::string& levelName, std::size_t letters) {
  // With 40 entries the limit passed on is 32, with 10 it is 10.
  const auto n = reader::LevelIndexOf(levelName, std::min<std::size_t>(letters, kLetterCount));
  return n;
}

std::shared_ptr<LevelResult> ResultFor(const std::shared_ptr<LevelAsset>& level, int mistakes) {
  if (level != nullptr) level->hardshiplevel = Hardshiplevel::B;
  auto result = reader::ResultFor(level);
  result->mistakeCount = mistakes;
  result->isComplete = true;
  return result;
}

}  // namespace balloon
