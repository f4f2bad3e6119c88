#include "platform/render/gl/gl_textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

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

// White with a round alpha that fades out over the outer third.
std::vector<std::uint8_t> Blot(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0xFF);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float alpha = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
      rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(alpha * 255.0f);
    }
  }
  return rgba;
}

}  // namespace

GlTextures::~GlTextures() {
  if (white_) glDeleteTextures(1, &white_);
  if (blot_) glDeleteTextures(1, &blot_);
}

unsigned GlTextures::Get(const std::string& name) {
  if (name.empty()) {
    if (!white_) white_ = Upload(1, {0xFF, 0xFF, 0xFF, 0xFF});
    return white_;
  }
  if (!blot_) blot_ = Upload(64, Blot(64));
  return blot_;
}

}  // namespace platform
