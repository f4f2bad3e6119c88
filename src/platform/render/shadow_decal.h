#pragma once
// A projected decal (the ball's shadow): a `size` rectangle in its object's xy plane,
// scaled by the object, cast along the object's forward onto the surface found there.
// The projection is computed by Rebuild and kept until the next Rebuild, so the
// owner rebuilds it after moving or rescaling the object; version() counts the
// rebuilds for a renderer that caches the geometry.
//
// Without a surface cast the decal lies in its own plane (the owner places the object
// on the surface, at a height it found itself). With one, each vertex of the grid is
// cast along forward, up to `depth` units (times the z scale), and sits where it hit.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

class ShadowDecal : public Renderer {
 public:
  // The hit point of a cast from `origin` along unit `direction` within `maxDistance`.
  using SurfaceCast = std::function<std::optional<glm::vec3>(glm::vec3 origin, glm::vec3 direction, float maxDistance)>;

  struct Vertex {
    glm::vec3 position{0.0f};  // world
    glm::vec2 uv{0.0f};
  };

  glm::vec2 size{1.0f};
  float depth = 1;               // how far the cast reaches
  float surfaceOffset = 0.005f;  // lifted off the surface against it, so the two do not fight
  int resolution = 1;            // grid cells per side, 1 to 64 (more follow an uneven surface)
  SurfaceCast surfaceCast;

  // Recomputes the projection from the object's pose and scale now.
  void Rebuild();
  [[nodiscard]] std::uint32_t version() const { return version_; }
  // The projected grid, (resolution + 1)^2 vertices row by row; empty before the first Rebuild.
  [[nodiscard]] std::span<const Vertex> vertices() const { return vertices_; }

 protected:
  bool Collect(FrameBuilder& frame) const override;

 private:
  std::vector<Vertex> vertices_;
  int builtResolution_ = 0;
  std::uint32_t version_ = 0;
};

}  // namespace platform
