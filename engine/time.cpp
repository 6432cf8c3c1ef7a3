/*
 * Reads the current world's clock and narrows its values for callers. Clock() looks the world up
 * afresh on each call, and the getters return fixed fallbacks when there is none. deltaTime, time
 * and timeAsDouble switch to the fixed-step values while inFixedStep is set. Without a world the
 * setters do nothing, not even log.
 */
#include "engine/time.h"

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {
const detail::TimeState* Clock() {
  const detail::WorldState* s = detail::CurrentStateOrNull();
  return s == nullptr ? nullptr : &s->clock;
}
}  // namespace

float Time::deltaTime() {
  const auto* c = Clock();
  if (c == nullptr) return 0.0f;
  return static_cast<float>(c->inFixedStep ? c->fixedDeltaTime : c->deltaTime);
}
float Time::time() {
  const auto* c = Clock();
  if (c == nullptr) return 0.0f;
  return static_cast<float>(c->inFixedStep ? c->fixedTime : c->time);
}
// Keeps the precision that time() loses: near 100000 seconds, neighbouring float values are about
// 0.008 s apart.
double Time::timeAsDouble() {
  const auto* c = Clock();
  return c == nullptr ? 0.0 : (c->inFixedStep ? c->fixedTime : c->time);
}
float Time::unscaledDeltaTime() {
  const auto* c = Clock();
  return c == nullptr ? 0.0f : static_cast<float>(c->unscaledDeltaTime);
}
float Time::unscaledTime() {
  const auto* c = Clock();
  return c == nullptr ? 0.0f : static_cast<float>(c->unscaledTime);
}
float Time::fixedDeltaTime() {
  const auto* c = Clock();
  return c == nullptr ? 0.02f : static_cast<float>(c->fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
  detail::WorldState* s = detail::CurrentStateOrNull();
  if (s == nullptr) return;
  // The negated test also refuses NaN, for which every comparison is false.
  if (!(seconds > 0.0f)) {
    Debug::LogError("Time::SetFixedDeltaTime: the fixed step must be > 0");
    return;
  }
  s->clock.fixedDeltaTime = seconds;
}
float Time::fixedTime() {
  const auto* c = Clock();
  return c == nullptr ? 0.0f : static_cast<float>(c->fixedTime);
}
float Time::smoothDeltaTime() {
  const auto* c = Clock();
  return c == nullptr ? 0.0f : static_cast<float>(c->smoothDeltaTime);
}
int Time::frameCount() {
  const auto* c = Clock();
  return c == nullptr ? 0 : static_cast<int>(c->frameCount);
}
float Time::realtimeSinceStartup() {
  const auto* c = Clock();
  if (c == nullptr) return 0.0f;
  // steady_clock never jumps when the system time is changed, and neither timeScale nor the fixed
  // step plays a part here.
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - c->startedAt).count();
}
float Time::timeScale() {
  const auto* c = Clock();
  return c == nullptr ? 1.0f : static_cast<float>(c->timeScale);
}
void Time::SetTimeScale(float scale) {
  detail::WorldState* s = detail::CurrentStateOrNull();
  if (s == nullptr) return;
  // Refuses NaN as well as negative values, while 0 passes.
  if (!(scale >= 0.0f)) {
    Debug::LogError("Time::SetTimeScale: the time scale must be >= 0");
    return;
  }
  s->clock.timeScale = scale;
}
bool Time::inFixedTimeStep() {
  const auto* c = Clock();
  return c != nullptr && c->inFixedStep;
}

}  // namespace engine
