#pragma once
// ParticleSystem: the play state of a particle effect on the frame clock (no particles are simulated or drawn;
// particleCount is a simple model for tests and the headless driver). A Component: it runs while its object is
// active in the hierarchy.
//
// Clock. While playing (and while stopped with particles still alive) the system's time advances once per frame
// in the rendering frame-clock pass (end of frame, docs/rendering.md) by the frame's game time (main.useUnscaledTime:
// the frame time) x main.simulationSpeed. A paused system's time stands still.
//
// Life:
// - main.playOnAwake (default true): the system starts playing, from time 0, each time its object becomes active
//   in the hierarchy (the first activation included). Deactivating the object stops it and clears its particles.
// - Play: starts from time 0 (leftover particles of an earlier run are cleared), resumes a paused system, does
//   nothing to a playing one.
// - Emission runs for main.duration seconds (>= 0.05; a smaller or non-finite value counts as 0.05), then again
//   each cycle when main.loop (default true). A system that is not looping stops by itself once it has
//   finished emitting and its last particle has died (main.startLifetime later; at once when it emitted nothing):
//   from then isPlaying is false and isStopped true.
// - Stop(StopEmitting) ends emission at once: isPlaying is false and isStopped true at once, the particles already
//   out live on (IsAlive) until their lifetime ends. Stop(StopEmittingAndClear) also clears them. Pause freezes
//   time (isPaused); Clear removes the particles now out (a playing system goes on emitting).
// - withChildren (default true, as the usual engine): the call also applies to every ParticleSystem below this
//   object, inactive ones included.
//
// particleCount: the particles emitted within the last main.startLifetime seconds (at emission.rateOverTime per
// second, the first one 1 / rate after the start, plus the bursts of each cycle at their times), less those
// cleared, capped at main.maxParticles. 0 while stopped without live particles.
//
// main.startColor and the other main values are plain settable data, read by a renderer backend.
//
// Look. `material` (designer field "material", a material asset) gives the picture every particle is drawn
// with: its texture spread over the particle's square of main.startSize, tinted by main.startColor times the
// material's colour. Without a material, or with one that names no texture, a backend has nothing but the flat
// square to draw (the content check counts such a system a fault).

#include <utility>
#include <vector>

#include "engine/assets/material.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/rendering/frame_clock.h"

namespace engine {

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 0;
  static void Describe(RecordBuilder<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component, private FrameClockClient {
  ENGINE_COMPONENT(ParticleSystem, engine::Component)

 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::white;
    float startLifetime = 5.0f;  // seconds; < 0 counts as 0
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float simulationSpeed = 1.0f;  // < 0 or non-finite counts as 0
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    static void Describe(RecordBuilder<MainModule>& r) {
      r.Field("duration", &MainModule::duration)
          .Field("loop", &MainModule::loop)
          .Field("playOnAwake", &MainModule::playOnAwake)
          .Field("startColor", &MainModule::startColor)
          .Field("startLifetime", &MainModule::startLifetime)
          .Field("startSpeed", &MainModule::startSpeed)
          .Field("startSize", &MainModule::startSize)
          .Field("simulationSpeed", &MainModule::simulationSpeed)
          .Field("useUnscaledTime", &MainModule::useUnscaledTime)
          .Field("maxParticles", &MainModule::maxParticles);
    }
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second; < 0 or non-finite counts as 0
    std::vector<ParticleBurst> bursts;
    static void Describe(RecordBuilder<EmissionModule>& r) {
      r.Field("enabled", &EmissionModule::enabled)
          .Field("rateOverTime", &EmissionModule::rateOverTime)
          .Field("bursts", &EmissionModule::bursts);
    }
  };

  ParticleSystem() = default;
  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  const MaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialRef material) { material_ = std::move(material); }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  // Particles out (this system, or any below it too with withChildren).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const;
  // Seconds into the current cycle (0 when stopped).
  float time() const;
  // Seconds since Play (not wrapped by cycles), for tests and the driver.
  float totalTime() const { return static_cast<float>(elapsed_); }

  static void Describe(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };

  void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void PauseSelf();
  void ClearSelf();
  double Duration() const;
  double Lifetime() const;
  double EmissionEnd() const;
  int CountAt(double t) const;
  // Entry points by name (no arguments).
  void PlayEntry() { Play(); }
  void StopEntry() { Stop(); }
  void PauseEntry() { Pause(); }
  void ClearEntry() { Clear(); }

  MainModule main_;
  EmissionModule emission_;
  MaterialRef material_;
  State state_ = State::Stopped;
  double elapsed_ = 0.0;         // seconds since Play
  double stoppedAt_ = -1.0;      // Stop ended emission here (< 0: not stopped)
  double clearedAt_ = -1.0;      // particles emitted at or before this are gone
  bool joined_ = false;
};

}  // namespace engine
