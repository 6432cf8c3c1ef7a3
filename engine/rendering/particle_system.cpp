/*
 * Models a particle effect without storing any particles: the number alive is computed from the
 * elapsed time, the emission settings and the moments of the last stop and clear. The public calls
 * pick the systems to act on and run the matching Self method on each, which changes only the
 * state and those time marks. AdvanceFrame moves elapsed_ on and turns a finished system to
 * Stopped. OnEnable joins the frame clock, and OnDisable or OnDestroy leaves it.
 */
#include "engine/rendering/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"

namespace engine {

namespace {
// Keeps the cycle length above zero, as CountAt and time() divide by it.
constexpr double kMinDuration = 0.05;
// Lets a quotient or product that rounding left just below a whole number still count as that
// number.
constexpr double kEpsilon = 1e-9;
}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("main", &ParticleSystem::main_)
      .Field("emission", &ParticleSystem::emission_)
      .Field("material", &ParticleSystem::material_);
  t.Method("Play", &ParticleSystem::PlayEntry);
  t.Method("Stop", &ParticleSystem::StopEntry);
  t.Method("Pause", &ParticleSystem::PauseEntry);
  t.Method("Clear", &ParticleSystem::ClearEntry);
}

ParticleSystem::~ParticleSystem() = default;

double ParticleSystem::Duration() const {
  const double d = main_.duration;
  return std::isfinite(d) && d >= kMinDuration ? d : kMinDuration;
}

double ParticleSystem::Lifetime() const {
  const double l = main_.startLifetime;
  return std::isfinite(l) && l > 0.0 ? l : 0.0;
}

double ParticleSystem::EmissionEnd() const {
  double end = main_.loop ? std::numeric_limits<double>::infinity() : Duration();
  // A looping system has no end of its own, so only a stop bounds it.
  if (stoppedAt_ >= 0.0) end = std::min(end, stoppedAt_);
  return end;
}

// Counts emissions in the window (lo, hi]. With lifetime 5 at t = 7, lo is 2 and hi is 7, so a
// rate of 10 gives 70 - 20 = 50.
int ParticleSystem::CountAt(double t) const {
  if (!emission_.enabled) return 0;
  const double lo = std::max(t - Lifetime(), clearedAt_);  // alive: emitted after lo
  const double hi = std::min(t, EmissionEnd());             // ... and at or before hi
  if (!(hi > lo) || hi < 0.0) return 0;
  double count = 0.0;
  const double rate = emission_.rateOverTime;
  if (std::isfinite(rate) && rate > 0.0) {
    // Emission instants k / rate, k >= 1.
    auto upTo = [rate](double x) { return x <= 0.0 ? 0.0 : std::floor(x * rate + kEpsilon); };
    count += upTo(hi) - upTo(lo);
  }
  const double d = Duration();
  for (const ParticleBurst& burst : emission_.bursts) {
    if (burst.count <= 0 || !std::isfinite(burst.time) || burst.time < 0.0f || burst.time >= d) continue;
    const double bt = burst.time;
    // Cycles k >= 0 with lo < k * d + bt <= hi (only k = 0 without loop).
    double kMin = std::floor((lo - bt) / d + kEpsilon) + 1.0;
    if (kMin < 0.0) kMin = 0.0;
    double kMax = std::floor((hi - bt) / d + kEpsilon);
    if (!main_.loop) kMax = std::min(kMax, 0.0);
    if (kMax >= kMin) count += (kMax - kMin + 1.0) * burst.count;
  }
  const double cap = std::max(main_.maxParticles, 0);
  // Capping before the cast keeps a large count within int.
  return static_cast<int>(std::min(count, cap));
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  state_ = State::Playing;
  elapsed_ = 0.0;
  stoppedAt_ = -1.0;
  // Must lie below 0: the window excludes its lower end, so a mark of 0 would drop a burst at time
  // 0.
  clearedAt_ = -1.0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  // A repeated stop keeps the first mark. Moving it from 2 to 3 would add particles for that extra
  // second.
  if (state_ != State::Stopped) {
    state_ = State::Stopped;
    stoppedAt_ = elapsed_;
  }
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) clearedAt_ = elapsed_;
}

void ParticleSystem::PauseSelf() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::ClearSelf() { clearedAt_ = elapsed_; }

namespace {
template <class F>
void ForSystems(ParticleSystem& self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  // On this path the system itself is reached only through the lookup.
  for (ParticleSystem* p : self.gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSystems(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PauseSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && emission_.enabled && elapsed_ < EmissionEnd();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // A playing or paused system counts as alive even with no particles out.
  if (!withChildren) return CountAt(elapsed_) > 0 || state_ != State::Stopped;
  for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (p->CountAt(p->elapsed_) > 0 || p->state_ != State::Stopped) return true;
  }
  return false;
}

int ParticleSystem::particleCount() const { return CountAt(elapsed_); }

float ParticleSystem::time() const {
  if (state_ == State::Stopped) return 0.0f;
  const double d = Duration();
  // At elapsed 12 with duration 5, a looping system reads 2 and any other reads 5.
  return static_cast<float>(main_.loop ? std::fmod(elapsed_, d) : std::min(elapsed_, d));
}

void ParticleSystem::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
  if (state_ == State::Paused) return;
  // A stopped system keeps its time running until the last particle has died.
  if (state_ == State::Stopped && CountAt(elapsed_) == 0) return;
  double speed = main_.simulationSpeed;
  // Time must not run backwards or become NaN, which elapsed_ would then keep.
  if (!std::isfinite(speed) || speed < 0.0) speed = 0.0;
  double dt = main_.useUnscaledTime ? unscaledDeltaTime : deltaTime;
  if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
  elapsed_ += dt * speed;
  // With duration 5 and lifetime 5, steady emission ends at 5 and the system stops on the first
  // frame at or past 10.
  if (state_ == State::Playing && elapsed_ >= EmissionEnd() && CountAt(elapsed_) == 0) {
    state_ = State::Stopped;
    stoppedAt_ = elapsed_;
  }
}

void ParticleSystem::OnEnable() {
  FrameClock::Of(*this).Join(*this, *this);
  joined_ = true;
  if (main_.playOnAwake) {
    // Play may have reached this system while it was inactive. Forcing Stopped makes PlaySelf
    // restart from 0 instead of returning early or resuming.
    state_ = State::Stopped;
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  // joined_ lets OnDisable and OnDestroy both run while leaving the clock just once.
  if (joined_) {
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

void ParticleSystem::OnDestroy() {
  if (joined_) {
    if (auto* clock = world().FindService<FrameClock>()) clock->Leave(*this);
    joined_ = false;
  }
}

}  // namespace engine
