#pragma once
// The textures materials name. The game ships no image files: the splash and the
// particles are soft round blots, drawn here once; no name is plain white.
#include <string>
#include <unordered_map>

namespace platform {

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The texture for a material's texture name (made on first use).
  [[nodiscard]] unsigned Get(const std::string& name);

 private:
  unsigned white_ = 0;
  unsigned blot_ = 0;
};

}  // namespace platform
