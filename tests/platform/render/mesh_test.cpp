/*
 * Builds meshes from shape parameters and checks them by geometry instead of by listing vertices:
 * bounds, triangle counts, winding and enclosed volume. SignedVolume carries the strongest check,
 * since a flipped or absent face changes its sum. The cache tests then cover sharing by parameter
 * value, refusal of bad shapes, and release in rounds, where each ReleaseUnused call ends one
 * round. The last test covers the consistency checks in the Mesh constructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_shapes.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

constexpr float pi = 3.14159265f;

// Volume enclosed by the triangles (divergence theorem): positive only for a closed
// surface whose triangles all wind outwards, and equal to the shape's volume only
// when no face is missing or flipped. Measured from a point off every plane through
// the origin, or the end caps of ring sectors would count for nothing.
double SignedVolume(const Mesh& mesh) {
  const MeshTriangles t = mesh.triangles();
  const glm::dvec3 o(3, 5, -7);
  double volume = 0;
  for (std::size_t i = 0; i < t.indices.size(); i += 3) {
    const glm::dvec3 a = glm::dvec3(t.positions[t.indices[i]]) - o;
    const glm::dvec3 b = glm::dvec3(t.positions[t.indices[i + 1]]) - o;
    const glm::dvec3 c = glm::dvec3(t.positions[t.indices[i + 2]]) - o;
    // Signed volume of the tetrahedron from o to this triangle. With o outside the shape, faces
    // turned towards it count negative and cancel the space between o and the shape, so a closed 1
    // x 2 x 3 cube sums to 6 wherever o lies.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return volume;
}

}  // namespace

TEST(Meshes, RingSectorHasTheBoundsAndTrianglesOfItsParameters) {
  const RingSectorShape rounded{.innerRadius = 1,
                                .outerRadius = 2,
                                .angle = 90,
                                .thickness = 0.4f,
                                .bevel = 0.1f,
                                .arcSegments = 12,
                                .bevelSegments = 2};
  const auto mesh = BuildMesh(rounded);
  ASSERT_TRUE(mesh);
  // From +z at angle 0 round to +x at 90 degrees, the full thickness about y = 0.
  ExpectNear(mesh->bounds().min, {0, -0.2f, 0});
  ExpectNear(mesh->bounds().max, {2, 0.2f, 2});
  // Profile of 4 corners x 3 points, swept over 12 arc steps, plus two fan caps.
  EXPECT_EQ(mesh->triangleCount(), 12u * 12u * 2u + 2u * 12u);

  // Without a bevel each profile corner is a single point: 4 points over 4 arc steps give 32
  // triangles, and two caps of 4 make 40. The arc ends at 30 degrees, so the largest x is 2 *
  // sin(30 degrees) = 1.
  const auto sharp = BuildMesh(RingSectorShape{
      .innerRadius = 1, .outerRadius = 2, .angle = 30, .thickness = 0.3f, .bevel = 0, .arcSegments = 4});
  ASSERT_TRUE(sharp);
  EXPECT_EQ(sharp->triangleCount(), 4u * 4u * 2u + 2u * 4u);
  ExpectNear(sharp->bounds().max, {2 * std::sin(pi / 6), 0.15f, 2});
}

TEST(Meshes, EveryShapeIsClosedAndWoundOutwards) {
  // Rounding a corner of radius r removes r^2 (1 - pi / 4), and four corners remove (4 - pi) r^2.
  // Here that leaves about 0.3914 of the 0.4 rectangle.
  const float ringArea = 1.0f * 0.4f - (4 - pi) * 0.1f * 0.1f;  // rounded rectangle profile
  struct Case {
    const char* name;
    MeshShape shape;
    double volume;
    double tolerance;  // relative
  } cases[] = {
      {"cube", CubeShape{{1, 2, 3}}, 6.0, 1e-6},
      // A 24-gon prism: 12 r^2 sin(15 degrees) per unit height.
      {"cylinder", CylinderShape{.radius = 0.5f, .height = 2, .segments = 24}, 2 * 12 * 0.25 * std::sin(pi / 12), 1e-5},
      {"sphere", SphereShape{.radius = 0.5f}, 4.0 / 3 * pi * 0.125, 0.03},
      {"capsule", CapsuleShape{.radius = 0.5f, .height = 2}, pi * 0.25 + 4.0 / 3 * pi * 0.125, 0.03},
      // Pappus: the profile's area swept along the arc of its centroid (r = 1.5).
      {"bevelled ring sector",
       RingSectorShape{.innerRadius = 1,
                       .outerRadius = 2,
                       .angle = 90,
                       .thickness = 0.4f,
                       .bevel = 0.1f,
                       .arcSegments = 12,
                       .bevelSegments = 2},
       ringArea * 1.5 * pi / 2, 0.02},
      // Four straight steps of 7.5 degrees: (steps / 2) (ro^2 - ri^2) sin(step) per unit thickness.
      {"sharp ring sector",
       RingSectorShape{
           .innerRadius = 1, .outerRadius = 2, .angle = 30, .thickness = 0.3f, .bevel = 0, .arcSegments = 4},
       0.3 * 2 * 3 * std::sin(pi / 24), 1e-5},
      {"full ring",
       RingSectorShape{
           .innerRadius = 1, .outerRadius = 2, .angle = 360, .thickness = 0.3f, .bevel = 0, .arcSegments = 48},
       0.3 * 24 * 3 * std::sin(2 * pi / 48), 1e-5},
      {"fully rounded ring",
       RingSectorShape{.innerRadius = 1, .outerRadius = 1.4f, .angle = 20, .thickness = 0.4f, .bevel = 0.2f}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = BuildMesh(c.shape);
    ASSERT_TRUE(mesh);
    const double volume = SignedVolume(*mesh);
    EXPECT_GT(volume, 0);
    // An expected volume of 0 marks a case that is checked for its sign alone, as the fully
    // rounded ring is.
    if (c.volume > 0) {
      EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance);
    }
    for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4);
  }
}

TEST(Meshes, QuadFacesTheCamera) {
  const auto quad = BuildMesh(QuadShape{{2, 1}});
  ASSERT_TRUE(quad);
  ASSERT_EQ(quad->triangleCount(), 2u);
  const MeshTriangles t = quad->triangles();
  // The cross product of two edges gives the side each triangle faces by its winding,
  // independently of the stored normals.
  for (std::size_t i = 0; i < t.indices.size(); i += 3) {
    const glm::vec3 face = glm::cross(t.positions[t.indices[i + 1]] - t.positions[t.indices[i]],
                                      t.positions[t.indices[i + 2]] - t.positions[t.indices[i]]);
    EXPECT_LT(face.z, 0) << "a camera looks along +z, so the front points to -z";
  }
  ExpectNear(quad->bounds().size(), {2, 1, 0});
}

class MeshErrors : public testing_support::EngineTest {};

TEST_F(MeshErrors, BadParametersBuildNothingAndSaySo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each entry breaks one rule: no radial width, an angle outside the range above 0 up to 360, a
  // bevel of 0.2 where half the thickness is 0.15, too few sides to enclose a volume, a capsule
  // shorter than its diameter, or a size that is zero, negative or not a number. A bevel of
  // exactly half the thickness is still valid, as the fully rounded ring shows.
  const MeshShape bad[] = {
      RingSectorShape{.innerRadius = 2, .outerRadius = 2},
      RingSectorShape{.angle = 0},
      RingSectorShape{.angle = 361},
      RingSectorShape{
          .innerRadius = 1, .outerRadius = 2, .thickness = 0.3f, .bevel = 0.2f},  // wider than half the thickness
      RingSectorShape{.innerRadius = nan},
      CylinderShape{.segments = 2},
      SphereShape{.radius = -1},
      CapsuleShape{.radius = 1, .height = 1},
      CubeShape{{1, 0, 1}},
      QuadShape{{nan, 1}},
  };
  MeshCache cache;
  for (const MeshShape& shape : bad) {
    // Cleared for each shape, so the count below proves that every refusal logs exactly one line.
    logLines.clear();
    EXPECT_EQ(cache.Get(shape), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(logLines[0].rfind("BuildMesh: ", 0), 0u) << logLines[0];
  }
  EXPECT_EQ(cache.size(), 0u);
}

TEST(Meshes, TheCacheSharesOneMeshPerShape) {
  MeshCache cache;
  const RingSectorShape segment{.angle = 36};
  const auto a = cache.Get(segment);
  const auto b = cache.Get(RingSectorShape{.angle = 36});
  const auto other = cache.Get(RingSectorShape{.angle = 72});
  ASSERT_TRUE(a && other);
  EXPECT_EQ(a, b);
  EXPECT_NE(a->id(), other->id());
  EXPECT_NE(cache.Get(CylinderShape{}), a);
  EXPECT_EQ(cache.size(), 3u);
  // Negative zero is the same number, so the same segment.
  EXPECT_EQ(cache.Get(RingSectorShape{.angle = 36, .bevel = -0.0f}),
            cache.Get(RingSectorShape{.angle = 36, .bevel = 0.0f}));
  // The two spellings of zero add one entry between them, from 3 to 4. They compare equal but
  // differ in their bits, so a key hashed from raw bytes would split them.
  EXPECT_EQ(cache.size(), 4u);
}

TEST(Meshes, TheCacheReleasesAShapeOnlyOnceAWholeRoundWentWithoutIt) {
  MeshCache cache;
  auto held = cache.Get(RingSectorShape{.angle = 36});
  // Ids are kept for comparison because a kept pointer would itself hold the mesh and stop its
  // release. Only the 36 degree segment is meant to be held.
  const std::uint32_t heldId = held->id();
  const std::uint32_t droppedId = cache.Get(RingSectorShape{.angle = 72})->id();
  const std::uint32_t askedAgainId = cache.Get(CylinderShape{})->id();
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 3u) << "each was asked for in this round";
  (void)cache.Get(CylinderShape{});
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 2u) << "the 72 degree segment went unheld and unasked for a whole round";
  EXPECT_EQ(cache.Get(RingSectorShape{.angle = 36})->id(), heldId);
  EXPECT_EQ(cache.Get(CylinderShape{})->id(), askedAgainId);
  EXPECT_NE(cache.Get(RingSectorShape{.angle = 72})->id(), droppedId) << "built anew";
  held.reset();
  // The Get calls above count as requests in the current round, so the first call merely ends that
  // round. The second ends a round with no holder and no request, and empties the cache.
  cache.ReleaseUnused();
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 0u);
}

TEST(Meshes, RejectsInconsistentData) {
  MeshData data;
  data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  data.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  data.uvs = {{0, 0}, {1, 0}, {0, 1}};
  // Three positions allow indices 0 to 2, so 3 points past the end.
  data.indices = {0, 1, 3};
  EXPECT_THROW(Mesh(data, "bad"), std::invalid_argument);
  data.indices = {0, 2, 1};
  const Mesh good(data, "good");
  EXPECT_EQ(good.triangleCount(), 1u);
  // Vertex colours are optional, but one per position when given.
  data.colors = {Color::red(), Color::white()};
  EXPECT_THROW(Mesh(data, "two colours"), std::invalid_argument);
  data.colors.push_back(Color::black());
  EXPECT_EQ(Mesh(data, "coloured").colors().size(), 3u);
  // The colours now match the positions, which leaves the short normals as the one reason to
  // refuse.
  data.normals.pop_back();
  EXPECT_THROW(Mesh(data, "short"), std::invalid_argument);
}
