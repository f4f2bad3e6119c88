#pragma once
// Fills a RenderFrame for one camera while renderers add their draws to it: culls
// mesh instances against the view, then groups them into batches.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_frame.h"

namespace platform {

class Renderer;

class FrameBuilder {
 public:
  FrameBuilder(RenderFrame& frame, const Camera& camera);
  // A view that is no scene camera (a picture's): its eye, its right and up, its mask.
  FrameBuilder(RenderFrame& frame, glm::vec3 eye, glm::vec3 right, glm::vec3 up, std::uint32_t cullingMask);

  // Collects one renderer when its layer is on the camera's mask, and records
  // whether it drew anything (its isVisible).
  void Add(Renderer& renderer);

  [[nodiscard]] glm::vec3 cameraPosition() const { return cameraPosition_; }
  [[nodiscard]] glm::vec3 cameraRight() const { return cameraRight_; }
  [[nodiscard]] glm::vec3 cameraUp() const { return cameraUp_; }

  // One instance of `mesh`; false (nothing added) when its bounds lie outside the view.
  bool AddInstance(const std::shared_ptr<const Mesh>& mesh, ShaderKind shader, const std::string& texture,
                   const glm::mat4& world, Color color, glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f});

  // Dynamic geometry, one draw at a time: Begin, vertices and triangles (indices as
  // AddVertex returned them), End. A draw without triangles is dropped; one of the same
  // shader and texture as the draw just before it joins that draw.
  void BeginDynamic(ShaderKind shader, const std::string& texture);
  std::uint32_t AddVertex(glm::vec3 position, Color color, glm::vec2 uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A square of side `size` facing the camera, centred on `center`.
  void AddBillboard(glm::vec3 center, float size, Color color);
  // True when the draw had triangles.
  bool EndDynamic();

  void AddText(TextDraw text);

  // Groups the instances into the frame's batches. Call once, after every renderer.
  void Finish();

 private:
  struct Staged {
    std::shared_ptr<const Mesh> mesh;
    ShaderKind shader;
    std::string texture;
    DrawInstance instance;
    float distance;  // from the camera, for the order of transparent instances
  };

  [[nodiscard]] bool Visible(const Bounds& world) const;

  RenderFrame& frame_;
  std::uint32_t cullingMask_;
  glm::vec3 cameraPosition_;
  glm::vec3 cameraRight_;
  glm::vec3 cameraUp_;
  glm::vec4 planes_[6];
  std::vector<Staged> staged_;
  bool drawOpen_ = false;
  bool joined_ = false;         // the open draw goes on from the one before
  std::uint32_t openedAt_ = 0;  // the index count when it opened
};

}  // namespace platform
