#include "platform/render/gl/gl_world_text.h"

#include "platform/render/gl/gl_text_atlas.h"
#include "platform/text/text_layout.h"

namespace platform {
namespace {

// A font size of 0 means the font's own size; a font unit is a tenth of a world
// unit at characterSize 1.
constexpr int kDefaultFontSize = 16;
constexpr float kWorldUnitsPerFontUnit = 0.1f;
// The em in atlas pixels that 3D text is rasterised at: sharp at the sizes it shows.
constexpr float kRasterEm = 64;

}  // namespace

void AppendWorldTexts(const RenderFrame& frame, GlTextAtlas& text, std::vector<DynamicVertex>& vertices,
                      std::vector<std::uint32_t>& indices) {
  if (frame.texts.empty()) return;
  // The camera's right and up in world space: the rows of the view's rotation.
  const glm::vec3 right{frame.view[0][0], frame.view[1][0], frame.view[2][0]};
  const glm::vec3 up{frame.view[0][1], frame.view[1][1], frame.view[2][1]};
  const float texel = text.texelScale();
  for (const TextDraw& draw : frame.texts) {
    const glm::vec3 position{draw.world[3]};
    const float scale = glm::length(glm::vec3(draw.world[1]));
    const float em = static_cast<float>(draw.fontSize > 0 ? draw.fontSize : kDefaultFontSize) * draw.characterSize *
                     kWorldUnitsPerFontUnit * scale;
    if (!(em > 0)) continue;
    TextLayoutOptions options;
    options.horizontal = HorizontalAlignment(draw.anchor);
    options.vertical = VerticalAlignment(draw.anchor);
    options.wrap = false;
    options.lineAlignment = static_cast<float>(draw.alignment) * 0.5f;  // Left, Center, Right
    options.unitsPerPixel = em / kRasterEm;
    const glm::vec4 color{draw.color.r, draw.color.g, draw.color.b, draw.color.a};
    const TextLayoutResult laid = LayOutText({{draw.text, color, false, em}}, options, text.fonts(), text.atlas());
    for (const LaidOutGlyph& glyph : laid.glyphs) {
      const auto first = static_cast<std::uint32_t>(vertices.size());
      auto add = [&](float x, float y, float u, float v) {
        vertices.push_back({position + right * x + up * y, draw.color, glm::vec2(u, v) * texel});
      };
      add(glyph.min.x, glyph.min.y, glyph.uvMin.x, glyph.uvMax.y);
      add(glyph.min.x, glyph.max.y, glyph.uvMin.x, glyph.uvMin.y);
      add(glyph.max.x, glyph.max.y, glyph.uvMax.x, glyph.uvMin.y);
      add(glyph.max.x, glyph.min.y, glyph.uvMax.x, glyph.uvMax.y);
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
}

}  // namespace platform
