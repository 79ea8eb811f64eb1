#pragma once
// Clocks of the current Engine, advanced by Engine::Step(dt).
//
// Decided:
// - The first Step starts every clock at 0: time(), deltaTime(), unscaledTime() and
//   realtimeSinceStartup() read 0 during frame 1; from frame 2 each Step adds dt (real and
//   unscaled) and dt * timeScale (game time, dt capped at maximumDeltaTime()).
// - frameCount() is 0 before the first Step and N during the N-th.
// - Fixed steps are driven by scaled game time: none run while the time scale is 0. Inside a
//   fixed step, time() reads the fixed clock and deltaTime() the fixed step.
// - realtimeSinceStartup() is the sum of the real frame times given to Step (deterministic
//   headless; the desktop backend passes measured times).

#include <cstdint>

namespace engine {

class Time {
public:
    static float time();  // scaled game seconds
    static double timeAsDouble();
    static float deltaTime();  // scaled; exactly 0 at time scale 0
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);         // negative and NaN read as 0
    static float fixedDeltaTime();                 // always > 0 (default 0.02)
    static void SetFixedDeltaTime(float seconds);  // values <= 0 or NaN are refused
    static float fixedTime();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();  // default 1/3 s
    static void SetMaximumDeltaTime(float seconds);
    static std::int64_t frameCount();
    // True while the game plays (default); tests may clear it.
    static bool IsGameRunning();
    static void SetGameRunning(bool running);
};

}  // namespace engine
