#pragma once
// Frame time as game code reads it. The engine writes these once per frame (and
// switches deltaTime to fixedDeltaTime while FixedUpdate and the physics run).

namespace platform {

class Time {
 public:
  [[nodiscard]] static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  [[nodiscard]] static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  [[nodiscard]] static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
  // Scaled game time since start: what WaitForSeconds, Invoke and delayed Destroy count in.
  [[nodiscard]] static double time() { return time_; }
  [[nodiscard]] static double realtimeSinceStartup();
  [[nodiscard]] static int frameCount() { return frameCount_; }
  [[nodiscard]] static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // A frame's delta is capped so one long hitch cannot flood the fixed-step loop.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
  [[nodiscard]] static bool inFixedTimeStep() { return inFixedStep_; }

  // What the game asks of the display loop: -1 means the platform's default rate.
  [[nodiscard]] static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  [[nodiscard]] static bool vSync() { return vSync_; }
  static void SetVSync(bool on) { vSync_ = on; }

 private:
  friend class Engine;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double time_ = 0;
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline bool inFixedStep_ = false;
  static inline int targetFrameRate_ = -1;
  static inline bool vSync_ = true;
};

}  // namespace platform
