// Ray casts: layer masks, triggers, reach, meshes seen from outside, and the scene as it is now.
#include <optional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Casts rays into small scenes and checks which collider is hit, where, and with what normal. The
// parameterized cases share a stack of three boxes and vary only the mask, the trigger setting and
// the reach; the other tests use rings, a ball or a floor. Several casts run without a physics
// step after the scene was built or turned, so the query itself has to take up the current
// transforms.
struct RayCase {
  const char* name;
  int layerMask;
  platform::QueryTriggers triggers;
  float maxDistance;
  const char* expected;  // the name of the object hit, or "" for none
  float hitY;
};

class LayerMaskTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // The boxes are 1 high, so their tops lie at 2.5, 0.5 and 4.5. Upper and Trigger share layer 3,
  // which means the mask alone cannot tell them apart and the trigger setting has to.
  void SetUp() override {
    AddBox("Upper", 3, 2, false);
    AddBox("Lower", 5, 0, false);
    AddBox("Trigger", 3, 4, true);
  }
  void AddBox(const char* name, int layer, float y, bool trigger) {
    auto* box = platform::GameObject::Create(name);
    box->layer = layer;
    box->transform().SetPosition({0, y, 0});
    box->AddComponent<platform::BoxCollider>(glm::vec3(1))->SetIsTrigger(trigger);
  }
};

TEST_P(LayerMaskTest, DownwardRayHitsOnlyWhatTheMaskAllows) {
  const RayCase c = GetParam();
  const std::optional<platform::RaycastHit> hit =
      physics.Raycast({0.1f, 10, 0.2f}, {0, -1, 0}, c.maxDistance, c.layerMask, c.triggers);
  // Rows that expect a miss end here, so the code below may dereference the hit.
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject()->name, c.expected);
  EXPECT_NEAR(hit->point.y, c.hitY, 1e-4f);
  EXPECT_NEAR(hit->point.x, 0.1f, 1e-4f);
  // The ray starts at y = 10 and its direction has length 1, so the distance is the drop: 7.5 to
  // the top of Upper, for example.
  EXPECT_NEAR(hit->distance, 10 - c.hitY, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
}

using platform::QueryTriggers;
constexpr float kFar = 100;
// The reaches bracket the tops: 7 falls short of Upper at 7.5, and 9.6 just gets to Lower at 9.5.
// Trigger, at 5.5, is within reach in TooShort but is ignored, and it comes before Upper once
// triggers are asked for.
INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMaskTest,
    ::testing::Values(RayCase{"AllLayers", platform::PhysicsWorld::allLayers, QueryTriggers::Ignore, kFar, "Upper",
                              2.5f},
                      RayCase{"LowerLayerOnly", 1 << 5, QueryTriggers::Ignore, kFar, "Lower", 0.5f},
                      RayCase{"UpperLayerOnly", 1 << 3, QueryTriggers::Ignore, kFar, "Upper", 2.5f},
                      RayCase{"OtherLayer", 1 << 4, QueryTriggers::Ignore, kFar, "", 0},
                      RayCase{"NoLayer", 0, QueryTriggers::Ignore, kFar, "", 0},
                      RayCase{"TriggersWhenAsked", 1 << 3, QueryTriggers::Collide, kFar, "Trigger", 4.5f},
                      RayCase{"TooShort", platform::PhysicsWorld::allLayers, QueryTriggers::Ignore, 7, "", 0},
                      RayCase{"JustLongEnough", 1 << 5, QueryTriggers::Ignore, 9.6f, "Lower", 0.5f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, MeshFacesAreHitFromOutsideOnly) {
  Ring ring = MakeRing(0);
  // The segment in front of the ball: radii 0.5 to 2, angles 252 to 288, heights -0.15 to 0.15.
  const float z = -kBallDistance;
  struct Face {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 normal;
  };
  // Each ray starts outside the solid. Even the one from the axis does, as it begins in the hole
  // within radius 0.5.
  for (const Face& f : {Face{{0, 3, z}, {0, -1, 0}, {0, 1, 0}},     // top
                        Face{{0, -3, z}, {0, 1, 0}, {0, -1, 0}},    // bottom
                        Face{{0, 0, -4}, {0, 0, 1}, {0, 0, -1}},    // outer wall
                        Face{{0, 0, 0}, {0, 0, -1}, {0, 0, 1}}}) {  // inner wall, from the axis
    const auto hit = physics.Raycast(f.origin, f.direction);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), ring.segments[7]);
    // At 270 degrees the ray meets the edge between two facets (252 + 3 * 6), whose normals are
    // each 3 degrees off. The cosine of 3 degrees is about 0.9986, which passes.
    EXPECT_GT(glm::dot(hit->normal, f.normal), 0.995f);  // walls are facets 6 degrees wide
  }
  // From inside the solid, its own faces are back faces.
  EXPECT_FALSE(physics.Raycast({0, 0, z}, {0, -1, 0}, 1).has_value());
}

TEST_F(PhysicsTest, RayStartingInsideAColliderPassesOutOfIt) {
  Ball ball = MakeBall(1);
  auto* floor = platform::GameObject::Create("Floor");
  floor->AddComponent<platform::BoxCollider>(glm::vec3(4, 1, 4));
  // The ray starts at the ball's centre. If the ball counted, the hit would be its own surface at
  // 0.25 instead of the floor's top at 0.5.
  const auto hit = physics.Raycast(ball.object->transform().position(), {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject(), floor);
  EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, RaySeesTheTowerAsTurnedThisFrame) {
  MakeRing(0, kBallAngle, {7});  // a gap under the ray
  MakeRing(-2);
  PhysicsStep();
  const glm::vec3 above{0, 3, -kBallDistance};
  // The ray falls through the gap in the upper ring and meets the lower ring's top at -1.85.
  EXPECT_NEAR(physics.Raycast(above, {0, -1, 0})->point.y, -2 + kRingTop, 1e-4f);
  // Half a turn takes the gap behind the tower and brings ring angle 90, inside segment 2 (72 to
  // 108 degrees), under the ray. The upper ring's top at 0.15 is now the first thing hit.
  Tower()->transform().SetLocalEulerAngles({0, 180, 0});  // no physics step since
  EXPECT_NEAR(physics.Raycast(above, {0, -1, 0})->point.y, kRingTop, 1e-4f);
}

TEST_F(PhysicsTest, BadRaysHitNothing) {
  // The ring lies right under the ray's start, so each miss is due to the bad direction or reach
  // and not to an empty scene.
  MakeRing(0);
  EXPECT_FALSE(physics.Raycast({0, 3, -kBallDistance}, {0, 0, 0}).has_value());
  EXPECT_FALSE(physics.Raycast({0, 3, -kBallDistance}, {0, -1, 0}, 0).has_value());
  EXPECT_FALSE(physics.Raycast({0, 3, -kBallDistance}, {0, -1, 0}, -5).has_value());
}

}  // namespace
}  // namespace physics_test
