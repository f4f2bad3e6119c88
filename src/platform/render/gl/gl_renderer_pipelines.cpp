// The pipelines prepared ahead of their first use (GlRenderer::PrepareNextPipeline).
#include <iterator>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_renderer.h"

namespace platform {
namespace {

struct Pipeline {
  bool mesh;  // the instanced mesh program, else the dynamic one
  ShaderKind blend;
  bool coverage;  // the dynamic program reading the glyph atlas (3D texts)
};

// In the order play is likely to need them: the tower and the ball's shadow first.
constexpr Pipeline kPipelines[] = {
    {true, ShaderKind::Lit, false},
    {false, ShaderKind::UnlitTransparent, false},
    {false, ShaderKind::Additive, false},
    {true, ShaderKind::UnlitTransparent, false},
    {true, ShaderKind::Additive, false},
    {false, ShaderKind::Unlit, false},
    {false, ShaderKind::UnlitTransparent, true},
};

}  // namespace

bool GlRenderer::pipelinesPrepared() const {
  return pipelinesPrepared_ == std::size(kPipelines);
}

void GlRenderer::PrepareNextPipeline() {
  if (pipelinesPrepared()) return;
  const Pipeline& next = kPipelines[pipelinesPrepared_++];
  // Three corners on one point: the driver builds the pipeline, rasterises nothing.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  ApplyBlend(next.blend);
  glActiveTexture(GL_TEXTURE0);
  if (next.mesh) {
    if (!noArea_) {
      noArea_ = std::make_shared<const Mesh>(MeshData{{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)},
                                                      {glm::vec3(0, 0, -1), glm::vec3(0, 0, -1), glm::vec3(0, 0, -1)},
                                                      {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)},
                                                      {0, 1, 2},
                                                      {}},
                                             "NoArea");
    }
    const DrawInstance nowhere;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof nowhere, &nowhere, GL_STREAM_DRAW);
    meshProgram_.Use();
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(""));
    meshes_.Bind(noArea_);
    GlMeshCache::PointInstances(instanceBuffer_, 0);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  } else {
    UploadDynamic(std::vector<DynamicVertex>(3), {0, 1, 2});
    dynamicProgram_.Use();
    glUniform1i(dynamic_.coverage, next.coverage ? 1 : 0);
    glDisable(GL_CULL_FACE);
    if (next.coverage) {
      text_->Upload();
    } else {
      glBindTexture(GL_TEXTURE_2D, textures_.Get(""));
    }
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
