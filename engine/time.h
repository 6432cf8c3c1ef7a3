#pragma once
// Time: the clock of the current world. The host advances it with World::Step(frameSeconds); nothing reads the
// wall clock except realtimeSinceStartup. Read outside any world: all zero (timeScale 1, fixedDeltaTime 0.02).
//
// Inside the fixed steps (FixedUpdate, the physics step, contact callbacks, WaitForFixedUpdate resumptions)
// deltaTime() is fixedDeltaTime and time() is fixedTime, as in the usual engine.

namespace engine {

class Time {
 public:
  static float deltaTime();          // this frame's game time (frame time x timeScale)
  static float time();               // game time at the start of this frame
  static double timeAsDouble();
  static float unscaledDeltaTime();  // this frame's frame time
  static float unscaledTime();
  static float fixedDeltaTime();     // default 0.02
  static void SetFixedDeltaTime(float seconds);  // values <= 0 are refused (logged)
  static float fixedTime();          // game time of the current / last fixed step
  static float smoothDeltaTime();    // deltaTime smoothed over recent frames
  static int frameCount();           // frames begun: 1 during the first Step
  static float realtimeSinceStartup();  // wall-clock seconds since the world was made
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused (logged); 0 pauses game time
  static bool inFixedTimeStep();
};

}  // namespace engine
