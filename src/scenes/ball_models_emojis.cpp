// The "Emojis" page: a face in the ball's own colour looking at the camera, each
// expression told by its eyes and mouth.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ball_model_recipes.h"

namespace torre {
namespace {

using namespace ball_colors;
using platform::Color;

constexpr float kPi = 3.14159265f;
// The face looks up at the camera by this much.
constexpr float kFaceTilt = 20;
constexpr float kSurface = 1.006f;  // features lie just above the skin
const Color kMouth(0.38f, 0.1f, 0.08f);
const Color kTongue(0.95f, 0.42f, 0.42f);
const Color kTear(0.45f, 0.75f, 1.0f);
const Color kHeartRed(0.9f, 0.1f, 0.18f);

// A point of the face, in degrees right of and above its middle.
glm::vec3 Face(float right, float up) {
  // Face(0, -20) is therefore the point straight ahead at -z. Degrees to the right are longitude
  // and shrink with height: 14 degrees at `up` 10 sit at elevation 30 and cover about 12 degrees
  // of arc.
  return OnSphere(right, up + kFaceTilt);
}

float Ellipse(float angle, float wide, float high) {
  const float a = glm::radians(angle);
  return 1 / std::sqrt(std::pow(std::sin(a) / wide, 2.0f) + std::pow(std::cos(a) / high, 2.0f));
}

void Eye(MeshKit& kit, float right, float up, float wide = 5.5f, float high = 8.5f) {
  kit.Patch(
      Face(right, up), [=](float a) { return Ellipse(a, wide, high); }, kSurface, kInk);
}

// A line drawn on the face through points given in face degrees.
void Stroke(MeshKit& kit, const std::vector<glm::vec2>& points, float width, Color color, float lift = 1.0f) {
  std::vector<glm::vec3> path;
  // The tube's axis lies on the sphere of radius `lift`, so at 1 half its thickness is sunk in the
  // skin. Tube joins the points by straight chords, so they must be close enough not to dip deeper
  // than `width`.
  for (const glm::vec2& p : points) path.push_back(Face(p.x, p.y) * lift);
  kit.Tube(
      path, [width](float) { return width; }, color, 6);
}

// An arc from `left` to `right` degrees across, its middle `bend` degrees below its ends
// (negative bends it up).
std::vector<glm::vec2> Arc(float left, float right, float height, float bend) {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    // The sine is 0 at both ends and 1 at the middle point, i = 6, which lands at height - bend.
    points.emplace_back(left + (right - left) * t, height - bend * std::sin(kPi * t));
  }
  return points;
}

// With the defaults the corners sit at -22 and the middle at -34. A negative bend lifts the middle
// above the corners and makes a frown.
void Smile(MeshKit& kit, float width = 30, float height = -22, float bend = 12) {
  Stroke(kit, Arc(-width, width, height, bend), 0.045f, kInk);
}

// A wide open mouth, flat along the top and round below, with its tongue.
void OpenMouth(MeshKit& kit, float height, float size) {
  kit.Patch(
      Face(0, height),
      [size](float a) {
        // Dividing by the cosine draws a straight line across the upper half. For size 20 it lies
        // 5 degrees above the centre: the radius is 5 at angle 0, 10 at 60, and reaches the full
        // 20 near 75.5, where the round part takes over.
        const float c = std::cos(glm::radians(a));
        return c > 0 ? std::min(size, size * 0.25f / c) : size;
      },
      kSurface, kMouth, 0, 32);
  // The tongue's lowest point is 0.62 + 0.28 = 0.9 of the size below the centre, still inside the
  // mouth, and the extra 0.002 of radius keeps it in front.
  kit.Patch(
      Face(0, height - size * 0.62f), [size](float a) { return Ellipse(a, size * 0.5f, size * 0.28f); },
      kSurface + 0.002f, kTongue);
}

float HeartOutline(float angle) {
  const float a = glm::radians(angle);
  const float sx = std::sin(a), sy = std::cos(a);
  float low = 0, high = 1.6f;
  for (int i = 0; i < 20; ++i) {
    const float r = (low + high) * 0.5f;
    const float x = sx * r, y = sy * r + 0.25f;
    const float q = x * x + y * y - 1;
    (q * q * q - x * x * y * y * y < 0 ? low : high) = r;
  }
  return low;
}

// Folds the angle into half a point of the star, 0 to 36 degrees, then follows the straight edge
// from tip to notch: it returns `outer` at 0 and `inner` at 36. An angle of 350 folds to 62 and
// then to 10.
float StarOutline(float angle, float outer, float inner) {
  float s = std::fmod(angle + 360.0f, 72.0f);
  if (s > 36) s = 72 - s;
  const float d = glm::radians(36.0f), f = glm::radians(s);
  return outer * inner * std::sin(d) / (outer * std::sin(f) + inner * std::sin(d - f));
}

// The smallest scale lies along the normal, so the drop is a flattened ellipsoid partly sunk in
// the face.
void Tear(MeshKit& kit, float right, float up) {
  kit.Sphere(FacingOut(Face(right, up) * 1.02f, {0.09f, 0.15f, 0.05f}), kTear, 8);
}

void Sonriendo(BallParts& p) {
  Eye(p.details, -14, 10);
  Eye(p.details, 14, 10);
  Smile(p.details);
  for (const float side : {-30.0f, 30.0f}) {
    p.details.Patch(
        Face(side, -8), [](float a) { return Ellipse(a, 8, 5); }, kSurface, Color(1, 0.5f, 0.38f));
  }
}

void Triste(BallParts& p) {
  Eye(p.details, -14, 8);
  Eye(p.details, 14, 8);
  Stroke(p.details, {{-26, 22}, {-10, 27}}, 0.035f, kInk);
  Stroke(p.details, {{10, 27}, {26, 22}}, 0.035f, kInk);
  // Corners at -30 and middle at -21, so the mouth turns down.
  Smile(p.details, 24, -30, -9);
  Tear(p.details, 17, -6);
}

void Anteojos(BallParts& p) {
  const float lift = 1.035f;
  for (const float side : {-17.0f, 17.0f}) {
    // The factor 0.85 lowers the lens's top to 8.5 degrees while its bottom stays at 10. Lens,
    // then glint at 0.003 further out, keep their order in front of the face.
    p.details.Patch(
        Face(side, 9), [](float a) { return Ellipse(a, 15, 10) * (std::cos(glm::radians(a)) > 0 ? 0.85f : 1.0f); },
        lift, kInk, 0, 32);
    p.details.Patch(
        Face(side - 5, 13), [](float a) { return Ellipse(a, 3.5f, 2); }, lift + 0.003f, Color(0.55f, 0.6f, 0.7f));
  }
  Stroke(p.details, {{-4, 13}, {0, 14}, {4, 13}}, 0.035f, kInk, lift);
  Stroke(p.details, {{-31, 12}, {-50, 14}, {-70, 15}}, 0.035f, kInk, lift - 0.01f);
  Stroke(p.details, {{31, 12}, {50, 14}, {70, 15}}, 0.035f, kInk, lift - 0.01f);
  Smile(p.details, 22, -24, 8);
}

void Enamorado(BallParts& p) {
  for (const float side : {-16.0f, 16.0f}) {
    p.details.Patch(
        Face(side, 9), [](float a) { return HeartOutline(a) * 11.0f; }, kSurface + 0.01f, kHeartRed, 0, 40);
  }
  OpenMouth(p.details, -17, 17);
}

void Durmiendo(BallParts& p) {
  // The positive bend sags the closed lids; Riendo uses a negative one to arch them up.
  Stroke(p.details, Arc(-24, -6, 8, 5), 0.04f, kInk);
  Stroke(p.details, Arc(6, 24, 8, 5), 0.04f, kInk);
  p.details.Patch(
      Face(0, -24), [](float a) { return Ellipse(a, 6, 7.5f); }, kSurface, kMouth);
  // Zs drift up from the sleeper.
  const Color blue(0.35f, 0.55f, 1.0f);
  // Works in plain model coordinates, not face degrees, because the letters float outside the
  // sphere.
  auto z = [&](glm::vec3 at, float size) {
    const std::vector<glm::vec3> path{at + glm::vec3(-size, size, 0), at + glm::vec3(size, size, 0),
                                      at + glm::vec3(-size, -size, 0), at + glm::vec3(size, -size, 0)};
    p.details.Tube(
        path, [size](float) { return size * 0.18f; }, blue, 6);
  };
  z({0.72f, 0.8f, -0.6f}, 0.15f);
  z({0.98f, 1.06f, -0.45f}, 0.1f);
}

void Enojado(BallParts& p) {
  Eye(p.details, -14, 6, 5, 6.5f);
  Eye(p.details, 14, 6, 5, 6.5f);
  Stroke(p.details, {{-28, 22}, {-8, 14}}, 0.055f, kInk);
  Stroke(p.details, {{8, 14}, {28, 22}}, 0.055f, kInk);
  Smile(p.details, 20, -28, -8);
}

void Estrellas(BallParts& p) {
  for (const float side : {-17.0f, 17.0f}) {
    // Forty corners step by 9 degrees and so hit each tip (multiples of 72) and each notch (36
    // further on). The default 24 steps by 15 and would blunt them.
    p.details.Patch(
        Face(side, 9), [](float a) { return StarOutline(a, 15, 6.5f); }, kSurface, kInk, 0, 40);
    p.details.Patch(
        Face(side, 9), [](float a) { return StarOutline(a, 12, 5); }, kSurface + 0.003f, Color(1, 0.95f, 0.35f), 0, 40);
  }
  OpenMouth(p.details, -17, 17);
}

void Pensando(BallParts& p) {
  Eye(p.details, -14, 8);
  Eye(p.details, 14, 8, 5.5f, 7);
  Stroke(p.details, Arc(-26, -6, 24, -5), 0.04f, kInk);  // one brow raised
  Stroke(p.details, {{6, 19}, {24, 17}}, 0.04f, kInk);
  // One chord of about 28 degrees: its middle dips to 0.97, and the radius of 0.045 still brings
  // it out to about 1.015.
  Stroke(p.details, {{-14, -24}, {14, -20}}, 0.045f, kInk);
  // The hand at the chin, a finger along the cheek.
  const Color hand(1, 0.8f, 0.32f);
  p.details.Sphere(Place({0.3f, -0.6f, -0.82f}, {0.28f, 0.22f, 0.2f}, {0, 0, -20}), hand, 12);
  const std::vector<glm::vec3> finger{{0.42f, -0.46f, -0.9f}, {0.52f, -0.26f, -0.9f}, {0.56f, -0.08f, -0.86f}};
  p.details.Tube(
      finger, [](float) { return 0.075f; }, hand, 8);
  // Tube closes its end with a flat cap, so a sphere of the same radius rounds the fingertip.
  p.details.Sphere(Place(finger.back(), glm::vec3(0.075f)), hand, 6);
}

void Riendo(BallParts& p) {
  Stroke(p.details, Arc(-24, -6, 10, -6), 0.045f, kInk);
  Stroke(p.details, Arc(6, 24, 10, -6), 0.045f, kInk);
  OpenMouth(p.details, -14, 20);
  Tear(p.details, -36, 2);
  Tear(p.details, 36, 2);
}

// The body stays white because its vertex colours multiply the ball's colour; features go to
// `details` to keep their own.
void EmojiFace(BallParts& p, void (*features)(BallParts&)) {
  p.body.Sphere(glm::mat4(1.0f), kWhite, 20);
  features(p);
}

// Names must match the catalogue's exactly: BuildBallModels throws for a ball without a recipe.
constexpr BallRecipe kEmojis[] = {
    {"Emoji_Sonriendo", [](BallParts& p) { EmojiFace(p, Sonriendo); }},
    {"Emoji_Triste", [](BallParts& p) { EmojiFace(p, Triste); }},
    {"Emoji_Anteojos", [](BallParts& p) { EmojiFace(p, Anteojos); }},
    {"Emoji_Enamorado", [](BallParts& p) { EmojiFace(p, Enamorado); }},
    {"Emoji_Durmiendo", [](BallParts& p) { EmojiFace(p, Durmiendo); }},
    {"Emoji_Enojado", [](BallParts& p) { EmojiFace(p, Enojado); }},
    {"Emoji_Estrellas", [](BallParts& p) { EmojiFace(p, Estrellas); }},
    {"Emoji_Pensando", [](BallParts& p) { EmojiFace(p, Pensando); }},
    {"Emoji_Riendo", [](BallParts& p) { EmojiFace(p, Riendo); }},
};

}  // namespace

// The span points at a static table, so it stays valid for the whole run.
std::span<const BallRecipe> EmojiBalls() {
  return kEmojis;
}

}  // namespace torre
