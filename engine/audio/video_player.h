#pragma once
// VideoPlayer: plays a video by address, headless, on the frame clock. There is no decoder: preparing a URL
// reads its length and frame rate from the stand-in table (engine/audio/video_stand_in.h; default 60 s).
//
// Frame timing (the media clock's PlatformPump hook, engine/audio/media_service.h, once per frame):
// - Prepare() (or Play() on an unprepared player) asks for preparation; it completes in the hook of a later
//   frame: isPrepared turns true, length and frameCount become known, prepareCompleted is raised.
// - While playing and prepared, time advances in each hook by the frame's delta: unscaled frame time by default
//   (the usual engine's video clock ignores Time::timeScale), game time with TimeUpdateMode::GameTime. It
//   starts to move in the frame after preparation completes.
// - Reaching the length raises loopPointReached once (at most once per frame); a looping player then goes on
//   from the start of the next lap, otherwise it stops with time = length (isPlaying false). Play() after such
//   an end starts over from 0.
//
// Rules:
// - Play / Prepare need the player active-and-enabled and a non-empty url (else logged, nothing happens).
// - isPlaying is true from Play() on, also while the preparation is still running (time stays 0 until then).
// - Pause keeps time and the preparation. Stop ends playback, sets time to 0 and drops the preparation
//   (isPrepared false, length 0: the next Play prepares again).
// - SetTime seeks: clamped to 0..length once prepared; before that to >= 0, and clamped when the preparation
//   completes. Non-finite values are refused (logged).
// - SetUrl to another address stops the player and drops its preparation (it does not start the new one).
// - playOnAwake (default true): Play() each time the player becomes active-and-enabled with a url. Becoming
//   inactive or disabled stops it (as Stop).
// - Direct audio tracks 0..controlledAudioTrackCount-1 (default 1 track, at most kMaxAudioTracks): mute and
//   volume per track are data for a sound backend. A track outside the range is refused (logged); Get of it
//   reads false / 0.
// Listeners of the events may change or destroy any player. Designer fields: url, playOnAwake, isLooping.
// Entry points by name: Prepare, Play, Pause, Stop, SetUrl, SetLooping. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace engine {

class MediaService;

class VideoPlayer : public Behaviour {
  ENGINE_COMPONENT(VideoPlayer, engine::Behaviour)

 public:
  enum class TimeUpdateMode { UnscaledGameTime, GameTime };
  static constexpr int kMaxAudioTracks = 8;

  VideoPlayer();
  ~VideoPlayer() override;

  static void Describe(TypeBuilder<VideoPlayer>& t);

  const std::string& url() const { return url_; }
  void SetUrl(std::string url);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  bool isLooping() const { return looping_; }
  void SetLooping(bool value) { looping_ = value; }
  TimeUpdateMode timeUpdateMode() const { return timeUpdateMode_; }
  void SetTimeUpdateMode(TimeUpdateMode mode) { timeUpdateMode_ = mode; }

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }

  double time() const { return time_; }
  void SetTime(double seconds);
  double length() const { return prepared_ ? length_ : 0.0; }
  double frameRate() const { return prepared_ ? frameRate_ : 0.0; }
  // Frames in the video (length x frame rate, rounded), 0 until prepared; the frame shown now, -1 until prepared.
  std::int64_t frameCount() const;
  std::int64_t frame() const;

  int controlledAudioTrackCount() const { return trackCount_; }
  void SetControlledAudioTrackCount(int count);  // clamped to 0..kMaxAudioTracks
  bool GetDirectAudioMute(int track) const;
  void SetDirectAudioMute(int track, bool mute);
  float GetDirectAudioVolume(int track) const;
  void SetDirectAudioVolume(int track, float volume);  // clamped to 0..1; non-finite refused (logged)

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class MediaService;

  // Called by the media clock, in this order, once per frame.
  void Advance(double gameDelta, double unscaledDelta);
  void CompletePreparation(std::int64_t frame);
  bool CanStart(const char* operation) const;
  bool ValidTrack(int track, const char* operation) const;

  std::string url_;
  bool playOnAwake_ = true;
  bool looping_ = false;
  TimeUpdateMode timeUpdateMode_ = TimeUpdateMode::UnscaledGameTime;
  bool preparing_ = false;
  std::int64_t prepareAskedFrame_ = 0;
  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  double length_ = 0;
  double frameRate_ = 0;
  int trackCount_ = 1;
  std::array<bool, kMaxAudioTracks> trackMute_{};
  std::array<float, kMaxAudioTracks> trackVolume_{};
  MediaService* service_ = nullptr;  // while registered (active-and-enabled)
};

}  // namespace engine
