#pragma once
// The renderer's shader sources, without the version line.
namespace platform::gl_shaders {

// Instanced meshes: per-vertex position, normal, uv; per-instance world matrix,
// colour and uv rect. uLit picks the directional light plus ambient over plain colour.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// World-space triangles with a colour per vertex (particles, trails, the decal, 3D
// text). uCoverage reads the texture's red channel as alpha (the glyph atlas).
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
// Screen-space UI quads in pixels, clipped to a rect, with optional rounded corners;
// everything samples the glyph atlas (solid quads its white block).
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// A picture drawn offscreen, spread over the viewport by one triangle that covers it
// (no vertex buffer: the corners come from gl_VertexID); opaque, as a screen is.
extern const char* const kPictureVertex;
extern const char* const kPictureFragment;

}  // namespace platform::gl_shaders
