#pragma once
// The sprites UI images show by name (Image::sprite). The game ships no image files:
// it draws its icons in code as coverage masks (one byte a pixel, top row first) and
// registers them here; the image's colour tints the mask. Pictures in their own
// colours (the store's balls, drawn from the 3D models) are colour sprites: four bytes
// a pixel, RGBA with straight alpha, which the image's colour multiplies. Main thread only.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct UISprite {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> coverage;  // a mask: size.x * size.y bytes, top row first; empty for a colour sprite
  std::vector<std::uint8_t> rgba;      // a colour sprite: size.x * size.y * 4 bytes, top row first; else empty
  std::uint32_t id = 0;                // new for every registration, so a replaced sprite is never shown stale

  [[nodiscard]] bool colored() const { return !rgba.empty(); }
};

class UISprites {
 public:
  UISprites() = delete;

  // Registers (or replaces) `name`. Throws std::invalid_argument when the mask is not
  // size.x * size.y bytes or the size is not positive.
  static void Register(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> coverage);
  // Registers (or replaces) a colour sprite. Throws std::invalid_argument when the
  // pixels are not size.x * size.y * 4 bytes or the size is not positive.
  static void RegisterColor(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> rgba);
  // The sprite of that name, or nullptr.
  [[nodiscard]] static std::shared_ptr<const UISprite> Find(std::string_view name);
};

}  // namespace platform
