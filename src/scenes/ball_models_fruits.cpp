// The "Fruits" page: each fruit's skin takes the ball's own colour; stems, leaves and
// cut faces keep theirs.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ball_model_recipes.h"

namespace torre {
namespace {

using namespace ball_colors;
using platform::Color;

// Builds nine fruits as meshes, one function per fruit. Each function writes into the BallParts it
// is given: skin goes to the body in white or shades near it, which leave room for the ball's own
// colour, while stems, leaves, seeds and flesh go to the details in fixed colours. Shapes come
// from radial functions, turned profiles and tubes, and the front of a fruit is its negative z
// side. The functions share constants and small helpers but no changing state, so they can run in
// any order. A table pairs each with its name, and the last function hands that table out.
constexpr float kPi = 3.14159265f;
// Cut faces look at the camera, which looks down on the ball from a little above.
const glm::vec3 kTowardsCamera = glm::normalize(glm::vec3(0, 0.37f, -0.93f));

// The radius shrinks evenly to 70% at the last point, so 0.06 at the foot ends as 0.042. The first
// point is the foot, which callers sink slightly into the fruit so that no gap shows.
void Stem(MeshKit& kit, std::initializer_list<glm::vec3> points, float radius) {
  const std::vector<glm::vec3> path(points);
  kit.Tube(
      path, [radius](float t) { return radius * (1 - 0.3f * t); }, kStem, 8);
}

void Leaf(MeshKit& kit, glm::vec3 at, float length, float yaw, float roll) {
  kit.Sphere(Place(at, {length, 0.05f, length * 0.45f}, {-55, yaw, roll}), kLeaf, 10);
}

// Eases from 0 to 1 with a flat slope at both ends, so shading has no visible edge. Outside the
// range the clamp holds the result at 0 or 1. The two limits must differ, because their difference
// is the divisor. With 0.85, 1.0 and x 0.925, t is 0.5 and so is the result.
float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void Apple(BallParts& p) {
  p.body.Radial(
      Place({0, -0.05f, 0}, {1.05f, 0.95f, 1.05f}),
      [](glm::vec3 d) {
        // Each exponential bites only near one pole and makes a dent there. At the top the radius
        // is 1 + 0.07 - 0.3 = 0.77, at the bottom 1 - 0.07 - 0.14 = 0.79, and at the equator both
        // dents have faded and it is 1. The small divisors set how narrow the dents are.
        return 1 + 0.07f * d.y - 0.3f * std::exp(-(1 - d.y) / 0.05f) - 0.14f * std::exp(-(1 + d.y) / 0.06f);
      },
      [](glm::vec3 d) { return Color::Lerp(kWhite, Color(1, 0.8f, 0.55f), SmoothStep(0.2f, 0.9f, d.x - d.y)); }, 28);
  // The dent's floor lies at 0.77 * 0.95 - 0.05, about 0.68, so a foot at 0.62 is buried in the
  // flesh. Deepening the dent means lowering this point too.
  Stem(p.details, {{0, 0.62f, 0}, {0.03f, 0.95f, 0}, {0.13f, 1.18f, 0}}, 0.06f);
  Leaf(p.details, {0.3f, 0.98f, -0.05f}, 0.32f, 0, 20);
}

// The crease is a narrow dip around x = 0, faded out by a second factor towards the back. Straight
// ahead, at z = -1, the radius is 0.92; straight behind, the factor is 0 and the radius stays 1.
void Peach(BallParts& p) {
  // The crease runs down the front; one cheek blushes.
  p.body.Radial(
      glm::mat4(1.0f),
      [](glm::vec3 d) { return 1 - 0.08f * std::exp(-(d.x * d.x) / 0.006f) * SmoothStep(0.0f, 0.5f, -d.z + d.y); },
      [](glm::vec3 d) {
        // The blush grows towards negative x and a little towards the top, and is full once the
        // weighted sum reaches 0.8.
        return Color::Lerp(kWhite, Color(1, 0.55f, 0.5f), SmoothStep(-0.2f, 0.8f, -d.x + 0.3f * d.y));
      },
      30);
  Stem(p.details, {{0, 0.9f, 0}, {0.02f, 1.1f, 0}}, 0.05f);
  Leaf(p.details, {0.22f, 1.02f, -0.05f}, 0.3f, -10, 25);
}

void Orange(BallParts& p) {
  // Round and a touch squat, its peel lighter where the light catches the pores.
  p.body.Radial(
      Place({0, 0, 0}, {1.02f, 0.97f, 1.02f}), [](glm::vec3) { return 1.0f; },
      [](glm::vec3 d) { return Color::Lerp(Color(0.9f, 0.85f, 0.85f), kWhite, 0.6f + 0.4f * d.y); }, 28);
  // Profile points are radius and height. The button starts level with the peel's top at 0.97 and
  // closes on the axis at 1.05.
  p.details.Lathe(std::array<glm::vec2, 3>{glm::vec2(0.16f, 0.97f), glm::vec2(0.12f, 1.04f), glm::vec2(0, 1.05f)},
                  glm::mat4(1.0f), Color(0.36f, 0.5f, 0.16f), 8);
  Leaf(p.details, {0.2f, 1.04f, -0.05f}, 0.3f, 0, 15);
}

void Lemon(BallParts& p) {
  p.body.Radial(
      Place({0, 0, 0}, glm::vec3(1.0f), {0, 0, 18}),
      [](glm::vec3 d) {
        // Distance from the centre to an ellipsoid that is 1 long in x and 0.7 in y and z:
        // direction x gives 1, direction y gives 0.7.
        const float ellipse = 1 / std::sqrt(d.x * d.x + (d.y * d.y + d.z * d.z) / (0.7f * 0.7f));
        // The exponential adds the nipples and matters only very near the two ends of x. There the
        // radius is 0.95 + 0.22 = 1.17, while the waist stays at 0.7 * 0.95, about 0.67.
        return ellipse * 0.95f + 0.22f * std::exp(-(1 - std::abs(d.x)) / 0.012f);
      },
      [](glm::vec3 d) { return Color::Lerp(kWhite, Color(0.8f, 0.85f, 0.6f), SmoothStep(0.85f, 1.0f, std::abs(d.x))); },
      32);
}

void Pear(BallParts& p) {
  // Runs from the bottom to the top, and both ends have radius 0 so that the turned surface
  // closes.
  const std::vector<glm::vec2> profile{
      {0, -0.98f},    {0.3f, -0.94f}, {0.52f, -0.84f}, {0.66f, -0.66f}, {0.71f, -0.44f}, {0.67f, -0.2f}, {0.56f, 0.02f},
      {0.45f, 0.22f}, {0.39f, 0.42f}, {0.36f, 0.58f},  {0.3f, 0.72f},   {0.17f, 0.82f},  {0, 0.85f}};
  // Built from the profile itself, so there is exactly one shade per point; a point added to the
  // profile gets its shade too. Higher points lean further towards the second colour.
  std::vector<Color> shades;
  for (const glm::vec2& point : profile) shades.push_back(Color::Lerp(kWhite, Color(0.8f, 0.9f, 0.7f), point.y));
  p.body.Lathe(profile, Place({0, -0.05f, 0}, glm::vec3(1.1f, 1.12f, 1.1f), {0, 0, -8}), shades, 24);
  Stem(p.details, {{-0.1f, 0.88f, 0}, {-0.08f, 1.1f, 0}, {0.02f, 1.28f, 0}}, 0.05f);
  Leaf(p.details, {0.16f, 1.1f, -0.05f}, 0.28f, 0, 30);
}

// A fruit cut in half, the cut face towards the camera: the skin is a dome behind it
// (the body) and the face a disc of flesh colours from the middle out.
void CutFace(BallParts& p, glm::vec3 facing, glm::vec3 scale, std::span<const glm::vec2> flesh,
             std::span<const Color> colors) {
  const glm::mat4 frame = Facing({0, 0, 0}, facing, scale);
  // The lathe turns round y, so this quarter turn lays its axis along the facing direction.
  // Positive lathe heights then go away from the viewer and negative ones come towards it.
  const glm::mat4 lathe = frame * Place({0, 0, 0}, glm::vec3(1.0f), {-90, 0, 0});
  std::vector<glm::vec2> dome;
  // Eleven points of a quarter arc, from the rim at radius 1 and height 0 to the back of the dome
  // at height 0.62.
  for (int i = 0; i <= 10; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / 10;
    dome.emplace_back(std::cos(a), 0.62f * std::sin(a));
  }
  p.body.Lathe(dome, lathe, kWhite, 32);
  p.details.Lathe(flesh, lathe, colors, 32);
}

void KiwiHalf(BallParts& p) {
  // Radii from the middle out, each paired with the colour of the same index. The height of -0.01
  // lifts the flesh slightly in front of the dome's rim.
  const std::array<glm::vec2, 6> flesh{glm::vec2(0, -0.01f),    glm::vec2(0.16f, -0.01f), glm::vec2(0.26f, -0.01f),
                                       glm::vec2(0.5f, -0.01f), glm::vec2(0.86f, -0.01f), glm::vec2(0.93f, -0.01f)};
  const std::array<Color, 6> colors{Color(0.97f, 0.95f, 0.8f), Color(0.95f, 0.93f, 0.75f), Color(0.62f, 0.8f, 0.2f),
                                    Color(0.5f, 0.76f, 0.12f), Color(0.42f, 0.68f, 0.1f),  Color(0.68f, 0.78f, 0.35f)};
  // Turned a little aside, so the fuzzy skin shows beside the cut.
  const glm::vec3 facing = glm::normalize(glm::vec3(-0.45f, 0.45f, -0.77f));
  CutFace(p, facing, {1, 1, 1}, flesh, colors);
  // The ring of black seeds round the pale core.
  for (int i = 0; i < 18; ++i) {
    // Seeds stand 20 degrees apart, at radius 0.34 and 0.39 in turn, which makes a staggered ring
    // outside the pale core.
    const float a = 2 * kPi * static_cast<float>(i) / 18;
    const float r = 0.34f + 0.05f * static_cast<float>(i % 2);
    // A seed's long side is x, so rolling it by its own angle points it away from the middle. The
    // angle is converted because Place takes degrees.
    const glm::mat4 seed =
        Facing({0, 0, 0}, kTowardsCamera, glm::vec3(1.0f)) *
        Place({r * std::cos(a), r * std::sin(a), 0.02f}, {0.07f, 0.035f, 0.02f}, {0, 0, glm::degrees(a)});
    p.details.Sphere(seed, kInk, 6);
  }
}

void AvocadoHalf(BallParts& p) {
  const std::array<glm::vec2, 5> flesh{glm::vec2(0, -0.01f), glm::vec2(0.4f, -0.01f), glm::vec2(0.7f, -0.01f),
                                       glm::vec2(0.88f, -0.01f), glm::vec2(0.94f, -0.01f)};
  const std::array<Color, 5> colors{Color(0.93f, 0.93f, 0.55f), Color(0.9f, 0.92f, 0.5f), Color(0.76f, 0.86f, 0.35f),
                                    Color(0.5f, 0.72f, 0.2f), Color(0.4f, 0.6f, 0.16f)};
  // The scale makes the round half an oval, 0.8 wide and 1.08 tall.
  CutFace(p, kTowardsCamera, {0.8f, 1.08f, 1}, flesh, colors);
  // The stone gets its own unscaled frame, or the oval's scale would stretch it as well. Its
  // centre lies in the cut plane, so half of it bulges towards the viewer.
  const glm::mat4 face = Facing({0, 0, 0}, kTowardsCamera, glm::vec3(1.0f));
  p.details.Sphere(face * Place({0, -0.2f, 0}, glm::vec3(0.4f, 0.42f, 0.36f)), Color(0.5f, 0.3f, 0.15f), 14);
}

void Banana(BallParts& p) {
  // The spine is an arc of radius 1.15 round (0, 0.6), from -150 to -30 degrees in steps of 6. The
  // middle sags to y = -0.55 and both ends sit near y = 0.03.
  std::vector<glm::vec3> path;
  for (int i = 0; i <= 20; ++i) {
    const float a = glm::radians(-150 + 120.0f * static_cast<float>(i) / 20);
    path.emplace_back(1.15f * std::cos(a), 0.6f + 1.15f * std::sin(a), 0);
  }
  p.body.Tube(
      path, [](float t) { return 0.06f + 0.36f * std::pow(std::sin(kPi * t), 0.6f); }, kWhite, 7);
  // The stalk at one end, the dark tip at the other.
  const std::array<glm::vec3, 2> stalk{path.back(), path.back() + glm::vec3(0.08f, 0.22f, 0)};
  p.details.Tube(
      stalk, [](float) { return 0.06f; }, Color(0.5f, 0.45f, 0.2f), 6);
  p.details.Sphere(Place(path.front(), glm::vec3(0.07f)), Color(0.3f, 0.22f, 0.1f), 6);
}

// Gives the skin's radius at a height, by straight lines between table points that must rise in y.
// For -0.7 the second segment applies: t is 0.18 / 0.28 = 0.64 and the radius 0.36. Above 0.74 the
// result is 0. Callers keep y at -1 or higher, as the first segment would otherwise run on into
// negative radii.
float StrawberryRadius(float y) {
  static const std::array<glm::vec2, 9> profile{
      glm::vec2(0, -1.0f),     glm::vec2(0.2f, -0.88f), glm::vec2(0.45f, -0.6f),
      glm::vec2(0.7f, -0.2f),  glm::vec2(0.82f, 0.15f), glm::vec2(0.8f, 0.42f),
      glm::vec2(0.62f, 0.62f), glm::vec2(0.3f, 0.72f),  glm::vec2(0, 0.74f)};
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    if (y <= profile[i + 1].y) {
      const float t = (y - profile[i].y) / (profile[i + 1].y - profile[i].y);
      return profile[i].x + (profile[i + 1].x - profile[i].x) * t;
    }
  }
  return 0;
}

void Strawberry(BallParts& p) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 16; ++i) {
    // Seventeen even heights from -1 to 0.74, the ends of the table, so both ends close on the
    // axis.
    const float y = -1.0f + 1.74f * static_cast<float>(i) / 16;
    profile.emplace_back(StrawberryRadius(y), y);
  }
  p.body.Lathe(profile, glm::mat4(1.0f), kWhite, 24);
  for (int row = 0; row < 5; ++row) {
    const float y = -0.7f + 0.27f * static_cast<float>(row);
    // The seeds use the same radius function as the skin, which keeps them on the surface if the
    // table changes.
    const float r = StrawberryRadius(y);
    for (int k = 0; k < 9; ++k) {
      // Seeds are 40 degrees apart, and odd rows shift by half of that to stagger the pattern.
      // Angle 0 faces the front, negative z.
      const float a = 2 * kPi * (static_cast<float>(k) + 0.5f * static_cast<float>(row % 2)) / 9;
      const glm::vec3 at(r * std::sin(a), y, -r * std::cos(a));
      p.details.Sphere(Facing(at, {std::sin(a), 0.3f, -std::cos(a)}, {0.035f, 0.05f, 0.02f}), Color(1, 0.85f, 0.3f), 4);
    }
  }
  for (int k = 0; k < 6; ++k) {
    const float yaw = 60.0f * static_cast<float>(k);
    const float a = glm::radians(yaw);
    // Each sepal's long side is z, so the opposite yaw turns it to point outwards at its own
    // angle.
    p.details.Sphere(Place({0.28f * std::sin(a), 0.72f, -0.28f * std::cos(a)}, {0.1f, 0.04f, 0.3f}, {-12, -yaw, 0}),
                     kLeaf, 8);
  }
  Stem(p.details, {{0, 0.7f, 0}, {0.02f, 0.95f, 0}}, 0.05f);
}

constexpr BallRecipe kFruits[] = {
    {"Apple", Apple},
    {"Peach", Peach},
    {"Orange", Orange},
    {"Lemon", Lemon},
    {"Pear", Pear},
    {"KiwiHalf", KiwiHalf},
    {"Banana", Banana},
    {"AvocadoHalf", AvocadoHalf},
    {"Strawberry", Strawberry},
};

}  // namespace

// The table has static storage, so the returned view stays valid for the whole run.
std::span<const BallRecipe> FruitBalls() {
  return kFruits;
}

}  // namespace torre
