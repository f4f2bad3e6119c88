/*
 * Draws a RenderFrame with GL: instanced mesh batches first, then dynamic geometry, then world
 * texts, with the UI on top. Draw only stores a pointer, and the next DrawFrame does the work and
 * forgets it. DrawScene chooses between the bound framebuffer and a smaller offscreen one, while
 * DrawPicture renders a frame into a pixel array; both end in DrawSceneHere. The paths share the
 * programs, the mesh and texture caches and one set of dynamic buffers, so each sets the GL state
 * it depends on.
 */
#include "platform/render/gl/gl_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_world_text.h"

namespace platform {
namespace {

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Opaque kinds write depth. Blended ones are still tested against depth but do not write it, so
// one transparent surface cannot hide another drawn after it.
void GlRenderer::ApplyBlend(ShaderKind shader) {
  switch (shader) {
    case ShaderKind::Lit:
    case ShaderKind::LitStriped:
    case ShaderKind::Unlit:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case ShaderKind::UnlitTransparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
      // 0.5 = 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case ShaderKind::Additive:
      glEnable(GL_BLEND);
      // Adds light to the colour and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const char* shaderVersionLine, int language, std::string& error,
                                               const FontSources& fonts) {
  std::unique_ptr<FontSet> fontSet = FontSet::Open(language, error, fonts);
  if (!fontSet) return nullptr;
  return Create(shaderVersionLine, std::move(fontSet), error);
}

// Null fonts give nullptr with `error` untouched; the other overload has already filled it when
// the fonts cannot be opened.
std::unique_ptr<GlRenderer> GlRenderer::Create(const char* shaderVersionLine, std::unique_ptr<FontSet> fonts,
                                               std::string& error) {
  if (!fonts) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  if (!renderer->Init(shaderVersionLine, std::move(fonts), error)) return nullptr;
  return renderer;
}

bool GlRenderer::Init(const char* versionLine, std::unique_ptr<FontSet> fontSet, std::string& error) {
  if (!meshProgram_.Build(versionLine, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error)) return false;
  if (!dynamicProgram_.Build(versionLine, gl_shaders::kDynamicVertex, gl_shaders::kDynamicFragment, error)) {
    return false;
  }
  if (!ui_.Init(versionLine, error)) return false;
  meshProgram_.Use();
  glUniform1i(meshProgram_.Uniform("uTexture"), 0);
  // Filled by position, so this list has to follow the order of the struct's members. The
  // locations stay valid because the program is not linked again.
  mesh_ = {meshProgram_.Uniform("uViewProjection"), meshProgram_.Uniform("uLit"),
           meshProgram_.Uniform("uStriped"),        meshProgram_.Uniform("uLightDirection"),
           meshProgram_.Uniform("uLightColor"),     meshProgram_.Uniform("uAmbient")};
  dynamicProgram_.Use();
  glUniform1i(dynamicProgram_.Uniform("uTexture"), 0);
  dynamic_ = {dynamicProgram_.Uniform("uViewProjection"), dynamicProgram_.Uniform("uCoverage")};

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &dynamicVao_);
  glBindVertexArray(dynamicVao_);
  glGenBuffers(1, &dynamicVertices_);
  glGenBuffers(1, &dynamicIndices_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  // The vertex array records this binding, which is why UploadDynamic can fill the index buffer
  // without binding it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv)));
  glBindVertexArray(0);

  text_ = std::make_unique<GlTextAtlas>(std::move(fontSet));
  // No framebuffer is made here; that waits for the first frame drawn at a lower scale.
  scaled_ = std::make_unique<GlPictureTarget>(versionLine);
  return true;
}

GlRenderer::~GlRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteBuffers(1, &dynamicVertices_);
  glDeleteBuffers(1, &dynamicIndices_);
}

// The frame is borrowed, not copied: it must stay alive and unchanged until DrawFrame has run. A
// second Draw before that replaces the first.
void GlRenderer::Draw(const RenderFrame& frame) {
  pending_ = &frame;
}

void GlRenderer::DrawFrame(glm::ivec2 size) {
  stats_ = {};
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the depth mask and the scissor, so both are reset before anything is cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (pending_) {
    DrawScene(*pending_, size);
    // Each frame is drawn once; without another Draw, the next DrawFrame shows the neutral colour.
    pending_ = nullptr;
  } else {
    const Color neutral = FrameRenderer::neutral;
    glClearColor(neutral.r, neutral.g, neutral.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The UI comes after the scene and gets the full size, so a lower render scale does not blur it.
  stats_.uiDrawCalls = ui_.Draw(size, *text_, stats_.triangles);
  stats_.drawCalls += stats_.uiDrawCalls;

  // Leave the state the loop and other layers expect.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // The test sees the count before this frame, so a count of zero skips the call and still goes up
  // by one.
  if (framesDrawn_++ > 0) PrepareNextPipeline();
  meshes_.Sweep();
}

// Draws at twice the size each way and averages every 2 x 2 block into one pixel. The result is
// RGBA, four bytes a pixel, and is empty for a size without pixels or when the framebuffer is
// incomplete. The frame's renderScale plays no part here.
std::vector<std::uint8_t> GlRenderer::DrawPicture(const RenderFrame& frame, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  constexpr int kSamples = 2;  // per side
  const glm::ivec2 big = size * kSamples;
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);
  GLuint framebuffer = 0;
  GLuint buffers[2] = {0, 0};
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, big.x, big.y);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, big.x, big.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  std::vector<std::uint8_t> picture;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, big.x, big.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Starts fully transparent. That lasts only with clear flags that leave the colour alone,
    // since SolidColor clears again with alpha 1.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Stats kept = stats_;
    DrawSceneHere(frame);
    stats_ = kept;  // a picture is not part of the screen's frame
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(big.x) * big.y * 4);
    // Rows without padding, as the index arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, big.x, big.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Average each block; colours are weighted by their coverage so edges keep their
    // colour (straight alpha). GL's rows run bottom up, the picture's top down.
    picture.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            // For a picture 10 wide, big.x is 20; x = 3, y = 1, sx = 0, sy = 1 reads row 3, column
            // 6, which is byte (3 * 20 + 6) * 4 = 264.
            const std::size_t at = ((static_cast<std::size_t>(y) * kSamples + sy) * big.x + x * kSamples + sx) * 4;
            const float alpha = pixels[at + 3] / 255.0f;
            for (int c = 0; c < 3; ++c) sum[c] += pixels[at + c] * alpha;
            sum[3] += alpha;
          }
        }
        // Flips the rows: in a picture 4 high, GL's row 0 lands in row 3.
        const std::size_t out = (static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4;
        for (int c = 0; c < 3; ++c) {
          // One opaque red sample among three clear ones sums to red 255 and alpha 1, so red stays
          // 255 while the alpha below becomes 255 / 4, rounded to 64. A block with no coverage is
          // left black, which avoids dividing by zero.
          picture[out + c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] + 0.5f : 0);
        }
        picture[out + 3] = static_cast<std::uint8_t>(sum[3] / (kSamples * kSamples) * 255 + 0.5f);
      }
    }
  }
  // Runs for an incomplete framebuffer too, so the caller gets its target and viewport back either
  // way.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(2, buffers);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  return picture;
}

void GlRenderer::DrawScene(const RenderFrame& frame, glm::ivec2 size) {
  // At scale 0.5, 1920 x 1080 becomes 960 x 540. The lower bound of 1 keeps a tiny window from
  // rounding to zero pixels.
  const glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(size) * frame.renderScale)), glm::ivec2(1));
  if (frame.renderScale >= 1 || scaled == size) {
    DrawSceneHere(frame);
    return;
  }
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  std::string error;
  // A size that failed is remembered, so following frames at that size neither try again nor
  // repeat the error; a different size gets its own attempt.
  if (scaled == unscalable_ || !scaled_->Resize(scaled, error)) {
    if (scaled != unscalable_) Debug::LogError("GlRenderer: " + error + "; drawing the scene at full resolution");
    unscalable_ = scaled;
    DrawSceneHere(frame);
    return;
  }
  scaled_->Bind();
  DrawSceneHere(frame);
  // Stretches the picture over the framebuffer that was bound on entry, which DrawOnto leaves
  // bound with the full viewport for the UI.
  scaled_->DrawOnto(static_cast<unsigned>(framebuffer), size, glm::ivec4(0, 0, size));
}

// Draws into whatever framebuffer and viewport are set. Depth clears need the depth mask on, which
// DrawFrame and DrawPicture see to beforehand.
void GlRenderer::DrawSceneHere(const RenderFrame& frame) {
  switch (frame.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  // The blended draws rely on the depth that opaque draws leave behind, so the batches go first.
  // Triangles that run clockwise on screen count as front faces.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  DrawBatches(frame);
  DrawDynamic(frame);
  DrawWorldTexts(frame);
}

void GlRenderer::DrawBatches(const RenderFrame& frame) {
  if (frame.batches.empty()) return;
  // All instances go up in one buffer, and each batch then reads its own range from firstInstance
  // on.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(DrawInstance)),
               frame.instances.data(), GL_STREAM_DRAW);
  meshProgram_.Use();
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  // Without a light its colour is black, which leaves the shader just the ambient part. The
  // direction is normalized in either case, so it must not have zero length.
  const glm::vec3 light =
      frame.hasLight ? glm::vec3(frame.lightColor.r, frame.lightColor.g, frame.lightColor.b) : glm::vec3(0.0f);
  glUniform3fv(mesh_.lightDirection, 1, glm::value_ptr(glm::normalize(frame.lightDirection)));
  glUniform3fv(mesh_.lightColor, 1, glm::value_ptr(light));
  glUniform3f(mesh_.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  for (const MeshBatch& batch : frame.batches) {
    if (!batch.mesh || batch.instanceCount == 0 || batch.mesh->indices().empty()) continue;
    ApplyBlend(batch.shader);
    glUniform1i(mesh_.lit, IsLit(batch.shader) ? 1 : 0);
    glUniform1i(mesh_.striped, batch.shader == ShaderKind::LitStriped ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture));
    const GlMeshCache::Entry& entry = meshes_.Bind(batch.mesh);
    // Has to follow Bind, since it changes the vertex array that is bound. It is repeated for each
    // batch because batches of the same mesh share one array but start at different instances.
    GlMeshCache::PointInstances(instanceBuffer_, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats_.drawCalls;
    stats_.triangles += batch.mesh->triangleCount() * batch.instanceCount;
  }
}

// Replaces the whole contents of both buffers and leaves the vertex array bound for the draws that
// follow. World texts use the same buffers, so they may upload only after the dynamic draws have
// been issued.
void GlRenderer::UploadDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

void GlRenderer::DrawDynamic(const RenderFrame& frame) {
  if (frame.dynamicDraws.empty()) return;
  UploadDynamic(frame.vertices, frame.indices);
  dynamicProgram_.Use();
  glUniformMatrix4fv(dynamic_.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  // The uniform keeps its value between draws, and DrawWorldTexts sets it to 1, so it is set back
  // here.
  glUniform1i(dynamic_.coverage, 0);
  // Dynamic triangles show from both sides; DrawBatches may have left culling on.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const DynamicDraw& draw : frame.dynamicDraws) {
    if (draw.indexCount == 0) continue;
    ApplyBlend(draw.shader);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(draw.texture));
    // The offset is in bytes: firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   Offset(draw.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += draw.indexCount / 3;
  }
}

void GlRenderer::DrawWorldTexts(const RenderFrame& frame) {
  // Clearing keeps the vectors' capacity, so a steady amount of text needs no new memory each
  // frame.
  textVertices_.clear();
  textIndices_.clear();
  AppendWorldTexts(frame, *text_, textVertices_, textIndices_);
  // Without any indices, both the atlas upload and the draw are skipped.
  if (textIndices_.empty()) return;
  text_->Upload();
  UploadDynamic(textVertices_, textIndices_);
  dynamicProgram_.Use();
  glUniformMatrix4fv(dynamic_.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform1i(dynamic_.coverage, 1);
  glDisable(GL_CULL_FACE);
  ApplyBlend(ShaderKind::UnlitTransparent);
  // All the texts of the frame go out in a single draw, in the order they were appended.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(textIndices_.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += textIndices_.size() / 3;
}

}  // namespace platform
