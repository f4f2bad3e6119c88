/*
 * Checks how a ball's shadow is placed, sized and switched on or off from what lies below the
 * ball. The fixture builds one flat box as the surface and wires a ball and a decal to a
 * DecalController; BallAt then moves the ball and runs one frame, after which the tests read the
 * shadow's transform, hitDistance and the decal. Distance and size carry over from frame to frame,
 * so the order of the BallAt calls matters.
 */
#include "ball/decal_controller.h"

#include "platform/physics/box_collider.h"
#include "platform/render/shadow_decal.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

constexpr int kSurfaceLayer = 8;
// Not zero, so a shadow lying on the surface can be told from one dropped to height 0.
constexpr float kSurfaceTop = 1;

// No render backend, as in headless runs: the shadow casts its ray all the same, since
// the ray cast shapes the physics steps that follow.
class ShadowTest : public WorldObjectsTest {
 protected:
  void SetUp() override {
    GameObject* ring = GameObject::Create("Ring");
    ring->layer = kSurfaceLayer;
    ring->transform().SetPosition({0, kSurfaceTop - 0.5f, 0});
    ring->AddComponent<platform::BoxCollider>(glm::vec3(10, 1, 10));

    ball = GameObject::Create("Ball");
    GameObject* shadow = GameObject::Create("Shadow");
    // The odd z scale shows that sizing changes x and y and leaves z alone.
    shadow->transform().SetLocalScale({1, 1, 0.7f});
    decal = shadow->AddComponent<platform::ShadowDecal>();
    shadow_ = shadow->AddComponent<torre::DecalController>();
    shadow_->player = ball;
    shadow_->decal = decal;
    shadow_->maxSize = 1;
    shadow_->minSize = 0.2f;
    shadow_->minPlayerY = 0.5f;
    shadow_->maxPlayerY = 3;
    shadow_->layerMask = 1 << kSurfaceLayer;
  }

  // The ball `height` above the surface; one frame.
  void BallAt(float height) {
    ball->transform().SetPosition({0.4f, kSurfaceTop + height, -1.25f});
    Step();
  }
  [[nodiscard]] glm::vec3 ShadowScale() const { return shadow_->transform().localScale(); }

  GameObject* ball = nullptr;
  platform::ShadowDecal* decal = nullptr;
  torre::DecalController* shadow_ = nullptr;
};

TEST_F(ShadowTest, ShrinksFromMaxSizeToMinSizeAsTheBallRises) {
  struct Case {
    float height;
    float size;
  };
  // Between the bounds 0.5 and 3 the size falls linearly from 1 to 0.2. Height 1.75 is halfway,
  // giving 1 - 0.5 * 0.8 = 0.6; 2.5 is at 0.8 of the way, giving 0.36. Height 0.3 is clamped to
  // size 1.
  for (const Case& c : {Case{0.3f, 1}, Case{0.5f, 1}, Case{1.75f, 0.6f}, Case{2.5f, 0.36f}}) {
    const std::uint32_t rebuilt = decal->version();
    BallAt(c.height);
    EXPECT_NEAR(shadow_->hitDistance, c.height, 1e-4f);
    ExpectNear(shadow_->transform().position(), {0.4f, kSurfaceTop, -1.25f});
    ExpectNear(ShadowScale(), {c.size, c.size, 0.7f});
    EXPECT_EQ(decal->version(), rebuilt + 1) << "rebuilt every frame";
    EXPECT_TRUE(decal->enabled()) << "a surface below: the shadow shows";
  }
}

TEST_F(ShadowTest, OutOfReachDropsToZeroAndKeepsItsSize) {
  BallAt(1.75f);
  BallAt(10);  // beyond maxPlayerY
  ExpectNear(shadow_->transform().position(), {0.4f, 0, -1.25f});
  EXPECT_NEAR(shadow_->hitDistance, 1.75f, 1e-4f);
  ExpectNear(ShadowScale(), {0.6f, 0.6f, 0.7f});
  EXPECT_FALSE(decal->enabled()) << "no shadow hangs over a gap";

  shadow_->layerMask = 1 << (kSurfaceLayer + 1);  // a surface on another layer is no surface
  // A hit at 0.3 would give size 1, so the 0.6 expected below shows the miss kept the old
  // distance.
  BallAt(0.3f);
  ExpectNear(shadow_->transform().position(), {0.4f, 0, -1.25f});
  ExpectNear(ShadowScale(), {0.6f, 0.6f, 0.7f});
  EXPECT_FALSE(decal->enabled());

  shadow_->layerMask = 1 << kSurfaceLayer;
  BallAt(0.3f);
  EXPECT_TRUE(decal->enabled()) << "back over a surface";
}

TEST_F(ShadowTest, EqualHeightBoundsKeepMaxSize) {
  BallAt(2.5f);  // measured above the bounds set next
  shadow_->minPlayerY = shadow_->maxPlayerY = 2;
  // Equal bounds leave no range to divide by. At height 10 the kept distance is 2.5, and the size
  // must still go from 0.36 to 1.
  for (const float height : {10.0f, 0.3f, 1.9f}) {
    BallAt(height);
    SCOPED_TRACE(height);
    ExpectNear(ShadowScale(), {1, 1, 0.7f});
  }
}

}  // namespace
}  // namespace world_objects_test
