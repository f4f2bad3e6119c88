#pragma once
// The designer's numbers for the game scene, tuned for 60 frames per second. Its
// colours are the colour pattern's, painted when the scene starts.

namespace torre::tuning {

// Physics runs once per frame at 60 frames per second, so the ball moves as smoothly
// as it is drawn (a 50 Hz step would judder against a 60 Hz display).
inline constexpr float kFixedStep = 1.0f / 60;

// Tower: rings 3 units apart leave room for a full bounce between two of them; eight
// rings below the ball fill the screen down to its bottom edge.
inline constexpr float kPlatformDistance = 3.0f;
inline constexpr int kPrimerasPlataformas = 8;
inline constexpr float kFirstPlatformHeight = 0.0f;
inline constexpr float kBallRadius = 0.28f;
inline constexpr float kBallOrbitRadius = 1.6f;  // the ball hangs over the middle of the rings
inline constexpr float kBallStartHeight = 2.4f;

// Camera: 55 degrees high shows the whole tower's width on a 9:16 screen; narrower
// screens (9:20, 9:21) keep that width and see more height instead.
inline constexpr float kCameraFieldOfView = 55.0f;
inline constexpr float kCameraTunedAspect = 9.0f / 16.0f;
// Behind and above the ball, looking down on it. At a run's end it comes closer, only
// so far that the ring the ball lies on still fits the screen's width.
inline constexpr float kCameraDistance = 9.5f;
inline constexpr float kCameraHeight = 4.2f;
inline constexpr float kCameraPitch = 22.0f;
inline constexpr float kCameraZoomedDistance = 9.0f;

// Ball motor. Rising, the ball feels its own gravity, the motor's equal push and one
// more gravity (fallMultiplier 1): about 29 units/s². A launch of 12.4 units/s then
// peaks about 2.6 units up and lands 0.85 s later, a lively but readable bounce.
inline constexpr float kJumpVelocity = 12.4f / kFixedStep;
inline constexpr float kFallVelocityLimit = 12.0f;  // a fall starts capped just under the launch speed
inline constexpr float kFallMultiplier = 1.0f;
inline constexpr float kFallAcceleration = 0.6f;  // a long fall speeds up by 60% a second ...
inline constexpr float kMaxFallVelocity = 26.0f;  // ... to at most 26 units/s (0.43 units a frame)
inline constexpr float kBoostFallVelocity = 20.0f;

// Rotation: a drag across the whole screen in half a second turns the tower about
// 600 degrees a second; slow frames get up to twice the turn.
inline constexpr float kSensitivityMob = 5.0f;
inline constexpr float kAjusteLag = 2.0f;

// Level end: two seconds to enjoy the splash before the next level loads.
inline constexpr float kRestartDelay = 2.0f;
// An interstitial every third restart.
inline constexpr int kReiniciosParaIntersticial = 3;
// Stars per coin on a bonus level (other levels pay 7).
inline constexpr int kBonusValorMoneda = 10;
// A coin is taken within this reach of where it is drawn (0.9 above its ring): a box
// wider than the coin that stands from just above the ring to the top of a bounce, so a
// ball that passes over the coin while the tower turns under it takes it. A touch of the
// drawn coin alone took about one coin in ten.
inline constexpr float kCoinReachWidth = 1.2f;
inline constexpr float kCoinReachBottom = 0.3f;  // above the ring's centre, clear of its top face
inline constexpr float kCoinReachTop = 2.6f;     // under the ring above (3 units up)

// Physics layers: the tower axis looks only for the finish platform.
inline constexpr int kAxisLayer = 9;
inline constexpr int kFinishLayer = 10;

// Pool sizes. A pool hands out its oldest copy again, so a ring shape needs as many
// copies as rings of that shape can be in play at once (eight below the ball and the
// one it is passing), or a ring would vanish from the tower and jump to the bottom.
// The easy shapes are drawn from narrow ranges (three shapes for the first six rings of
// a level) and get six; the medium and hard ones are drawn from ten or more, where five
// of one shape among nine rings is rare enough.
inline constexpr int kEasyRingPoolSize = 6;
inline constexpr int kFirstRingPoolSize = 12;  // the first easy ring builds every ring of an easy level
inline constexpr int kRingPoolSize = 5;
inline constexpr int kCoinPoolSize = 4;
inline constexpr int kBoostPoolSize = 2;
inline constexpr int kSplashPoolSize = 6;
// A debris burst shows for a second; the fastest fall (26 units/s, rings 3 apart) passes
// nine rings in that time: every pass keeps its own burst, with room to spare.
inline constexpr int kDebrisPoolSize = 12;
inline constexpr int kMarkPoolSize = 24;

}  // namespace torre::tuning
