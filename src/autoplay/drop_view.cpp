#include "autoplay/drop_view.h"

#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "shared/tags.h"

namespace torre {
namespace {

// Just above the ring's top face, under the centre of a ball resting on it (a ray that
// starts inside the ball does not see it).
constexpr float kLookFrom = 0.2f;
// Deep enough for the next ring down (rings sit a few units apart), not the one after.
constexpr float kLookDepth = 4.5f;
// A hit this far below the ring's middle is on another ring.
constexpr float kRingHalfDepth = 0.4f;
// How far either side of the middle the player looks, and how finely.
constexpr int kLooksToEachSide = 30;
constexpr float kLookStep = 2.0f;
// Room left between the ball and a gap's rim, degrees: a ball that only just fits can
// come to rest on the rim.
constexpr float kRimMargin = 4.0f;
// Beyond this a deadly landing is far enough away not to matter.
constexpr float kEnoughClearance = 40.0f;

}  // namespace

DropLanding LandingAt(float angle, float radius, float ringHeight) {
  if (!platform::PhysicsWorld::Exists()) return DropLanding::Open;
  const float a = glm::radians(angle);
  const glm::vec3 origin{radius * std::sin(a), ringHeight + kLookFrom, radius * std::cos(a)};
  const auto hit = platform::PhysicsWorld::Current().Raycast(origin, {0, -1, 0}, kLookDepth);
  if (!hit || !hit->collider) return DropLanding::Open;
  if (hit->point.y > ringHeight - kRingHalfDepth) return DropLanding::Blocked;
  return hit->collider->gameObject()->CompareTag(tags::kMuerte) ? DropLanding::Deadly : DropLanding::Safe;
}

DropProfile LookThroughGap(float gapMiddle, float radius, float ringHeight) {
  DropProfile profile{kLookStep, {}};
  for (int i = -kLooksToEachSide; i <= kLooksToEachSide; ++i) {
    profile.landings.push_back(LandingAt(gapMiddle + static_cast<float>(i) * kLookStep, radius, ringHeight));
  }
  return profile;
}

float ChooseDropOffset(const DropProfile& profile, float halfWidth) {
  const int count = static_cast<int>(profile.landings.size());
  const int middle = count / 2;
  const int reach = static_cast<int>(std::ceil((halfWidth + kRimMargin) / profile.step));
  const auto at = [&](int i) { return i < 0 || i >= count ? DropLanding::Blocked : profile.landings[i]; };
  int best = middle;
  float bestClearance = -1;
  for (int i = 0; i < count; ++i) {
    bool fits = true;
    for (int j = i - reach; j <= i + reach && fits; ++j) fits = at(j) != DropLanding::Blocked;
    if (!fits) continue;
    float clearance = kEnoughClearance;
    for (int j = 0; j < count; ++j) {
      if (at(j) == DropLanding::Deadly)
        clearance = std::min(clearance, std::abs(static_cast<float>(j - i)) * profile.step);
    }
    const bool nearer = std::abs(i - middle) < std::abs(best - middle);
    if (clearance > bestClearance || (clearance == bestClearance && nearer)) {
      best = i;
      bestClearance = clearance;
    }
  }
  return static_cast<float>(best - middle) * profile.step;
}

}  // namespace torre
