// The "Planetas" page: each world's surface in the ball's own colour, shaded by its
// bands, seas and craters; land, ice, storms and rings keep their own colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ball_model_recipes.h"

namespace torre {
namespace {

using namespace ball_colors;
using platform::Color;

// Builds nine worlds, each a round body whose shade is computed per direction, with patches, rings
// or rays on top. Shades near white go to the body and follow the ball's colour; land, ice, storms
// and rings go to the details with colours of their own. Helpers supply patch outlines, smooth
// noise and latitude bands as functions that the mesh calls back. Overlapping patches are kept
// apart by small differences in radius, so those numbers set what covers what. Everything is
// computed from fixed seeds, and a view of the table of names and functions is returned.
constexpr float kPi = 3.14159265f;
const Color kIce(0.96f, 0.97f, 1.0f);

// A blob whose rim wobbles: continents, seas, dust.
auto Blob(float size, float seed) {
  // Both values are captured by copy, so the outline can outlive this call. The multiples 3, 5 and
  // 9 are whole numbers, which makes the rim meet itself after 360 degrees. The waves add up to at
  // most 0.52, so a size of 20 stays between 9.6 and 30.4. The seed shifts the waves and gives
  // each blob its own shape.
  return [size, seed](float angle) {
    const float a = glm::radians(angle);
    return size * (1 + 0.28f * std::sin(3 * a + seed) + 0.16f * std::sin(5 * a + 2 * seed) +
                   0.08f * std::sin(9 * a + 3 * seed));
  };
}

auto Round(float size) {
  return [size](float) { return size; };
}

// Smooth waves rather than random values, so the same direction and seed give the same result. It
// stays within -1.5 and 1.5, and callers that use it as a blend weight clamp it. Scaling the
// direction first makes the pattern finer.
float Noise(glm::vec3 d, float seed) {
  return std::sin(5 * d.x + seed) * std::sin(4 * d.y + 2 * seed) +
         0.5f * std::sin(9 * d.z + 3 * seed) * std::sin(7 * d.x);
}

// Latitude bands: `tones` shades the ball's colour, one per band, `count` bands in all.
MeshKit::ColorOf Bands(std::vector<Color> tones, float count, float wobble) {
  // The tones move into the returned function, which therefore owns them. The list must not be
  // empty, as its size is used as a divisor below.
  return [tones = std::move(tones), count, wobble](glm::vec3 d) {
    const float latitude = d.y + wobble * std::sin(3 * d.x + 2 * d.z);
    // Maps latitude -1 to 1 onto 0 to the band count. With 8 bands, the equator without wobble
    // gives 4.
    const float band = (latitude + 1) * 0.5f * count;
    // The wobble can push latitude past a pole, and the pole itself gives the full count, so the
    // clamp keeps the index within the bands: 8 becomes 7.999 and lands in band 7.
    const auto index = static_cast<std::size_t>(std::clamp(band, 0.0f, count - 0.001f));
    const float within = band - std::floor(band);
    // Tones repeat when there are more bands than tones: with 7 tones, band 7 starts again at tone
    // 0.
    const Color& a = tones[index % tones.size()];
    const Color& b = tones[(index + 1) % tones.size()];
    // Soft edges between bands.
    return Color::Lerp(a, b, std::clamp((within - 0.85f) / 0.15f, 0.0f, 1.0f));
  };
}

// A flat ring round the planet, tilted towards the camera.
void Ring(MeshKit& kit, float inner, float outer, const glm::mat4& tilt, Color color) {
  constexpr float h = 0.015f;
  // A thin rectangle in radius and height, 0.03 thick. The first point is repeated at the end to
  // close the last side.
  const std::array<glm::vec2, 5> profile{glm::vec2(outer, -h), glm::vec2(outer, h), glm::vec2(inner, h),
                                         glm::vec2(inner, -h), glm::vec2(outer, -h)};
  kit.Lathe(profile, tilt, color, 48, true);
}

void Tierra(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      [](glm::vec3 d) { return Color::Lerp(kWhite, Color(1.3f, 1.3f, 1.2f), 0.5f + 0.5f * d.y * d.y); }, 24);
  const Color land(0.3f, 0.66f, 0.25f), desert(0.78f, 0.7f, 0.4f);
  struct Land {
    // The first two place the blob's centre on the sphere; size is its radius in degrees of arc
    // before the wobble.
    float right, up, size, seed;
  };
  // Sideways angles beyond 90 either way put land on the far side, so the globe isn't bare when it
  // turns.
  const Land lands[] = {{-30, 28, 22, 0.5f}, {-12, -22, 16, 2.1f}, {38, 10, 24, 4.0f},    {62, -30, 12, 1.3f},
                        {150, 20, 28, 3.2f}, {-110, 5, 20, 5.1f},  {-160, -35, 14, 0.9f}, {100, 45, 16, 2.7f}};
  for (const Land& l : lands) p.details.Patch(OnSphere(l.right, l.up), Blob(l.size, l.seed), 1.006f, land, 0, 36);
  // Lies over the third land mass, so its radius of 1.009 must stay above the land's 1.006 to be
  // seen.
  p.details.Patch(OnSphere(42, 12), Blob(8, 1.7f), 1.009f, desert, 0, 24);
  p.details.Patch({0, 1, 0}, Blob(20, 0.3f), 1.006f, kIce, 0, 30);
  p.details.Patch({0, -1, 0}, Blob(22, 1.1f), 1.006f, kIce, 0, 30);
}

void Marte(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      [](glm::vec3 d) {
        // Negative noise is clamped to 0 and leaves the plain colour, so the darker tone appears
        // as separate regions.
        return Color::Lerp(kWhite, Color(0.68f, 0.58f, 0.55f), std::clamp(Noise(d, 1.0f), 0.0f, 1.0f));
      },
      28);
  p.details.Patch({0, 1, 0}, Blob(16, 0.7f), 1.006f, kIce, 0, 30);
  p.details.Patch({0, -1, 0}, Blob(10, 2.0f), 1.006f, kIce, 0, 30);
  // Part of the body, so unlike the ice caps this dark region takes the ball's colour.
  p.body.Patch(OnSphere(-20, -8), Blob(9, 3.0f), 1.004f, Color(0.75f, 0.62f, 0.6f), 0, 24);
}

void Luna(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      [](glm::vec3 d) {
        // The added 0.5 shifts the balance: noise of -0.5 or less gives the bright tone, and 0.5
        // or more gives plain white.
        return Color::Lerp(Color(1.15f, 1.15f, 1.15f), kWhite, std::clamp(Noise(d, 2.0f) + 0.5f, 0.0f, 1.0f));
      },
      28);
  // Dark seas and round craters with bright rims.
  p.body.Patch(OnSphere(-18, 22), Blob(20, 1.0f), 1.004f, Color(0.72f, 0.72f, 0.75f), 0, 30);
  p.body.Patch(OnSphere(22, 12), Blob(14, 2.5f), 1.004f, Color(0.75f, 0.75f, 0.78f), 0, 30);
  struct Crater {
    float right, up, size;
  };
  const Crater craters[] = {{-8, -28, 9},  {30, -20, 6}, {-38, -5, 5}, {12, 38, 5},  {45, 25, 4},    {-30, -45, 7},
                            {5, -5, 3.5f}, {60, -5, 6},  {-65, 30, 6}, {150, 0, 10}, {-120, -20, 9}, {100, 30, 7}};
  for (const Crater& c : craters) {
    // The rim is a bright disc 1.2 times the crater's size, and the darker floor lies above it at
    // 1.007. Only the outer ring stays visible: a size of 9 leaves a rim 1.8 wide. Both lie above
    // the seas at 1.004, so craters show on them too.
    p.body.Patch(OnSphere(c.right, c.up), Round(c.size * 1.2f), 1.005f, Color(1.2f, 1.2f, 1.2f), 0, 20);
    p.body.Patch(OnSphere(c.right, c.up), Round(c.size), 1.007f, Color(0.62f, 0.62f, 0.66f), 0, 20);
  }
}

void Sol(BallParts& p) {
  // The noise moves the surface by at most 0.0225 round 0.86. The ball is kept small to leave room
  // for the rays.
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3 d) { return 0.86f + 0.015f * Noise(d * 3.0f, 1.5f); },
      [](glm::vec3 d) {
        return Color::Lerp(Color(1.25f, 1.3f, 1.3f), kWhite,
                           std::clamp(0.5f + 0.5f * Noise(d * 2.0f, 0.4f), 0.0f, 1.0f));
      },
      28);
  // Rays all round, in the plane that faces the camera.
  const glm::vec3 towards = glm::normalize(glm::vec3(0, 0.45f, -0.9f));
  // The two factors of -1 turn the axes so that right is positive x and up has a positive y. The
  // view direction must not be parallel to y, or this cross product would be zero.
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), towards)) * -1.0f;
  const glm::vec3 up = glm::cross(towards, right) * -1.0f;
  // A cone, 0.13 wide at the base and ending in a point at height 0.32.
  const std::array<glm::vec2, 2> ray{glm::vec2(0.13f, 0.0f), glm::vec2(0.0f, 0.32f)};
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    const glm::vec3 out = right * std::cos(a) + up * std::sin(a);
    // Lathe runs along y: turn y onto `out`.
    const glm::vec3 side = glm::normalize(glm::cross(out, towards));
    glm::mat4 m(1.0f);
    // The columns are where x, y and z go. They are perpendicular unit vectors, so the cone keeps
    // its shape.
    m[0] = glm::vec4(side, 0);
    m[1] = glm::vec4(out, 0);
    m[2] = glm::vec4(glm::cross(side, out), 0);
    // The base at 0.8 is hidden under a surface that dips no lower than about 0.84, and the tips
    // reach 1.12.
    m[3] = glm::vec4(out * 0.8f, 1);
    p.details.Lathe(ray, m, Color(1, 0.86f, 0.2f), 10);
  }
}

// Eight bands over four tones run through the list twice. A band is 0.25 high in latitude and the
// wobble reaches 0.2, so the edges swing by nearly a whole band.
void Venus(BallParts& p) {
  // Thick clouds in wavy bands.
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      Bands({kWhite, Color(1.3f, 1.25f, 1.45f), kWhite, Color(0.72f, 0.6f, 0.5f)}, 8, 0.2f), 36);
}

// Eleven bands of about 0.18 each, with a wobble of 0.04 that leaves them almost straight.
void Jupiter(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      Bands({Color(0.9f, 0.8f, 0.7f), kWhite, Color(0.78f, 0.6f, 0.45f), Color(1.05f, 1.02f, 1.0f),
             Color(0.7f, 0.52f, 0.4f), kWhite, Color(0.85f, 0.72f, 0.6f)},
            11, 0.04f),
      40);
  p.details.Patch(
      OnSphere(22, -20),
      [](float a) {
        const float r = glm::radians(a);
        // Radius of an ellipse at this angle: 8 at angle 0 and 14 at 90 degrees, so the storm is
        // longest along the 90 degree direction.
        return 1 / std::sqrt(std::pow(std::sin(r) / 14, 2.0f) + std::pow(std::cos(r) / 8, 2.0f));
      },
      1.006f, Color(0.78f, 0.35f, 0.22f), 0, 30);
}

void Neptuno(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      Bands({Color(0.85f, 0.85f, 0.9f), kWhite, Color(1.2f, 1.2f, 1.1f), kWhite, Color(0.8f, 0.8f, 0.85f)}, 7, 0.03f),
      32);
  // The dark spot is in the body and takes the ball's tint, while the thin cloud after it is a
  // detail that stays white.
  p.body.Patch(
      OnSphere(-15, -18),
      [](float a) {
        const float r = glm::radians(a);
        return 1 / std::sqrt(std::pow(std::sin(r) / 12, 2.0f) + std::pow(std::cos(r) / 7, 2.0f));
      },
      1.005f, Color(0.45f, 0.45f, 0.6f), 0, 28);
  p.details.Patch(
      OnSphere(-8, -31),
      [](float a) {
        const float r = glm::radians(a);
        // The same ellipse formula, now 2 by 9, gives a narrow streak.
        return 1 / std::sqrt(std::pow(std::sin(r) / 9, 2.0f) + std::pow(std::cos(r) / 2, 2.0f));
      },
      1.008f, kIce, 0, 24);
}

void Saturno(BallParts& p) {
  // Planet and rings share this tilt, which keeps the rings in the plane of the bands' equator.
  // The ball shrinks to 0.72 so that a gap remains before the inner ring at 0.95.
  const glm::mat4 tilt = Place({0, 0, 0}, glm::vec3(1.0f), {8, 0, 14});
  p.body.Radial(
      tilt * Place({0, 0, 0}, glm::vec3(0.72f)), [](glm::vec3) { return 1.0f; },
      Bands({kWhite, Color(0.85f, 0.78f, 0.7f), Color(1.05f, 1.05f, 1.0f), Color(0.9f, 0.82f, 0.72f)}, 9, 0.0f), 28);
  Ring(p.details, 0.95f, 1.22f, tilt, Color(0.82f, 0.7f, 0.5f));
  // Starts at 1.27 where the first ring ends at 1.22, which leaves a dark gap between them.
  Ring(p.details, 1.27f, 1.48f, tilt, Color(0.93f, 0.85f, 0.66f));
}

void Urano(BallParts& p) {
  // The roll of 78 degrees lays the axis almost on its side, so bands and rings stand nearly
  // upright.
  const glm::mat4 tilt = Place({0, 0, 0}, glm::vec3(1.0f), {-18, 0, 78});
  p.body.Radial(
      tilt * Place({0, 0, 0}, glm::vec3(0.85f)), [](glm::vec3) { return 1.0f; },
      Bands({Color(0.9f, 0.95f, 0.95f), kWhite, Color(1.12f, 1.12f, 1.12f), kWhite}, 7, 0.0f), 28);
  Ring(p.details, 1.08f, 1.15f, tilt, Color(0.75f, 0.9f, 0.95f));
  Ring(p.details, 1.22f, 1.26f, tilt, Color(0.85f, 0.95f, 1.0f));
}

constexpr BallRecipe kPlanets[] = {
    {"Planeta_Tierra", Tierra},   {"Planeta_Marte", Marte},     {"Planeta_Luna", Luna},
    {"Planeta_Sol", Sol},         {"Planeta_Venus", Venus},     {"Planeta_Jupiter", Jupiter},
    {"Planeta_Neptuno", Neptuno}, {"Planeta_Saturno", Saturno}, {"Planeta_Urano", Urano},
};

}  // namespace

// The view points at a table that lasts as long as the program, so callers may keep it.
std::span<const BallRecipe> PlanetBalls() {
  return kPlanets;
}

}  // namespace torre
