#pragma once
// AudioSource: plays audio clips on its object, headless, on the game clock (scaled time). Nothing is heard;
// what the source does is its state (isPlaying, time, the voices sounding) and a record of what it played.
//
// Voices. A source has one main voice (Play: the `clip` field, looping when `loop`) and any number of one-shot
// voices (PlayOneShot: never loop, overlap each other and the main voice). A voice started at game time t0
// sounds until the first frame whose game time is >= t0 + (clip length - start position) / pitch, the same
// frame in which a routine's WaitForSeconds(length) started at t0 resumes, and already ended when that frame's
// Update runs. Positions are worked out from the frame's game time (so they move with Time::timeScale and stop
// at timeScale 0); the media clock (engine/audio/media_service.h) drops ended voices in the PlatformPump phase.
//
// Rules:
// - Play / PlayDelayed / PlayOneShot need the source active-and-enabled (else logged, nothing played). A null
//   clip or a clip of length <= 0 plays nothing (isPlaying stays false; a null one-shot is logged).
// - Play restarts the main voice from the start (or from a time set while stopped) and unpauses the source.
// - Stop silences the main voice AND every one-shot, clears the pause and sets time back to 0.
// - Pause / UnPause freeze and resume every voice (main and one-shots); a one-shot started while paused waits
//   for UnPause. isPlaying is false while paused. Pause with nothing sounding does nothing.
// - isPlaying: true while the main voice or any one-shot sounds and the source is not paused (as the usual
//   engine). isClipPlaying: the main voice only. A scheduled PlayDelayed counts as playing from the call.
// - mute and volume change only the audible volume; time runs on as usual.
// - pitch scales the speed of every voice: a clip of length L at pitch p lasts L / p. Pitch 0 holds every voice
//   (it never ends).
// - playOnAwake (default true): plays the clip each time the source becomes active-and-enabled. Becoming
//   inactive or disabled stops it (as Stop).
// - AudioListener::SetPause(true) holds every source of the world (positions freeze; isPlaying unchanged).
// - Changing the clip to another one stops the main voice (one-shots go on).
// Designer fields: clip, volume, pitch, loop, mute, playOnAwake (volume and pitch are brought into range when
// the source becomes active-and-enabled). Entry points by name: Play, PlayDelayed, Pause, UnPause, Stop,
// SetVolume, SetPitch, SetLoop, SetMute, SetTime. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"

namespace engine {

class MediaService;

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource, engine::Behaviour)

 public:
  AudioSource();
  ~AudioSource() override;

  static void Describe(TypeBuilder<AudioSource>& t);

  const AudioClipRef& clip() const { return clip_; }
  void SetClip(AudioClipRef clip);
  float volume() const { return volume_; }  // default 1
  void SetVolume(float volume);              // clamped to 0..1; non-finite refused (logged)
  float pitch() const { return pitch_; }     // default 1
  void SetPitch(float pitch);                // clamped to 0..3; non-finite refused (logged)
  bool loop() const { return loop_; }        // the main voice only; default false
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  bool isPlaying() const;
  bool isClipPlaying() const;  // the main voice sounds (not paused)
  bool isPaused() const { return paused_; }

  // Seconds into the main voice (0..clip length; within the lap when looping). While no main voice plays: the
  // start position the next Play uses (0 unless set). SetTime clamps to 0..clip length (a non-looping voice set
  // to its length ends at once); non-finite values are refused (logged).
  float time() const;
  void SetTime(float seconds);

  void Play();
  // Plays the main voice after `delay` seconds of game time (negative or non-finite count as 0).
  void PlayDelayed(float delay);
  void Pause();
  void UnPause();
  void Stop();
  // Starts a one-shot of `clip` at volume x volumeScale (volumeScale < 0 counts as 0; non-finite refused).
  void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);

  // What this source started, oldest first (the last kPlayHistoryLimit entries), for tests and diagnostics.
  struct PlayRecord {
    std::string clipName;
    double startTime = 0;  // game time at which it starts sounding (after any delay)
    bool oneShot = false;
    float volumeScale = 1.0f;
  };
  static constexpr std::size_t kPlayHistoryLimit = 256;
  const std::vector<PlayRecord>& playHistory() const { return history_; }
  void ClearPlayHistory() { history_.clear(); }

  // The voices sounding now (main first, then one-shots in start order); a delayed main voice is listed at its
  // start position. audibleVolume = volume x volumeScale x listener volume, 0 when muted.
  struct VoiceInfo {
    std::string clipName;
    bool oneShot = false;
    float time = 0;  // seconds into its clip
    float audibleVolume = 0;
    const AudioClip* clip = nullptr;  // the clip itself (kept alive by the source while the voice sounds)
  };
  std::vector<VoiceInfo> activeVoices() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class MediaService;

  // A voice's position is anchorPos + (now - anchorTime) x pitch while running and now > anchorTime (before
  // that: anchorPos, i.e. still in its delay). While frozen, anchorPos is the held position and anchorTime the
  // delay that was left.
  struct Voice {
    AudioClipRef clip;
    float volumeScale = 1.0f;
    double anchorTime = 0;
    double anchorPos = 0;
    bool oneShot = false;
  };

  double Now() const;
  bool frozen() const { return paused_ || held_; }
  bool Loops(const Voice& v) const { return loop_ && !v.oneShot; }
  double RunningPosition(const Voice& v, double now) const;
  double Position(const Voice& v, double now) const;  // wrapped into the lap for a looping voice
  bool Ended(const Voice& v, double now) const;
  void Settle(double now);  // drops ended voices
  void Freeze(double now);
  void Thaw(double now);
  void SetFrozenFlags(bool paused, bool held);
  void StartMain(double delay);
  void Record(const Voice& v, double startTime);
  bool CanPlay(const char* operation) const;
  // Called by the media clock.
  void SetHeld(bool held) { SetFrozenFlags(paused_, held); }

  AudioClipRef clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
  bool held_ = false;  // the listener is paused
  bool mainActive_ = false;
  Voice main_;
  double startPosition_ = 0;  // set by SetTime while no main voice plays
  std::vector<Voice> oneShots_;
  std::vector<PlayRecord> history_;
  MediaService* service_ = nullptr;  // while registered (active-and-enabled)
};

}  // namespace engine
