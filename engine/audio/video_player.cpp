/*
 * Runs a video player as a small state machine over a clock position, with no decoding. Play sets
 * the playing flag and asks for preparation, and CompletePreparation later fetches length and
 * frame rate. From then on Advance moves the time and handles the end. Stop clears both playback
 * and preparation, so disabling the player or changing its url starts everything afresh.
 */
#include "engine/audio/video_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/media_service.h"
#include "engine/audio/video_stand_in.h"
#include "engine/log.h"

namespace engine {

namespace {
// With a length of 10, a sum of 9.999995 already counts as the end, so rounding does not cost an
// extra frame.
constexpr double kTimeEpsilon = 1e-5;  // frame times summed in double against the length
}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
  t.Field("url", &VideoPlayer::url_)
      .Field("playOnAwake", &VideoPlayer::playOnAwake_)
      .Field("isLooping", &VideoPlayer::looping_);
  t.Method("Prepare", &VideoPlayer::Prepare);
  t.Method("Play", &VideoPlayer::Play);
  t.Method("Pause", &VideoPlayer::Pause);
  t.Method("Stop", &VideoPlayer::Stop);
  t.Method("SetUrl", &VideoPlayer::SetUrl);
  t.Method("SetLooping", &VideoPlayer::SetLooping);
}

// The header zero-fills the volumes, so full volume has to be set here.
VideoPlayer::VideoPlayer() { trackVolume_.fill(1.0f); }
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

// service_ is set only between OnEnable and OnDisable, and Prepare reads the frame number through
// it, so a true result also guarantees that pointer.
bool VideoPlayer::CanStart(const char* operation) const {
  if (!isActiveAndEnabled() || service_ == nullptr) {
    Debug::LogWarning(std::string("VideoPlayer.") + operation + ": cannot play a disabled video player (" + name() +
                      ")");
    return false;
  }
  if (url_.empty()) {
    Debug::LogWarning(std::string("VideoPlayer.") + operation + ": no url set (" + name() + ")");
    return false;
  }
  return true;
}

void VideoPlayer::Prepare() {
  // The flags are tested first, so a repeated call stays silent and keeps the frame first
  // recorded.
  if (prepared_ || preparing_ || !CanStart("Prepare")) return;
  preparing_ = true;
  prepareAskedFrame_ = service_->frame();
}

void VideoPlayer::Play() {
  if (!CanStart("Play")) return;
  if (prepared_ && !playing_ && time_ >= length_) time_ = 0;  // played to the end before: start over
  playing_ = true;
  paused_ = false;
  // Does nothing if the player is already prepared or preparing, so resuming after Pause keeps the
  // position.
  Prepare();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  preparing_ = false;
  prepared_ = false;
  time_ = 0;
  length_ = 0;
  frameRate_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogError("VideoPlayer.SetTime: the time must be a finite number");
    return;
  }
  time_ = std::max(seconds, 0.0);
  // Before preparation the length is unknown, so the upper limit is applied in CompletePreparation
  // instead.
  if (prepared_) time_ = std::min(time_, length_);
}

std::int64_t VideoPlayer::frameCount() const {
  return prepared_ ? static_cast<std::int64_t>(std::llround(length_ * frameRate_)) : 0;
}

std::int64_t VideoPlayer::frame() const {
  if (!prepared_) return -1;
  const auto shown = static_cast<std::int64_t>(std::floor(time_ * frameRate_));
  // At the end, 60 s at 30 frames per second gives floor(1800), one past the last frame, so it is
  // held at 1799. A zero length yields frame 0.
  return std::clamp<std::int64_t>(shown, 0, std::max<std::int64_t>(frameCount() - 1, 0));
}

// --- direct audio ---

void VideoPlayer::SetControlledAudioTrackCount(int count) { trackCount_ = std::clamp(count, 0, kMaxAudioTracks); }

// A null operation makes a bad track fail without a log, which the getters use.
bool VideoPlayer::ValidTrack(int track, const char* operation) const {
  if (track >= 0 && track < trackCount_) return true;
  if (operation != nullptr) {
    Debug::LogError(std::string("VideoPlayer.") + operation + ": no audio track " + std::to_string(track) + " (" +
                    std::to_string(trackCount_) + " controlled)");
  }
  return false;
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
  return ValidTrack(track, nullptr) && trackMute_[static_cast<std::size_t>(track)];
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (ValidTrack(track, "SetDirectAudioMute")) trackMute_[static_cast<std::size_t>(track)] = mute;
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
  return ValidTrack(track, nullptr) ? trackVolume_[static_cast<std::size_t>(track)] : 0.0f;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (!ValidTrack(track, "SetDirectAudioVolume")) return;
  if (!std::isfinite(volume)) {
    Debug::LogError("VideoPlayer.SetDirectAudioVolume: the volume must be a finite number");
    return;
  }
  trackVolume_[static_cast<std::size_t>(track)] = std::clamp(volume, 0.0f, 1.0f);
}

// --- the media clock ---

void VideoPlayer::Advance(double gameDelta, double unscaledDelta) {
  if (!prepared_ || !playing_) return;
  time_ += timeUpdateMode_ == TimeUpdateMode::GameTime ? gameDelta : unscaledDelta;
  if (time_ + kTimeEpsilon < length_) return;
  // Settle the state first, so that a listener sees where the player is and may play, seek or stop it.
  if (looping_) {
    // Length 10 and time 10.2 continue at 0.2. A delta spanning several laps still raises one
    // event. The zero check avoids fmod by zero, which gives NaN.
    const double lapped = length_ > 0 ? std::fmod(time_, length_) : 0.0;
    // When the tolerance triggered just short of the end, fmod returns about 9.999995; without the
    // snap to 0 the next frame would report the same end again.
    time_ = length_ - lapped <= kTimeEpsilon ? 0.0 : lapped;
  } else {
    time_ = length_;
    playing_ = false;
  }
  loopPointReached.Invoke(this);
}

void VideoPlayer::CompletePreparation(std::int64_t frame) {
  // A listener in Advance may call Prepare just before this runs in the same frame; the frame
  // comparison holds that request until a later one.
  if (!preparing_ || frame <= prepareAskedFrame_) return;
  const VideoStandInInfo info = VideoStandIn::Find(url_);
  preparing_ = false;
  prepared_ = true;
  length_ = info.length;
  frameRate_ = info.frameRate;
  // An early seek to 90 in a 60 s video lands on 60.
  time_ = std::min(time_, length_);
  // Raised last, so a listener's Stop or Play is not overwritten.
  prepareCompleted.Invoke(this);
}

// --- lifecycle ---

void VideoPlayer::OnEnable() {
  service_ = &world().GetService<MediaService>();
  service_->Add(this);
  // Play needs service_, so this must follow the assignment above.
  if (playOnAwake_ && !url_.empty()) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  if (service_ != nullptr) service_->Remove(this);
  service_ = nullptr;
}

}  // namespace engine
