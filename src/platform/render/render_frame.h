#pragma once
// Everything one camera sees in one frame, as plain data for a GL renderer:
//  - mesh instances grouped into batches of one mesh, shader and texture; colour is
//    per instance, so renderers with private material copies still share a batch.
//    All instances sit in one array (one instance buffer upload per frame); a batch
//    is a range of it. Opaque batches come first; transparent ones after, each with
//    its instances far to near. One batch is one instanced draw call.
//  - dynamic geometry (billboard particles, trails, shadow decals) as world-space
//    triangles in one vertex and index array, one draw per run of emitters, trails or
//    decals of the same shader and texture.
//    It faces the camera or the surface below: draw it without back-face culling.
//  - 3D texts, laid out by the renderer's font code.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/text_mesh.h"

namespace platform {

struct DrawInstance {
  glm::mat4 world{1.0f};
  Color color;                               // material colour times the renderer's own tint
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // uv' = uvRect.xy + uv * uvRect.zw (sprite flips)
};

struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  ShaderKind shader = ShaderKind::Lit;
  std::string texture;  // empty: none
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
};

struct DynamicVertex {
  glm::vec3 position{0.0f};
  Color color;
  glm::vec2 uv{0.0f};
};

struct DynamicDraw {
  ShaderKind shader = ShaderKind::UnlitTransparent;
  std::string texture;
  std::uint32_t firstIndex = 0;  // into RenderFrame::indices; indices are absolute vertex numbers
  std::uint32_t indexCount = 0;
};

struct TextDraw {
  glm::mat4 world{1.0f};
  std::string text;
  Color color;
  int fontSize = 0;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
};

struct RenderFrame {
  // The camera. Matrices are left-handed with GL's -1..1 depth range.
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  Color background;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int width = 0;  // screen pixels; the renderer draws at width * renderScale
  int height = 0;
  float renderScale = 1;

  // Lighting: the first live directional light (none: only ambient).
  bool hasLight = false;
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  Color lightColor;                             // colour times intensity
  Color ambient;

  std::vector<DrawInstance> instances;
  std::vector<MeshBatch> batches;
  std::vector<DynamicVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DynamicDraw> dynamicDraws;
  std::vector<TextDraw> texts;

  // Draw calls this frame would take: one per batch, dynamic draw and text.
  [[nodiscard]] std::size_t drawCalls() const { return batches.size() + dynamicDraws.size() + texts.size(); }
  [[nodiscard]] std::size_t triangleCount() const;
  void Clear();
};

}  // namespace platform
