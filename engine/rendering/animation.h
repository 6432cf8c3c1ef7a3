#pragma once
// Animation: the legacy clip player. It holds named clips with their lengths and plays one at a time on the frame
// clock (no curves are sampled; clips are timing only). A Behaviour: a disabled one keeps its state but its time
// stands still.
//
// - clips: name, length in seconds (< 0 or non-finite counts as 0) and wrap mode; Default takes the
//   component's wrapMode, and a wrapMode of Default means Once. Names should be unique: the first one of a name is
//   used.
// - clip: the default clip's name; when empty the first clip of the list is the default.
// - playAutomatically (default true): each time the component becomes active-and-enabled (object activation or
//   SetEnabled), it plays the default clip (Play()). Deactivating the object stops playback (rewound); disabling
//   the component only pauses it.
// - Play() / Play(name): plays that clip from time 0, stopping another one that is playing. A clip that is already
//   playing goes on without rewinding (as the usual engine). An unknown name, or Play() without any clip, logs a
//   warning and returns false.
// - Time advances once per frame in the rendering frame-clock pass (end of frame, docs/rendering.md) by the
//   frame's game time. Once: the clip ends when its time reaches its length (isPlaying false, time back to 0);
//   a 0-second clip ends in the first pass. Loop and PingPong: plays until stopped (time keeps counting; time()
//   reports the position within the cycle). ClampForever: holds at the end and stays playing until stopped.
// - Stop() stops and rewinds whatever plays; Stop(name) only that clip. Rewind(name) sets its time back to 0.

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/rendering/frame_clock.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
ENGINE_ENUM_NAMES(WrapMode, {WrapMode::Default, "Default"}, {WrapMode::Once, "Once"}, {WrapMode::Loop, "Loop"},
                  {WrapMode::PingPong, "PingPong"}, {WrapMode::ClampForever, "ClampForever"})

struct AnimationClipEntry {
  std::string name;
  float length = 0.0f;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  static void Describe(RecordBuilder<AnimationClipEntry>& r) {
    r.Field("name", &AnimationClipEntry::name)
        .Field("length", &AnimationClipEntry::length)
        .Field("wrapMode", &AnimationClipEntry::wrapMode);
  }
};

class Animation : public Behaviour, private FrameClockClient {
  ENGINE_COMPONENT(Animation, engine::Behaviour)

 public:
  Animation() = default;
  ~Animation() override;

  const std::vector<AnimationClipEntry>& clips() const { return clips_; }
  // Adds a clip (or, when the name is taken, replaces its length and wrap mode).
  void AddClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default);
  // Removes a clip (stopping it when it plays). Unknown names are ignored.
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(clips_.size()); }
  bool HasClip(std::string_view name) const { return Find(name) >= 0; }
  // The clip's length in seconds, or -1 for an unknown name.
  float GetClipLength(std::string_view name) const;

  const std::string& clip() const { return clip_; }
  void SetClip(std::string name) { clip_ = std::move(name); }
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool value) { playAutomatically_ = value; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  bool Play();
  bool Play(std::string_view name);
  // The same as Play(name): no blending is modelled.
  bool CrossFade(std::string_view name) { return Play(name); }
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);

  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // The clip playing now, or "".
  const std::string& playingClip() const;
  // Seconds into the playing clip's current cycle (0 when nothing plays); normalizedTime() = time / length
  // (not wrapped, 0 for a 0-second clip).
  float time() const;
  float normalizedTime() const;

  static void Describe(TypeBuilder<Animation>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;
  int Find(std::string_view name) const;
  int DefaultClip() const;
  WrapMode EffectiveWrap(int index) const;
  float Length(int index) const;
  void StartClip(int index);
  // Entry points by name.
  void PlayDefaultEntry() { Play(); }
  void PlayEntry(std::string_view name) { Play(name); }
  void StopEntry() { Stop(); }

  std::vector<AnimationClipEntry> clips_;
  std::string clip_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
  int playing_ = -1;     // index into clips_, or -1
  double time_ = 0.0;    // seconds into the playing clip (not wrapped)
  bool joined_ = false;
};

}  // namespace engine
