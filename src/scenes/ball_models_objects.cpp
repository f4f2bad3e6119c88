// The "Objects" page: a heart, a chest, a gem, a potion, a star, a die and three sports
// balls, each in its own colour (the potion's liquid takes the pattern's).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ball_model_recipes.h"

namespace torre {
namespace {

using namespace ball_colors;
using platform::Color;

// Builds nine objects as meshes, each by one function that fills the body with parts in the ball's
// colour and the details with parts in fixed colours. Solids come from boxes, prisms and lathes,
// or from a radius per direction, which the heart finds by searching along a ray. Parts that must
// move together share one turn matrix. Markings such as pips, seams and pentagons are computed on
// the surface of the shape they decorate, so the two must be changed together. A table at the end
// pairs names with functions and is returned as a view.
constexpr float kPi = 3.14159265f;

// Where a ray from the centre leaves a solid given by inside(point), by halving.
float RadiusTo(glm::vec3 d, float reach, bool (*inside)(glm::vec3)) {
  // The low end starts at the centre, which must be inside, and the reach must lie outside. Each
  // step keeps the half where the surface is crossed, and 24 halvings of a reach of 1.6 leave an
  // error near 0.0000001. A ray should cross the surface only once, since a single crossing is
  // returned.
  float low = 0, high = reach;
  for (int i = 0; i < 24; ++i) {
    const float mid = (low + high) * 0.5f;
    (inside(d * mid) ? low : high) = mid;
  }
  return low;
}

// True where the surface's polynomial is negative. At the centre, y is 0.1 and a is -0.99, so the
// result is true, as RadiusTo needs. Adding 0.1 to y moves the heart down by that much, and
// multiplying z by 1.6 makes it thinner by the same factor.
bool InsideHeart(glm::vec3 p) {
  // The classic heart surface, y up and z the depth.
  const float x = p.x, y = p.y + 0.1f, z = p.z * 1.6f;
  const float a = x * x + 2.25f * z * z + y * y - 1;
  return a * a * a - x * x * y * y * y - 0.1125f * z * z * y * y * y < 0;
}

void Heart(BallParts& p) {
  // The search limit of 1.6 must stay beyond the heart in every direction. Straight down, for
  // example, the surface is at 1.1, which the scale brings to about 1.05.
  p.body.Radial(
      Place({0, 0, 0}, glm::vec3(0.95f)), [](glm::vec3 d) { return RadiusTo(d, 1.6f, InsideHeart); },
      [](glm::vec3 d) { return Color::Lerp(kWhite, Color(1.25f, 1.2f, 1.2f), std::clamp(-d.x + d.y, 0.0f, 1.0f)); },
      40);
}

void Chest(BallParts& p) {
  // Every part is multiplied by this matrix, so the chest tilts as one piece and the parts below
  // can be laid out straight.
  const glm::mat4 turn = Place({0, -0.05f, 0}, glm::vec3(1.0f), {12, -25, 0});
  const Color wood(0.55f, 0.32f, 0.14f);
  const Color gold(1, 0.8f, 0.2f);
  p.details.Box(turn * Place({0, -0.3f, 0}, {1.6f, 0.8f, 1.05f}), wood);
  // The rounded lid: a half cylinder along x.
  std::vector<glm::vec2> lid;
  // Thirteen outline points from the front edge over the top to the back edge: 0.53 either side,
  // close to half the chest's depth of 1.05, and 0.45 high.
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * static_cast<float>(i) / 12;
    lid.emplace_back(0.53f * std::cos(a), 0.45f * std::sin(a));
  }
  // The outline is extruded along its own z. The yaw of 90 degrees lays that along x, and the z
  // scale of 1.6 matches the chest's width.
  p.details.Prism(lid, turn * Place({0, 0.1f, 0}, {1.0f, 1.0f, 1.6f}, {0, 90, 0}), wood);
  // Metal bands and corners: the ball's own colour.
  for (const float x : {-0.55f, 0.55f}) {
    // Bands are 0.04 larger than the wood in height and depth, so they stand 0.02 proud on each
    // side and their faces don't coincide with the wood's. The lid's bands reuse its outline at
    // 1.04 for the same reason.
    p.body.Box(turn * Place({x, -0.3f, 0}, {0.14f, 0.84f, 1.09f}), kWhite);
    p.body.Prism(lid, turn * Place({x, 0.1f, 0}, {1.04f, 1.04f, 0.14f}, {0, 90, 0}), kWhite);
  }
  // Covers the joint at y = 0.1, where the box ends and the lid begins.
  p.body.Box(turn * Place({0, 0.1f, 0}, {1.64f, 0.08f, 1.09f}), kShade);
  // The lock.
  p.details.Box(turn * Place({0, 0.02f, -0.55f}, {0.26f, 0.32f, 0.08f}), gold);
  // The lock's front is at z = -0.59 and the keyhole reaches -0.62, so it shows in front of the
  // gold.
  p.details.Box(turn * Place({0, -0.02f, -0.6f}, {0.06f, 0.12f, 0.04f}), kInk);
}

void Diamond(BallParts& p) {
  // A brilliant: the table, the crown and the pointed pavilion, faceted.
  const std::array<glm::vec2, 5> profile{glm::vec2(0, -1.0f), glm::vec2(1.0f, 0.1f), glm::vec2(1.0f, 0.18f),
                                         glm::vec2(0.6f, 0.55f), glm::vec2(0, 0.55f)};
  // Only eight steps round keep the facets wide. The profile begins and ends on the axis, which
  // closes both the point and the flat top.
  p.body.Lathe(profile, Place({0, 0.1f, 0}, glm::vec3(1.0f), {12, 18, 0}), kWhite, 8, true);
}

void Potion(BallParts& p) {
  const Color glass(0.82f, 0.93f, 1.0f);
  // The liquid fills the round flask; the neck, rim and cork sit on it.
  p.body.Sphere(Place({0, -0.2f, 0}, glm::vec3(0.8f)), kWhite, 20);
  // Channels above 1 make this highlight brighter than the liquid, and being in the body it still
  // follows the ball's colour.
  p.body.Sphere(Place({-0.3f, 0.05f, -0.62f}, {0.14f, 0.2f, 0.06f}, {0, 25, 0}), Color(1.6f, 1.6f, 1.6f), 8);
  // At radius 0.3 the flask's surface is at about y = 0.54, so a neck that starts at 0.45 is sunk
  // into it and leaves no gap.
  const std::array<glm::vec2, 4> neck{glm::vec2(0.3f, 0.45f), glm::vec2(0.24f, 0.6f), glm::vec2(0.24f, 0.85f),
                                      glm::vec2(0.3f, 0.9f)};
  p.details.Lathe(neck, glm::mat4(1.0f), glass, 16);
  // Starts at 0.88, just under the neck's rim at 0.9, so the cork looks pushed in.
  const std::array<glm::vec2, 4> cork{glm::vec2(0, 0.88f), glm::vec2(0.22f, 0.88f), glm::vec2(0.26f, 1.12f),
                                      glm::vec2(0, 1.12f)};
  p.details.Lathe(cork, glm::mat4(1.0f), Color(0.62f, 0.42f, 0.22f), 12, true);
}

// Returns two corners per point, outer and inner in turn, going round from straight up. For five
// points the step is 36 degrees. The first corner is not repeated at the end.
std::vector<glm::vec2> StarOutline(float outer, float inner, int points = 5) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return outline;
}

void Star(BallParts& p) {
  p.body.Gem(StarOutline(1.1f, 0.48f), 0.8f, Place({0, -0.05f, 0}, glm::vec3(1.0f), {-12, 0, 0}), kWhite);
}

void Dice(BallParts& p) {
  const glm::mat4 turn = Place({0, 0, 0}, glm::vec3(0.8f), {30, 38, 0});
  p.body.Radial(
      turn,
      [](glm::vec3 d) {
        // A rounded cube: the high power lets the largest coordinate decide. The middle of a face
        // gets radius 1, and a corner direction gets about 1.51 where a sharp cube would have
        // 1.73. A higher power sharpens the edges.
        return std::pow(std::pow(std::abs(d.x), 8.0f) + std::pow(std::abs(d.y), 8.0f) + std::pow(std::abs(d.z), 8.0f),
                        -1.0f / 8);
      },
      [](glm::vec3) { return kWhite; }, 28);
  // Pips: opposite faces add up to seven.
  struct Face {
    // The normal points out of the face, while u and v span it and carry the pip layout.
    glm::vec3 normal, u, v;
    int pips;
  };
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 1}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 6},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 2},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 5},
                        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 3}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 4}};
  // Indexed directly by the number of pips, so row 0 is empty. Short rows are filled up with
  // zeros, and the loop below stops at the face's own count before reaching them.
  const glm::vec2 layouts[7][6] = {{},
                                   {{0, 0}},
                                   {{-1, -1}, {1, 1}},
                                   {{-1, -1}, {0, 0}, {1, 1}},
                                   {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}},
                                   {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, 0}},
                                   {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, 0}, {1, 0}}};
  for (const Face& face : faces) {
    for (int i = 0; i < face.pips; ++i) {
      const glm::vec2 at = layouts[face.pips][i] * 0.48f;
      // The centre sits just under the face at 1, and the flattened pip reaches 1.035, so only a
      // shallow cap shows.
      const glm::vec3 centre = face.normal * 0.985f + face.u * at.x + face.v * at.y;
      p.details.Sphere(turn * Facing(centre, face.normal, {0.17f, 0.17f, 0.05f}), kInk, 8);
    }
  }
}

// The seam of a tennis ball: a curve that stays on the unit sphere.
void TennisBall(BallParts& p) {
  p.body.Sphere(Place({0, 0, 0}, glm::vec3(1.0f), {20, 30, 10}), kWhite, 20);
  std::vector<glm::vec3> seam;
  // These two must add up to 1. With c = 2 * sqrt(a * b), the squared length of each seam point is
  // (a + b) squared, so other sums would lift the seam off the ball or sink it.
  constexpr float a = 0.72f, b = 0.28f;
  const float c = 2 * std::sqrt(a * b);
  const glm::mat4 turn = Place({0, 0, 0}, glm::vec3(1.0f), {0, 0, 45});
  // Stops one step short of the full turn, as the tube is closed into a loop and a repeated first
  // point would add a segment of no length.
  for (int i = 0; i < 96; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 96;
    const glm::vec3 onSphere(a * std::cos(t) + b * std::cos(3 * t), a * std::sin(t) - b * std::sin(3 * t),
                             c * std::sin(2 * t));
    seam.push_back(glm::vec3(turn * glm::vec4(onSphere * 1.0f, 1)));
  }
  p.details.Tube(
      seam, [](float) { return 0.05f; }, Color(0.97f, 0.97f, 0.92f), 6, true);
}

void Football(BallParts& p) {
  p.body.Sphere(glm::mat4(1.0f), kWhite, 20);
  // Twelve black pentagons at the corners of an icosahedron, one facing the camera.
  const float g = (1 + std::sqrt(5.0f)) / 2;
  // Every corner has the same length, about 1.9, and is normalised after turning to give a
  // direction.
  const glm::vec3 corners[12] = {{0, 1, g},  {0, -1, g},  {0, 1, -g}, {0, -1, -g}, {1, g, 0},  {-1, g, 0},
                                 {1, -g, 0}, {-1, -g, 0}, {g, 0, 1},  {-g, 0, 1},  {g, 0, -1}, {-g, 0, -1}};
  const glm::mat4 turn = Place({0, 0, 0}, glm::vec3(1.0f), {-58.3f + 22, 0, 0});
  for (const glm::vec3& corner : corners) {
    const glm::vec3 d = glm::normalize(glm::vec3(turn * glm::vec4(corner, 0)));
    // A pentagon's corners lie 21 degrees of arc from its middle.
    p.details.Patch(
        d,
        [](float angle) {
          // Folds the angle into -36 to 36 degrees around the nearest edge's middle: 100 becomes
          // 28. The division by the cosine then gives a straight edge, 19.5 at the corners and
          // about 15.8 halfway between them.
          const float sector = std::fmod(angle + 36.0f, 72.0f) - 36.0f;
          return 19.5f * std::cos(glm::radians(36.0f)) / std::cos(glm::radians(sector));
        },
        1.006f, kInk, 0, 30);
  }
}

void Basketball(BallParts& p) {
  p.body.Sphere(glm::mat4(1.0f), kWhite, 20);
  const glm::mat4 turn = Place({0, 0, 0}, glm::vec3(1.0f), {15, 25, 0});
  // Draws a circle round the axis, in a plane shifted along it by the offset. To lie on the ball,
  // offset and radius squared must add up to about 1.
  auto line = [&](glm::vec3 axis, float offset, float radius) {
    std::vector<glm::vec3> path;
    axis = glm::normalize(axis);
    // The helper vector must not be parallel to the axis, or the cross product is zero and can't
    // be normalised. An axis close to y therefore uses x instead.
    const glm::vec3 u =
        glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::cross(axis, u);
    for (int i = 0; i < 64; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 64;
      path.push_back(glm::vec3(turn * glm::vec4(axis * offset + (u * std::cos(a) + v * std::sin(a)) * radius, 1)));
    }
    p.details.Tube(
        path, [](float) { return 0.035f; }, kInk, 6, true);
  };
  line({0, 1, 0}, 0, 1.0f);
  line({1, 0, 0}, 0, 1.0f);
  // The two curved lines either side.
  line({1, 0, 0}, 0.62f, 0.79f);
  // 0.62 and 0.79 squared add up to 1.01, so this circle lies almost exactly on the unit ball.
  line({1, 0, 0}, -0.62f, 0.79f);
}

constexpr BallRecipe kObjects[] = {
    {"Heart", Heart}, {"Chest", Chest},           {"Diamond", Diamond},   {"Potion", Potion},         {"Star", Star},
    {"Dice", Dice},   {"TennisBall", TennisBall}, {"Football", Football}, {"Basketball", Basketball},
};

}  // namespace

// Callers see the objects in table order, through a view that owns nothing.
std::span<const BallRecipe> ObjectBalls() {
  return kObjects;
}

}  // namespace torre
