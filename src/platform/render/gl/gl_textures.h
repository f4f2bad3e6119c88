#pragma once
// The textures materials name, uploaded once each on first use from the images
// drawn in code (ProceduralTextures); no name is plain white.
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
  std::unordered_map<std::string, unsigned> drawn_;
};

}  // namespace platform
