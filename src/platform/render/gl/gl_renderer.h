#pragma once
// Draws the game with OpenGL: the render system hands it each collected frame
// (RenderBackend), and the desktop loop asks it to draw into the bound framebuffer
// (FrameRenderer) in the same render phase: the 3D frame, then the UI over it.
//
// Meshes are uploaded once and kept by id; all instances of a frame go up in one
// buffer and each batch is one instanced draw. Lit meshes take the directional
// light (wrapped, so the dark side stays soft) plus ambient. Meshes are culled
// back-face (clockwise fronts); particles, trails, the decal and 3D texts are not.
// Needs its GL context current from Create to destruction.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_renderer.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_picture_target.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_text_atlas.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/gl/gl_ui_painter.h"
#include "platform/render/render_system.h"

namespace platform {

class GlRenderer final : public RenderBackend, public FrameRenderer {
 public:
  // Compiles the shaders with the context's version line and opens the fonts for
  // `language` (a SystemLanguage code); nullptr with a one-line `error` on failure,
  // no usable font among them (a game without its texts is not playable).
  [[nodiscard]] static std::unique_ptr<GlRenderer> Create(const char* shaderVersionLine, int language,
                                                          std::string& error, const FontSources& fonts = {});
  // The same with fonts already opened (FontSet::Open may run on another thread while
  // the window opens); nullptr fonts fail with `error`, which should say why they did.
  [[nodiscard]] static std::unique_ptr<GlRenderer> Create(const char* shaderVersionLine, std::unique_ptr<FontSet> fonts,
                                                          std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Keeps the frame (which must live until DrawFrame; the render system's does).
  void Draw(const RenderFrame& frame) override;
  // The kept frame (or the neutral clear when the scene has no camera), then the UI.
  // Below a render scale of 1 the scene is drawn smaller and stretched.
  void DrawFrame(glm::ivec2 size) override;
  // Draws at twice the size into a framebuffer of its own and averages down, so edges
  // come out smooth; the screen's framebuffer and viewport are left as they were.
  [[nodiscard]] std::vector<std::uint8_t> DrawPicture(const RenderFrame& frame, glm::ivec2 size) override;

  struct Stats {
    int drawCalls = 0;  // every draw call issued, the UI's included
    int uiDrawCalls = 0;
    std::size_t triangles = 0;
  };
  [[nodiscard]] const Stats& lastStats() const { return stats_; }
  [[nodiscard]] GlTextAtlas& text() { return *text_; }
  [[nodiscard]] const GlMeshCache& meshes() const { return meshes_; }
  [[nodiscard]] const GlUiPainter& ui() const { return ui_; }
  // Whether every pipeline the frames may use has been drawn with once (see PrepareNextPipeline).
  [[nodiscard]] bool pipelinesPrepared() const;

 private:
  GlRenderer() = default;
  [[nodiscard]] bool Init(const char* versionLine, std::unique_ptr<FontSet> fonts, std::string& error);
  // Blending and depth writes for a shader kind; the caller sets culling.
  static void ApplyBlend(ShaderKind shader);
  void DrawScene(const RenderFrame& frame, glm::ivec2 size);
  void DrawSceneHere(const RenderFrame& frame);
  void DrawBatches(const RenderFrame& frame);
  void DrawDynamic(const RenderFrame& frame);
  void DrawWorldTexts(const RenderFrame& frame);
  void UploadDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices);
  // A software driver builds each pipeline (program, blending, texture format) at its
  // first draw, about 10 ms each: the first frame builds only what it draws, and each
  // frame after it builds one more with a triangle of no area (nothing shows), so the
  // first frame of play finds them ready instead of waiting for them all at once.
  void PrepareNextPipeline();

  const RenderFrame* pending_ = nullptr;
  GlProgram meshProgram_;
  GlProgram dynamicProgram_;
  struct {
    int viewProjection, lit, striped, lightDirection, lightColor, ambient;
  } mesh_{};
  struct {
    int viewProjection, coverage;
  } dynamic_{};
  GlMeshCache meshes_;
  GlTextures textures_;
  std::unique_ptr<GlTextAtlas> text_;
  GlUiPainter ui_;
  // Where the scene is drawn below a render scale of 1, and the size it could not be made at.
  std::unique_ptr<GlPictureTarget> scaled_;
  glm::ivec2 unscalable_{0};
  unsigned instanceBuffer_ = 0;
  unsigned dynamicVao_ = 0;
  unsigned dynamicVertices_ = 0;
  unsigned dynamicIndices_ = 0;
  std::vector<DynamicVertex> textVertices_;
  std::vector<std::uint32_t> textIndices_;
  Stats stats_;
  int framesDrawn_ = 0;
  std::size_t pipelinesPrepared_ = 0;
  std::shared_ptr<const Mesh> noArea_;  // the mesh the pipelines are prepared with
};

}  // namespace platform
