/*
 * Plays one main clip and any number of one-shots without real sound: a voice is an anchor, a
 * position in its clip and the time it holds from, and its present position is computed from the
 * clock and the pitch when asked. While the source is frozen, by its own pause or by the
 * listener's hold, anchorTime instead holds the start delay still left. Ended voices stay stored
 * until Settle drops them, so queries check Ended themselves, and methods that change pitch, loop
 * or the frozen state settle first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/media_service.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;
constexpr double kTimeEpsilon = 1e-5;  // float clip lengths against the double clock, as routines and invokes

double LengthOf(const AudioClipRef& clip) { return clip == nullptr ? 0.0 : static_cast<double>(clip->length); }
bool Playable(const AudioClipRef& clip) { return clip != nullptr && clip->length > 0.0f; }

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_);
  t.Method("Play", &AudioSource::Play);
  t.Method("PlayDelayed", &AudioSource::PlayDelayed);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("SetVolume", &AudioSource::SetVolume);
  t.Method("SetPitch", &AudioSource::SetPitch);
  t.Method("SetLoop", &AudioSource::SetLoop);
  t.Method("SetMute", &AudioSource::SetMute);
  t.Method("SetTime", &AudioSource::SetTime);
}

AudioSource::AudioSource() { oneShots_.reserve(4); }
AudioSource::~AudioSource() = default;

// The service's clock counts while the source is registered with it, between OnEnable and
// OnDisable.
double AudioSource::Now() const { return service_ != nullptr ? service_->gameTime() : Time::timeAsDouble(); }

// --- positions ---

double AudioSource::RunningPosition(const Voice& v, double now) const {
  // Up to anchorTime a delayed voice waits at its start. After it, an anchor of 2 s at time 10
  // with pitch 1.5 gives 2 + 2 * 1.5 = 5 s at time 12.
  if (now <= v.anchorTime) return v.anchorPos;
  return v.anchorPos + (now - v.anchorTime) * static_cast<double>(pitch_);
}

double AudioSource::Position(const Voice& v, double now) const {
  const double position = frozen() ? v.anchorPos : RunningPosition(v, now);
  const double length = LengthOf(v.clip);
  // Laps are folded here, so 5 s into a looping 4 s clip reads as 1 s; the length test avoids fmod
  // by zero, which is NaN.
  if (Loops(v)) return length > 0 ? std::fmod(position, length) : 0.0;
  return std::min(position, length);
}

bool AudioSource::Ended(const Voice& v, double now) const {
  // At pitch 0 a voice never reaches its end, and the division below would be by zero.
  if (frozen() || pitch_ <= 0.0f || Loops(v)) return false;
  // Written as a due time with the same tolerance as a routine's WaitForSeconds: start + remaining / pitch.
  const double remaining = LengthOf(v.clip) - v.anchorPos;
  // A 3 s clip anchored at 1 s at time 10 with pitch 2 is due at 10 + 2 / 2 = 11.
  return now + kTimeEpsilon >= v.anchorTime + remaining / static_cast<double>(pitch_);
}

void AudioSource::Settle(double now) {
  // Must run before a change to what Ended reads: a clip that finished unlooped would otherwise
  // come back to life once loop is switched on.
  if (mainActive_ && Ended(main_, now)) mainActive_ = false;
  std::erase_if(oneShots_, [&](const Voice& v) { return Ended(v, now); });
}

void AudioSource::Freeze(double now) {
  auto hold = [&](Voice& v) {
    // anchorTime is overwritten last, because RunningPosition still needs it as a game time. A
    // voice due at 12 and frozen at 10 keeps a delay of 2; thawed at 20, it starts at 22.
    const double delayLeft = std::max(0.0, v.anchorTime - now);
    v.anchorPos = RunningPosition(v, now);
    if (Loops(v) && LengthOf(v.clip) > 0) v.anchorPos = std::fmod(v.anchorPos, LengthOf(v.clip));
    v.anchorTime = delayLeft;
  };
  if (mainActive_) hold(main_);
  for (Voice& v : oneShots_) hold(v);
}

void AudioSource::Thaw(double now) {
  if (mainActive_) main_.anchorTime = now + main_.anchorTime;
  for (Voice& v : oneShots_) v.anchorTime = now + v.anchorTime;
}

// Pause and hold are independent, and the voices are converted only when the combined state flips.
// Adding a hold to a paused source must not freeze again, since the stored delay would then be
// read as a game time.
void AudioSource::SetFrozenFlags(bool paused, bool held) {
  const double now = Now();
  const bool was = frozen();
  // Has to come before the flags change, because Ended is false for everything frozen.
  if (!was) Settle(now);
  const bool will = paused || held;
  if (!was && will) Freeze(now);
  paused_ = paused;
  held_ = held;
  if (was && !will) Thaw(now);
}

// --- fields ---

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // Setting another clip ends the main voice, but one-shots hold their own clips and play on.
  mainActive_ = false;
  startPosition_ = 0;
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Debug::LogError("AudioSource.SetVolume: the volume must be a finite number");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Debug::LogError("AudioSource.SetPitch: the pitch must be a finite number");
    return;
  }
  pitch = std::clamp(pitch, 0.0f, kMaxPitch);
  if (pitch == pitch_) return;
  const double now = Now();
  // Frozen voices need no new anchor: their position is already fixed, and Thaw starts them from
  // it at whatever pitch is then set.
  if (!frozen()) {
    Settle(now);
    // Re-anchor running voices at their present position so the new speed applies from now on.
    auto anchor = [&](Voice& v) {
      // A voice still waiting for its delayed start keeps that start time.
      if (now <= v.anchorTime) return;
      v.anchorPos = RunningPosition(v, now);
      v.anchorTime = now;
    };
    if (mainActive_) anchor(main_);
    for (Voice& v : oneShots_) anchor(v);
  }
  pitch_ = pitch;
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  const double now = Now();
  Settle(now);
  // Unfolded, a 4 s clip looping for 10 s would stand at 10, past its end; Position gives 2,
  // leaving 2 s to play. Frozen voices were folded by Freeze.
  if (mainActive_ && !frozen() && now > main_.anchorTime) {
    // Keep the position continuous: a voice that stops looping ends at the end of its present lap.
    main_.anchorPos = Position(main_, now);
    main_.anchorTime = now;
  }
  loop_ = loop;
}

// --- state ---

bool AudioSource::isClipPlaying() const { return !paused_ && mainActive_ && !Ended(main_, Now()); }

bool AudioSource::isPlaying() const {
  // Looks at the source's own pause alone, so a source held by the listener still counts as
  // playing.
  if (paused_) return false;
  if (isClipPlaying()) return true;
  const double now = Now();
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !Ended(v, now); });
}

float AudioSource::time() const {
  // With no main voice this is the position the next Play will start from.
  if (!mainActive_) return static_cast<float>(startPosition_);
  const double now = Now();
  if (Ended(main_, now)) return 0.0f;
  return static_cast<float>(Position(main_, now));
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogError("AudioSource.SetTime: the time must be a finite number");
    return;
  }
  const double now = Now();
  Settle(now);
  // Without a clip the length is 0, so the position becomes 0 too.
  const double position = std::clamp(static_cast<double>(seconds), 0.0, LengthOf(clip_));
  if (!mainActive_) {
    startPosition_ = position;
    return;
  }
  main_.anchorPos = position;
  // A delayed voice keeps its start time and begins at the new position; for a frozen one
  // anchorTime is a delay and must stay.
  if (!frozen() && now > main_.anchorTime) main_.anchorTime = now;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource.") + operation + ": cannot play a disabled audio source (" + name() +
                    ")");
  return false;
}

void AudioSource::Record(const Voice& v, double startTime) {
  // At the limit the oldest record makes room for the new one.
  if (history_.size() >= kPlayHistoryLimit) history_.erase(history_.begin());
  history_.push_back(PlayRecord{v.clip->name, startTime, v.oneShot, v.volumeScale});
}

void AudioSource::StartMain(double delay) {
  if (!CanPlay("Play") || !Playable(clip_)) return;
  const double now = Now();
  // Play lifts the source's own pause, which also lets paused one-shots go on; a hold by the
  // listener stays.
  if (paused_) SetFrozenFlags(false, held_);
  Settle(now);
  // The start position may come from an earlier SetTime and is used up here, so a later Play
  // begins at 0 again.
  main_ = Voice{clip_, 1.0f, 0.0, std::min(startPosition_, LengthOf(clip_)), false};
  startPosition_ = 0;
  // Frozen voices keep the delay left in anchorTime; running ones the game time at which they start.
  main_.anchorTime = frozen() ? delay : now + delay;
  mainActive_ = true;
  Record(main_, now + delay);
}

void AudioSource::Play() { StartMain(0.0); }

void AudioSource::PlayDelayed(float delay) {
  // A negative, infinite or NaN delay starts the clip without delay.
  StartMain(std::isfinite(delay) && delay > 0.0f ? static_cast<double>(delay) : 0.0);
}

void AudioSource::Pause() {
  if (paused_) return;
  // Settling first means a source whose last voice has just ended has nothing to pause and stays
  // unpaused.
  Settle(Now());
  if (!mainActive_ && oneShots_.empty()) return;
  SetFrozenFlags(true, held_);
}

void AudioSource::UnPause() {
  if (paused_) SetFrozenFlags(false, held_);
}

void AudioSource::Stop() {
  mainActive_ = false;
  oneShots_.clear();
  // No Thaw is needed, as no voice is left whose anchor would have to be converted. The listener's
  // hold is left alone.
  paused_ = false;
  startPosition_ = 0;
}

void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (clip == nullptr) {
    Debug::LogWarning("AudioSource.PlayOneShot: no clip given (" + name() + ")");
    return;
  }
  if (!std::isfinite(volumeScale)) {
    Debug::LogError("AudioSource.PlayOneShot: the volume scale must be a finite number");
    return;
  }
  if (!Playable(clip)) return;
  const double now = Now();
  Settle(now);
  // Unlike Play, this does not lift a pause: on a frozen source the one-shot waits with no delay
  // left and starts at the thaw. The scale has no upper limit, but a negative one becomes 0.
  Voice v{std::move(clip), std::max(volumeScale, 0.0f), frozen() ? 0.0 : now, 0.0, true};
  // Recorded before the move below, since the record reads the clip's name from v.
  Record(v, now);
  oneShots_.push_back(std::move(v));
}

std::vector<AudioSource::VoiceInfo> AudioSource::activeVoices() const {
  std::vector<VoiceInfo> out;
  const double now = Now();
  const float listener = service_ != nullptr ? service_->listenerVolume() : 1.0f;
  auto add = [&](const Voice& v) {
    // This method is const and cannot settle, so ended voices are skipped here.
    if (Ended(v, now)) return;
    const float audible = mute_ ? 0.0f : volume_ * v.volumeScale * listener;
    out.push_back(VoiceInfo{v.clip->name, v.oneShot, static_cast<float>(Position(v, now)), audible, v.clip.get()});
  };
  if (mainActive_) add(main_);
  for (const Voice& v : oneShots_) add(v);
  return out;
}

// --- lifecycle ---

void AudioSource::OnEnable() {
  // Designer data is written straight into the fields: bring it into range like the setters do.
  volume_ = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f;
  pitch_ = std::isfinite(pitch_) ? std::clamp(pitch_, 0.0f, kMaxPitch) : 1.0f;
  service_ = &world().GetService<MediaService>();
  service_->Add(this);
  held_ = false;
  // Done before Play, because StartMain asks frozen() whether to store a delay or a game time.
  SetHeld(service_->listenerPaused());
  if (playOnAwake_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() {
  // Voices go before the service does, so no anchor taken from its clock is later compared with
  // the fallback clock in Now.
  Stop();
  if (service_ != nullptr) service_->Remove(this);
  service_ = nullptr;
}

}  // namespace engine
