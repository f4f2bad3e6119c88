#pragma once
// Draws the UI canvases over the 3D frame: every image and text of every root
// canvas in draw order, as triangles in screen pixels that all sample the glyph
// atlas (colour sprites: the sprite atlas beside it), so the whole UI is one draw
// call. Masks clip per pixel (the clip rect travels with each vertex), which keeps the
// batch whole across them; canvas groups' alpha multiplies into each vertex colour, so
// fades batch too.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_sprite_atlas.h"
#include "platform/ui/canvas.h"

namespace platform {

class GlTextAtlas;
class Image;
class Text;

class GlUiPainter {
 public:
  GlUiPainter() = default;
  ~GlUiPainter();
  GlUiPainter(const GlUiPainter&) = delete;
  GlUiPainter& operator=(const GlUiPainter&) = delete;

  // Compiles the shaders; false with `error` when they fail.
  [[nodiscard]] bool Init(const char* versionLine, std::string& error);
  // Draws every root canvas onto a framebuffer of `size` pixels; returns the draw
  // calls made (0 or 1) and adds the triangles drawn to `triangles`.
  int Draw(glm::ivec2 size, GlTextAtlas& text, std::size_t& triangles);

  struct Vertex {
    glm::vec2 position;  // screen pixels, origin bottom left
    glm::vec2 uv;
    Color color;
    glm::vec4 clip;   // min x, min y, max x, max y in pixels
    glm::vec4 shape;  // the point from the rect's centre, the rect's half size (pixels)
    float radius;     // corner radius in pixels; 0: square
    float colored;    // 1: uv samples the colour sprites, 0: the glyph atlas
  };
  // The colour sprites' texture (for tests and figures).
  [[nodiscard]] const GlSpriteAtlas& sprites() const { return sprites_; }
  // The vertices of the last Draw (for tests).
  [[nodiscard]] const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  void AddImage(const Image& image, const UIDrawItem& item, GlTextAtlas& text, glm::ivec2 screen);
  void AddText(const Text& label, const UIDrawItem& item, GlTextAtlas& text);

  GlProgram program_;
  int screenUniform_ = -1;
  int spriteScaleUniform_ = -1;  // the sprites' coordinates are of the atlas's largest size
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  GlSpriteAtlas sprites_;
  std::vector<UIDrawItem> items_;
  std::vector<Vertex> vertices_;
};

}  // namespace platform
