// The "Shapes" page: plain forms in the pattern's ball colour, told apart by outline
// and by the darker tones of that colour they carry.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ball_model_recipes.h"

namespace torre {
namespace {

using namespace ball_colors;
using platform::Color;

// A rod with round ends.
void Rod(MeshKit& kit, glm::vec3 from, glm::vec3 to, float radius, Color color) {
  const std::array<glm::vec3, 2> path{from, to};
  kit.Tube(
      path, [radius](float) { return radius; }, color, 12);
  kit.Sphere(Place(from, glm::vec3(radius)), color, 8);
  kit.Sphere(Place(to, glm::vec3(radius)), color, 8);
}

// A circle of `radius` about the axis `normal`, as points for a tube.
std::vector<glm::vec3> Circle(glm::vec3 normal, float radius, int points = 48) {
  normal = glm::normalize(normal);
  const glm::vec3 u =
      glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  const glm::vec3 v = glm::cross(normal, u);
  std::vector<glm::vec3> path;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
    path.push_back((u * std::cos(a) + v * std::sin(a)) * radius);
  }
  return path;
}

void Sphere(BallParts& p) {
  p.body.Sphere(glm::mat4(1.0f), kWhite, 16);
}

void Capsule(BallParts& p) {
  const glm::mat4 tilt = Place({0, 0, 0}, glm::vec3(1.0f), {0, 0, -30});
  std::vector<glm::vec2> profile;
  constexpr int kCap = 8;
  for (int i = 0; i <= kCap; ++i) {
    const float a = -1.5707963f + 1.5707963f * static_cast<float>(i) / kCap;
    profile.emplace_back(0.62f * std::cos(a), -0.5f + 0.62f * std::sin(a));
  }
  for (int i = 0; i <= kCap; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) / kCap;
    profile.emplace_back(0.62f * std::cos(a), 0.5f + 0.62f * std::sin(a));
  }
  p.body.Lathe(profile, tilt, kWhite, 24);
  // A band round the middle, where a pill's two halves meet.
  const std::vector<glm::vec2> band{{0.635f, -0.08f}, {0.635f, 0.08f}};
  p.body.Lathe(band, tilt, kShade, 24);
}

void Cube(BallParts& p) {
  p.body.Box(Place({0, 0, 0}, glm::vec3(1.35f), {25, 40, 0}), kWhite);
}

void Asterisk(BallParts& p) {
  for (int arm = 0; arm < 3; ++arm) {
    const float a = glm::radians(90.0f + 60.0f * static_cast<float>(arm));
    const glm::vec3 d(std::cos(a), std::sin(a), 0);
    Rod(p.body, -d * 0.95f, d * 0.95f, 0.2f, kWhite);
  }
  Rod(p.body, {0, 0, -0.8f}, {0, 0, 0.8f}, 0.2f, kShade);
}

void Stack(BallParts& p) {
  // Three pucks, each a little smaller and turned against the one below.
  const float widths[3] = {1.0f, 0.82f, 0.62f};
  for (int i = 0; i < 3; ++i) {
    const float w = widths[i];
    const float y = -0.62f + 0.5f * static_cast<float>(i);
    const std::vector<glm::vec2> puck{{0, y - 0.22f}, {w * 0.9f, y - 0.22f}, {w, y - 0.16f},
                                      {w, y + 0.16f}, {w * 0.9f, y + 0.22f}, {0, y + 0.22f}};
    p.body.Lathe(puck, Place({0, 0, 0}, glm::vec3(1.0f), {0, 20.0f * static_cast<float>(i), 0}),
                 i % 2 == 0 ? kWhite : kShade, 8, true);
  }
}

void Weird(BallParts& p) {
  p.body.Radial(
      glm::mat4(1.0f),
      [](glm::vec3 d) {
        return 0.86f + 0.16f * std::sin(3 * d.x + 1.3f) * std::cos(4 * d.y) + 0.1f * std::sin(5 * d.z + 2 * d.y);
      },
      [](glm::vec3 d) { return Color::Lerp(kShade, kWhite, 0.5f + 0.5f * std::sin(4 * d.y + 2 * d.x)); }, 28);
}

void CoolSphere(BallParts& p) {
  // A racing stripe round it on a slant, edged with dark lines.
  const glm::vec3 axis = glm::normalize(glm::vec3(0.8f, 1, -0.3f));
  p.body.Radial(
      glm::mat4(1.0f), [](glm::vec3) { return 1.0f; },
      [axis](glm::vec3 d) {
        const float across = std::abs(glm::dot(d, axis));
        // Soft steps, so the edges do not show the mesh's rows.
        const Color stripe = Color::Lerp(Color(1.3f, 1.3f, 1.3f), Color(0.25f, 0.25f, 0.3f),
                                         std::clamp((across - 0.19f) / 0.04f, 0.0f, 1.0f));
        return Color::Lerp(stripe, kShade, std::clamp((across - 0.29f) / 0.04f, 0.0f, 1.0f));
      },
      48);
}

void Core(BallParts& p) {
  p.body.Sphere(Place({0, 0, 0}, glm::vec3(0.62f)), kWhite, 14);
  // Three rings round it, the way a reactor's core is drawn.
  for (const glm::vec3 axis : {glm::vec3(0, 1, 0.2f), glm::vec3(1, 0.15f, 0.3f), glm::vec3(-0.3f, 0.2f, 1)}) {
    const std::vector<glm::vec3> ring = Circle(axis, 0.9f);
    p.body.Tube(
        ring, [](float) { return 0.075f; }, kShade, 8, true);
  }
  p.details.Sphere(Place({0, 0, 0}, glm::vec3(0.3f)), Color(1, 1, 0.85f), 8);
}

void GratedSphere(BallParts& p) {
  // A grid of grooves: eight meridians and five parallels.
  p.body.Radial(
      glm::mat4(1.0f),
      [](glm::vec3 d) {
        const float around = std::atan2(d.x, -d.z) * 4.0f;
        const float up = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 3.2f;
        const bool groove = std::abs(std::sin(around)) < 0.16f || std::abs(std::sin(up)) < 0.16f;
        return groove ? 0.9f : 1.0f;
      },
      [](glm::vec3 d) {
        const float around = std::atan2(d.x, -d.z) * 4.0f;
        const float up = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 3.2f;
        const bool groove = std::abs(std::sin(around)) < 0.16f || std::abs(std::sin(up)) < 0.16f;
        return groove ? Color(0.35f, 0.35f, 0.35f) : kWhite;
      },
      48);
}

constexpr BallRecipe kShapes[] = {
    {"Sphere", Sphere}, {"Capsule", Capsule},       {"Cube", Cube}, {"Asterisk", Asterisk},         {"Stack", Stack},
    {"Weird", Weird},   {"CoolSphere", CoolSphere}, {"Core", Core}, {"GratedSphere", GratedSphere},
};

}  // namespace

std::span<const BallRecipe> ShapeBalls() {
  return kShapes;
}

}  // namespace torre
