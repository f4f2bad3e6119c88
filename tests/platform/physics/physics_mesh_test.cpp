// Collider meshes: the annular sector builder and the checks on meshes handed to colliders.
#include <array>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Builds annular sectors and checks them by triangle count and vertex position, then hands meshes
// to MeshCollider components. A refused mesh must leave sharedMesh() null and put a fitting
// message in the log, while a good one is held by pointer and logs nothing. The fixture's logLines
// collects the messages, so the tests clear it or rely on it being empty before they look.
TEST(AnnularSectorTest, ClosedSolidOfTheAskedSize) {
  const platform::PhysicsMesh ring = platform::MakeAnnularSector(0.5f, 2, -0.15f, 0.15f, 0, 36, 6);
  EXPECT_TRUE(ring.Validate().empty());
  // Each of the 6 steps has four surfaces of two triangles, and each end face adds two more: 6 * 8
  // + 4 = 52.
  EXPECT_EQ(ring.triangleCount(), 6u * 8 + 4);  // top, bottom, two walls per step; two end faces
  for (const glm::vec3& p : ring.positions) {
    const float r = glm::length(glm::vec2(p.x, p.z));
    // The radius is recomputed from x and z and so needs a tolerance, while the heights below must
    // come through exactly as given.
    EXPECT_TRUE(std::abs(r - 0.5f) < 1e-5f || std::abs(r - 2) < 1e-5f);
    EXPECT_TRUE(p.y == -0.15f || p.y == 0.15f);
  }
  const platform::PhysicsMesh pie = platform::MakeAnnularSector(0, 1, 0, 1, 0, 360, 12);
  // With an inner radius of 0 the top and bottom need one triangle each per step, and the outer
  // wall two, so 12 * 4 = 48.
  EXPECT_EQ(pie.triangleCount(), 12u * 4);  // no inner wall, no end faces
}

TEST(AnnularSectorTest, BadArgumentsGiveAnEmptyMesh) {
  platform::Debug::SetEchoToStderr(false);
  // The order is inner radius, outer radius, bottom, top, start angle, end angle. Each row breaks
  // one rule and keeps the rest valid, so the empty result can be traced to that rule.
  for (const auto& args : std::vector<std::array<float, 6>>{{2, 1, 0, 1, 0, 36},      // inner > outer
                                                            {0, 1, 1, 1, 0, 36},      // no height
                                                            {0, 1, 0, 1, 36, 36},     // no arc
                                                            {0, 1, 0, 1, 0, 400}}) {  // more than a turn
    EXPECT_EQ(platform::MakeAnnularSector(args[0], args[1], args[2], args[3], args[4], args[5], 4).triangleCount(), 0u);
  }
  // All six measures are valid here; zero steps alone must give the empty mesh.
  EXPECT_EQ(platform::MakeAnnularSector(0, 1, 0, 1, 0, 36, 0).triangleCount(), 0u);
  platform::Debug::SetEchoToStderr(true);
}

struct BadMesh {
  const char* name;
  platform::PhysicsMesh mesh;
  // A piece of the expected log message, not the whole text.
  const char* problem;
};

class BadMeshTest : public PhysicsTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshTest, IsRefusedWithAClearError) {
  const auto mesh = std::make_shared<const platform::PhysicsMesh>(GetParam().mesh);
  // The second collider gets the very same mesh object. It must be refused with its own message,
  // so a remembered verdict on the mesh may not silence the error.
  for (const char* name : {"Segment", "Another segment of the same mesh"}) {
    // Without this the second round could pass on the message left by the first.
    logLines.clear();
    auto* collider = platform::GameObject::Create(name)->AddComponent<platform::MeshCollider>(mesh);
    EXPECT_EQ(collider->sharedMesh(), nullptr) << name;
    ASSERT_FALSE(logLines.empty()) << name;
    EXPECT_NE(logLines.back().find(GetParam().problem), std::string::npos) << logLines.back();
  }
  Ball ball = MakeBall(1, true);
  PhysicsSteps(30);
  EXPECT_TRUE(ball.log->collisions.empty());
}

TEST_F(PhysicsTest, AMeshSharedByManyCollidersIsTakenByEach) {
  const auto mesh =
      std::make_shared<const platform::PhysicsMesh>(platform::MakeAnnularSector(0.5f, 2, -0.15f, 0.15f, 0, 36, 6));
  for (int i = 0; i < 3; ++i) {
    auto* collider = platform::GameObject::Create("Segment")->AddComponent<platform::MeshCollider>(mesh);
    // Compares pointers: the collider must hold the shared mesh itself, not an equal copy.
    EXPECT_EQ(collider->sharedMesh(), mesh);
  }
  EXPECT_TRUE(logLines.empty());
}

// Positions come first, then indices. Three positions allow indices 0 to 2, so 3 is just out of
// range, and four indices leave one over after a full triangle.
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMeshTest,
    ::testing::Values(BadMesh{"Empty", {}, "no triangles"},
                      BadMesh{"IndexOutOfRange", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}, "out of range"},
                      BadMesh{"PartialTriangle", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}}, "multiple of 3"},
                      BadMesh{"NotFinite", {{{0, 0, 0}, {1, 0, 0}, {0, NAN, 1}}, {0, 1, 2}}, "not finite"}),
    [](const ::testing::TestParamInfo<BadMesh>& info) { return info.param.name; });

}  // namespace
}  // namespace physics_test
