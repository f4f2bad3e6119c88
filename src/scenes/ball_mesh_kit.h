#pragma once
// The primitives the ball models are made of, gathered into one mesh with a colour per
// vertex: a model is one or two meshes (its body and its painted details), so a ball of
// many parts still costs one or two draw calls. Sizes are in ball radii (the model's
// sphere has radius 1); +y is up and -z faces the camera in play.
#include <functional>
#include <glm/glm.hpp>
#include <span>

#include "platform/core/color.h"
#include "platform/render/mesh.h"

namespace torre {

class MeshKit {
 public:
  using RadiusOf = std::function<float(glm::vec3 direction)>;
  using ColorOf = std::function<platform::Color(glm::vec3 direction)>;

  // A smooth closed surface: every direction from the centre meets it at radius(direction)
  // (shapes seen whole from their middle: fruits, hearts, stars). `segments` latitude rows.
  void Radial(const glm::mat4& at, const RadiusOf& radius, const ColorOf& color, int segments = 32);
  // A unit sphere carried by `at` (scale it for an ellipsoid).
  void Sphere(const glm::mat4& at, platform::Color color, int segments = 16);
  // A round tube along `path` with radius(t), t from 0 to 1 along it; open ends are capped.
  void Tube(std::span<const glm::vec3> path, const std::function<float(float)>& radius, platform::Color color,
            int sides = 10, bool closed = false);
  // A surface of revolution about y of the profile (radius, height), bottom to top; a
  // point of radius 0 closes it. Few segments and flat shading make facets (a gem).
  void Lathe(std::span<const glm::vec2> profile, const glm::mat4& at, platform::Color color, int segments = 24,
             bool flat = false);
  // The same with one colour per profile point (smooth only): a cut fruit's flesh.
  void Lathe(std::span<const glm::vec2> profile, const glm::mat4& at, std::span<const platform::Color> colors,
             int segments = 24);
  // A flat-faced solid of the outline (xy, star-shaped around the origin) between two
  // apexes on z at -depth/2 and +depth/2: a star, a gem seen from above.
  void Gem(std::span<const glm::vec2> outline, float depth, const glm::mat4& at, platform::Color color);
  // A patch lying on a sphere of `sphereRadius` around `direction`: its outline is
  // outline(angle in degrees, 0 = the patch's up, clockwise seen from outside) in degrees
  // of arc; `spin` turns it about its centre. Eyes, continents, craters, pentagons.
  void Patch(glm::vec3 direction, const std::function<float(float)>& outline, float sphereRadius, platform::Color color,
             float spin = 0, int corners = 24);
  // A cube of side 1 centred on the origin, carried by `at`; flat faces.
  void Box(const glm::mat4& at, platform::Color color);
  // The outline (xy, star-shaped around the origin) extruded along z from -0.5 to 0.5.
  void Prism(std::span<const glm::vec2> outline, const glm::mat4& at, platform::Color color);

  [[nodiscard]] bool empty() const { return data_.positions.empty(); }
  [[nodiscard]] platform::MeshData Take();

 private:
  std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, platform::Color color);
  // Winds the triangle so that its front faces the way its vertex normals point.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, platform::Color color);

  platform::MeshData data_;
};

// Transform helpers for placing parts.
[[nodiscard]] glm::mat4 Place(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 eulerDegrees = {});
// The point on the unit sphere at `up` degrees above the equator and `right` degrees to the
// right of the front (-z), and a placement there facing outwards (local +z along the normal).
[[nodiscard]] glm::vec3 OnSphere(float right, float up, float radius = 1.0f);
[[nodiscard]] glm::mat4 FacingOut(glm::vec3 at, glm::vec3 scale, float spinDegrees = 0);
// The same frame at `position`, its local +z along `outward`.
[[nodiscard]] glm::mat4 Facing(glm::vec3 position, glm::vec3 outward, glm::vec3 scale, float spinDegrees = 0);

}  // namespace torre
