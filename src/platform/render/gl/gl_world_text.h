#pragma once
// 3D texts as camera-facing quads at their objects' positions, in world-space
// vertices for the dynamic shader, glyphs from the shared atlas.
#include <cstdint>
#include <vector>

#include "platform/render/render_frame.h"

namespace platform {

class GlTextAtlas;

// Appends every text of `frame` as triangles; uvs are atlas texture coordinates.
void AppendWorldTexts(const RenderFrame& frame, GlTextAtlas& text, std::vector<DynamicVertex>& vertices,
                      std::vector<std::uint32_t>& indices);

}  // namespace platform
