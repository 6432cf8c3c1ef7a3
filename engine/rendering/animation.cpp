/*
 * Tracks which clip is playing and for how long, as an index into the clip list and an unwrapped
 * time in seconds. Play resolves a name or the default to an index and StartClip sets both values;
 * AdvanceFrame then adds game time and ends Once clips. Wrapping is left to time(), which folds
 * the running total when asked. The enable and disable hooks join and leave the frame clock,
 * without which time does not move.
 */
#include "engine/rendering/animation.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

namespace {
// playingClip() returns a reference, so the empty result must outlive the call.
const std::string kNoClip;
}  // namespace

void Animation::Describe(TypeBuilder<Animation>& t) {
  t.Field("clips", &Animation::clips_)
      .Field("clip", &Animation::clip_)
      .Field("playAutomatically", &Animation::playAutomatically_)
      .Field("wrapMode", &Animation::wrapMode_);
  // Play and Stop are overloaded, so the wrappers give each entry a single signature; the bool
  // result of Play is dropped.
  t.Method("Play", &Animation::PlayEntry);
  t.Method("PlayDefault", &Animation::PlayDefaultEntry);
  t.Method("Stop", &Animation::StopEntry);
}

Animation::~Animation() = default;

int Animation::Find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Animation::DefaultClip() const {
  // A set name that matches no clip gives -1 and does not fall back to the first clip.
  if (!clip_.empty()) return Find(clip_);
  return clips_.empty() ? -1 : 0;
}

// The clip's own mode wins, then the component's, then Once. The index is not checked, so callers
// must pass a valid one.
WrapMode Animation::EffectiveWrap(int index) const {
  WrapMode mode = clips_[static_cast<std::size_t>(index)].wrapMode;
  if (mode == WrapMode::Default) mode = wrapMode_;
  return mode == WrapMode::Default ? WrapMode::Once : mode;
}

float Animation::Length(int index) const {
  const float length = clips_[static_cast<std::size_t>(index)].length;
  return std::isfinite(length) && length > 0.0f ? length : 0.0f;
}

float Animation::GetClipLength(std::string_view name) const {
  const int index = Find(name);
  return index < 0 ? -1.0f : Length(index);
}

void Animation::AddClip(std::string name, float length, WrapMode wrapMode) {
  const int index = Find(name);
  if (index >= 0) {
    // Replacing in place keeps the indices and the running time. A playing Once clip that is now
    // shorter than its elapsed time ends in the next advancing pass.
    clips_[static_cast<std::size_t>(index)].length = length;
    clips_[static_cast<std::size_t>(index)].wrapMode = wrapMode;
    return;
  }
  clips_.push_back({std::move(name), length, wrapMode});
}

void Animation::RemoveClip(std::string_view name) {
  const int index = Find(name);
  if (index < 0) return;
  // The playing index must follow the erase: with clip 2 playing, removing clip 0 makes it 1, or
  // another clip would appear to play.
  if (playing_ == index) {
    playing_ = -1;
    time_ = 0.0;
  } else if (playing_ > index) {
    --playing_;
  }
  clips_.erase(clips_.begin() + index);
}

void Animation::StartClip(int index) {
  if (playing_ == index) return;  // already playing: no rewind
  playing_ = index;
  time_ = 0.0;
}

bool Animation::Play() {
  const int index = DefaultClip();
  if (index < 0) {
    Debug::LogWarning(gameObject().Path() + " (Animation.Play): no default clip" +
                      (clip_.empty() ? std::string() : " '" + clip_ + "'"));
    return false;
  }
  StartClip(index);
  return true;
}

bool Animation::Play(std::string_view name) {
  const int index = Find(name);
  if (index < 0) {
    Debug::LogWarning(gameObject().Path() + " (Animation.Play): no clip named '" + std::string(name) + "'");
    return false;
  }
  StartClip(index);
  return true;
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0.0;
}

void Animation::Stop(std::string_view name) {
  if (playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name) Stop();
}

void Animation::Rewind() { time_ = 0.0; }

void Animation::Rewind(std::string_view name) {
  if (playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name) time_ = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

const std::string& Animation::playingClip() const {
  return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : kNoClip;
}

float Animation::time() const {
  if (playing_ < 0) return 0.0f;
  const double length = Length(playing_);
  switch (EffectiveWrap(playing_)) {
    case WrapMode::Loop:
      // With length 2, a running time of 5 reads as 1. The length test avoids fmod by zero, which
      // gives NaN.
      return length > 0.0 ? static_cast<float>(std::fmod(time_, length)) : 0.0f;
    case WrapMode::PingPong: {
      if (!(length > 0.0)) return 0.0f;
      // A full cycle is there and back: with length 2, time 3 is on the way back and reads as 4 -
      // 3 = 1.
      const double phase = std::fmod(time_, 2.0 * length);
      return static_cast<float>(phase <= length ? phase : 2.0 * length - phase);
    }
    case WrapMode::ClampForever:
      return static_cast<float>(time_ < length ? time_ : length);
    default:
      return static_cast<float>(time_);
  }
}

float Animation::normalizedTime() const {
  if (playing_ < 0) return 0.0f;
  const double length = Length(playing_);
  // Looping clips pass 1 here: 5 seconds into a 2-second clip gives 2.5.
  return length > 0.0 ? static_cast<float>(time_ / length) : 0.0f;
}

void Animation::AdvanceFrame(float deltaTime, float /*unscaledDeltaTime*/) {
  if (playing_ < 0 || !isActiveAndEnabled()) return;
  // A NaN or infinite step would stay in the running total for good, and a negative one would run
  // the clip backwards, so these are skipped.
  if (std::isfinite(deltaTime) && deltaTime > 0.0f) time_ += deltaTime;
  // Tested even when no time was added, so a 0-second Once clip ends while game time stands still.
  if (EffectiveWrap(playing_) == WrapMode::Once && time_ >= Length(playing_)) Stop();
}

void Animation::OnEnable() {
  FrameClock::Of(*this).Join(*this, *this);
  joined_ = true;
  // An empty list is skipped because Play() would log a warning at each enable.
  if (playAutomatically_ && !clips_.empty()) Play();
}

void Animation::OnDisable() {
  // An inactive object stops and rewinds; if the object is still active, clip and time are kept
  // for resuming. Resuming works because StartClip does not rewind the clip already playing.
  if (!gameObject().activeInHierarchy()) Stop();
  if (joined_) {
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

void Animation::OnDestroy() {
  // Does nothing when OnDisable has already left the clock; otherwise this takes the component off
  // it before it goes away.
  if (joined_) {
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

}  // namespace engine
