/*
 * Turns a texture name into a GL texture, drawing and uploading it at the first request and
 * handing back the stored one afterwards; the destructor frees them all.
 */
#include "platform/render/gl/gl_textures.h"

#include <cstdint>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/procedural_textures.h"

namespace platform {
namespace {

// `rgba` must hold size * size * 4 bytes, 16384 for 64. The linear minifying filter is needed,
// since the default one expects mipmaps and none are made. The new texture stays bound on the
// active unit.
unsigned Upload(int size, const std::vector<std::uint8_t>& rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

GlTextures::~GlTextures() {
  if (white_) glDeleteTextures(1, &white_);
  for (const auto& [name, texture] : drawn_) glDeleteTextures(1, &texture);
}

unsigned GlTextures::Get(const std::string& name) {
  if (name.empty()) {
    if (!white_) white_ = Upload(1, {0xFF, 0xFF, 0xFF, 0xFF});
    return white_;
  }
  // One lookup both finds the name and reserves its entry; the 0 put there is replaced just below.
  auto [at, added] = drawn_.try_emplace(name, 0);
  if (added) {
    constexpr int kSize = 64;
    at->second = Upload(kSize, ProceduralTextures::Draw(name, kSize));
  }
  return at->second;
}

}  // namespace platform
