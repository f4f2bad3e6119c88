/*
 * Turns the canvases' draw lists into one array of triangles and draws it in a single call. Each
 * vertex carries its own clip rect, shape, radius and texture choice, so images, sprites and text
 * can be mixed without a change of state. Array order is paint order, as there is no depth test.
 * Laying out may add glyphs and sprites to the atlases, so both textures are brought up to date
 * and bound only after the last item.
 */
#include "platform/render/gl/gl_ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_text_atlas.h"
#include "platform/text/text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"

namespace platform {
namespace {

constexpr float kShadowOffset = 0.04f;  // of the em
constexpr float kShadowAlpha = 0.3f;
constexpr float kOutlineWidth = 0.045f;  // of the em
constexpr float kOutlineAlpha = 0.6f;    // each of its eight copies

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

glm::vec4 ClipOf(const UIDrawItem& item) {
  // No clip becomes bounds far beyond the screen, so the shader needs no special case.
  if (!item.clip) return {-1e9f, -1e9f, 1e9f, 1e9f};
  return {item.clip->min(), item.clip->max()};
}

// The game's images are plain shapes: square ones (level markers, round buttons,
// countdown rings) are circles, thin bars pills, other panels get soft corners;
// anything that covers the screen (fades, backdrops) stays square.
float CornerRadius(glm::vec2 size, glm::ivec2 screen) {
  const float shortSide = std::min(size.x, size.y);
  if (size.x >= 0.95f * static_cast<float>(screen.x) && size.y >= 0.95f * static_cast<float>(screen.y)) return 0;
  // Sizes are set for a screen 1920 high and scale with it: at 960 the 40 below means 20 pixels.
  const float unit = static_cast<float>(std::max(screen.y, 1)) / 1920.0f;
  // 100 by 101 differs by 1, within the 2 allowed, and becomes a circle of radius 50; a 300 by 30
  // bar at full height gets 15, a pill.
  if (std::abs(size.x - size.y) <= 0.02f * shortSide || shortSide < 40.0f * unit) return shortSide * 0.5f;
  return std::min(shortSide * 0.3f, 28.0f * unit);
}

// Whether nothing of the item can show inside its mask (a list's rows scrolled out of
// its viewport): skipped before their vertices are made or their text is laid out. A
// label's glyphs may spill past its rect, so a label keeps its own size as margin.
bool OutsideItsMask(const UIDrawItem& item, bool isText) {
  if (!item.clip) return false;
  Rect bounds = item.rect->screenRect();
  // A label 50 wide at x = 100 is tested as 50 to 200, its own width added on either side.
  if (isText) bounds = {bounds.position - bounds.size, bounds.size * 3.0f};
  const glm::vec2 low = item.clip->min();
  const glm::vec2 high = item.clip->max();
  return bounds.max().x < low.x || bounds.max().y < low.y || bounds.min().x > high.x || bounds.min().y > high.y;
}

}  // namespace

GlUiPainter::~GlUiPainter() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlUiPainter::Init(const char* versionLine, std::string& error) {
  if (!program_.Build(versionLine, gl_shaders::kUiVertex, gl_shaders::kUiFragment, error)) return false;
  program_.Use();
  // Glyphs are read from unit 0 and colour sprites from unit 1, the units Draw binds them to.
  // Setting a uniform needs the program in use.
  glUniform1i(program_.Uniform("uAtlas"), 0);
  glUniform1i(program_.Uniform("uSprites"), 1);
  screenUniform_ = program_.Uniform("uScreen");
  spriteScaleUniform_ = program_.Uniform("uSpriteScale");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const struct {
    int size;
    std::size_t offset;
  } attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},    {4, offsetof(Vertex, color)},
                    {4, offsetof(Vertex, clip)},     {4, offsetof(Vertex, shape)}, {1, offsetof(Vertex, radius)},
                    {1, offsetof(Vertex, colored)}};
  // The index is the attribute's location in kUiVertex, so the table has to keep that order. Each
  // pointer call records the buffer bound above in the vertex array.
  for (unsigned i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride, Offset(attributes[i].offset));
  }
  glBindVertexArray(0);
  return true;
}

void GlUiPainter::AddImage(const Image& image, const UIDrawItem& item, GlTextAtlas& text, glm::ivec2 screen) {
  Color color = image.drawColor();
  color.a *= item.alpha;
  if (color.a <= 0) return;
  const std::vector<glm::vec2> fan = image.FillPolygon();
  if (fan.size() < 3) return;
  // Edges rather than a plain rect, so a rotated image is placed right; their lengths give the
  // size in pixels whatever the angle.
  const auto corners = item.rect->GetScreenCorners();  // bottom left, top left, top right, bottom right
  const glm::vec2 origin = corners[0];
  const glm::vec2 across = corners[3] - corners[0];
  const glm::vec2 up = corners[1] - corners[0];
  const glm::vec2 size{glm::length(across), glm::length(up)};
  const glm::vec4 clip = ClipOf(item);
  // A sprite is its own shape: its mask, unrounded, stretched over the rect. Without
  // one (or with a name nobody registered) the image is the plain shape.
  // A colour sprite is drawn in its own colours, times the image's.
  const std::shared_ptr<const UISprite> sprite = image.sprite.empty() ? nullptr : UISprites::Find(image.sprite);
  const GlSpriteAtlas::Slot* picture = sprite && sprite->colored() ? sprites_.Get(*sprite) : nullptr;
  // A colour sprite that found no room is skipped, not drawn as a plain panel.
  if (sprite && sprite->colored() && !picture) return;
  const AtlasGlyph* mask =
      sprite && !picture ? &text.atlas().GetMask(sprite->id, sprite->size, sprite->coverage) : nullptr;
  if (mask && (mask->size.x <= 0 || mask->size.y <= 0)) mask = nullptr;
  const float radius = mask || picture ? 0.0f : CornerRadius(size, screen);
  const glm::vec2 white = text.atlas().whitePixel() * text.texelScale();
  auto uv = [&](glm::vec2 normalised) {
    // Both atlases keep rows top first; the rect's normalised y runs up.
    const glm::vec2 flipped(normalised.x, 1 - normalised.y);
    if (picture) {
      // Divided by the largest size, not the present one, as the texture may still grow before the
      // draw; uSpriteScale corrects for it. With 128 rows, row 64 is stored as 0.0625 and scaled
      // by 8 to 0.5.
      return (glm::vec2(picture->position) + flipped * glm::vec2(picture->size)) / glm::vec2(GlSpriteAtlas::kMaxSize);
    }
    if (!mask) return white;
    return (glm::vec2(mask->position) + flipped * glm::vec2(mask->size)) * text.texelScale();
  };
  const float colored = picture ? 1.0f : 0.0f;
  auto vertex = [&](glm::vec2 normalised) {
    const glm::vec2 at = origin + normalised.x * across + normalised.y * up;
    // The offset from the centre in pixels, then the half size: the top right corner of a 200 by
    // 100 image gives (100, 50, 100, 50). Interpolated, it tells each pixel its distance to the
    // rounded edge.
    const glm::vec4 shape((normalised - 0.5f) * size, size * 0.5f);
    return Vertex{at, uv(normalised), color, clip, shape, radius, colored};
  };
  // The outline is cut into a fan round its first point: four points give two triangles, six
  // vertices.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    vertices_.push_back(vertex(fan[0]));
    vertices_.push_back(vertex(fan[i]));
    vertices_.push_back(vertex(fan[i + 1]));
  }
}

void GlUiPainter::AddText(const Text& label, const UIDrawItem& item, GlTextAtlas& text) {
  if (label.text.empty()) return;
  const RectTransform& rect = *item.rect;
  // The screen positions of the local origin and of one unit along each axis carry the rect's
  // scale and rotation to every glyph corner below.
  const glm::vec2 origin = rect.LocalPointToScreenPoint({0, 0});
  const glm::vec2 ex = rect.LocalPointToScreenPoint({1, 0}) - origin;
  const glm::vec2 ey = rect.LocalPointToScreenPoint({0, 1}) - origin;
  const float pixelsPerUnit = glm::length(ex);
  if (pixelsPerUnit <= 0) return;

  Color multiply = label.tint;
  multiply.a *= item.alpha;
  if (multiply.a <= 0) return;
  const std::vector<TextSpan> spans = label.Spans(multiply);
  const Rect local = rect.rect();
  TextLayoutOptions options;
  options.box = local.size;
  options.horizontal = HorizontalAlignment(label.alignment);
  options.vertical = VerticalAlignment(label.alignment);
  options.unitsPerPixel = 1.0f / pixelsPerUnit;
  const TextLayoutResult laid = LayOutText(spans, options, text.fonts(), text.atlas());

  const glm::vec4 clip = ClipOf(item);
  const float texel = text.texelScale();
  auto quad = [&](const LaidOutGlyph& glyph, glm::vec2 shift, Color color) {
    auto at = [&](float x, float y, float u, float v) {
      const glm::vec2 p = local.position + glm::vec2(x, y);
      return Vertex{
          origin + p.x * ex + p.y * ey + shift, glm::vec2(u, v) * texel, color, clip, glm::vec4(0.0f), 0.0f, 0.0f};
    };
    // The atlas keeps its rows top first, so the bottom corners take the larger v.
    const Vertex bl = at(glyph.min.x, glyph.min.y, glyph.uvMin.x, glyph.uvMax.y);
    const Vertex br = at(glyph.max.x, glyph.min.y, glyph.uvMax.x, glyph.uvMax.y);
    const Vertex tr = at(glyph.max.x, glyph.max.y, glyph.uvMax.x, glyph.uvMin.y);
    const Vertex tl = at(glyph.min.x, glyph.max.y, glyph.uvMin.x, glyph.uvMin.y);
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
  };
  // Light text gets a dark outline and a faint drop shadow, so it reads over the white
  // tower and the pale patterns alike; dark text needs neither unless it asks.
  const float em = label.fontSize * label.fitScale() * pixelsPerUnit;
  // An em of 80 pixels gives a shadow of 3.2 and an outline of 3.6; at 20 the minimums of 1 and
  // 1.5 hold, so small text keeps a visible edge.
  const float shadowOffset = std::max(1.0f, em * kShadowOffset);
  const float outline = std::max(1.5f, em * kOutlineWidth);
  // The diagonals use 0.7, so all eight copies lie about the same distance from the glyph.
  static constexpr glm::vec2 kAround[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                          {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  // Shadows and outlines of the whole label go in before its faces; done glyph by glyph, an
  // outline would darken the face of the letter before it.
  for (const LaidOutGlyph& glyph : laid.glyphs) {
    if (glyph.color.a <= 0) continue;
    // A plain average of the channels: pure red comes to 0.33 and counts as dark.
    const float lightness = (glyph.color.r + glyph.color.g + glyph.color.b) / 3.0f;
    if (lightness <= 0.5f && !label.alwaysOutlined) continue;
    quad(glyph, {shadowOffset * 1.5f, -shadowOffset * 1.5f}, Color(0, 0, 0, kShadowAlpha * glyph.color.a));
    for (const glm::vec2 direction : kAround) {
      quad(glyph, direction * outline, Color(0, 0, 0, kOutlineAlpha * glyph.color.a));
    }
  }
  for (const LaidOutGlyph& glyph : laid.glyphs) {
    if (glyph.color.a <= 0) continue;
    quad(glyph, {0, 0}, Color(glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a));
  }
}

// Returns the number of draw calls made, 0 or 1, and adds to `triangles` rather than setting it.
int GlUiPainter::Draw(glm::ivec2 size, GlTextAtlas& text, std::size_t& triangles) {
  vertices_.clear();
  for (const Canvas* canvas : Canvas::RootCanvases()) {
    items_.clear();
    canvas->CollectDrawList(items_);
    for (const UIDrawItem& item : items_) {
      if (!item.graphic || !item.rect) continue;
      if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        if (!OutsideItsMask(item, false)) AddImage(*image, item, text, size);
      } else if (const auto* label = dynamic_cast<const Text*>(item.graphic)) {
        if (!OutsideItsMask(item, true)) AddText(*label, item, text);
      }
    }
  }
  if (vertices_.empty()) return 0;

  // Sprite uploads during layout may have left another texture on unit 0; this puts the glyph
  // atlas back there.
  text.Upload();
  sprites_.Bind(1);
  program_.Use();
  glUniform2f(screenUniform_, static_cast<float>(size.x), static_cast<float>(size.y));
  // Read after Bind, which makes sure the size is not zero, and after all growth, so it fits the
  // texture being drawn.
  const glm::vec2 spriteScale = glm::vec2(GlSpriteAtlas::kMaxSize) / glm::vec2(sprites_.size());
  glUniform2f(spriteScaleUniform_, spriteScale.x, spriteScale.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: a half-transparent pixel over
  // alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  triangles += vertices_.size() / 3;
  return 1;
}

}  // namespace platform
