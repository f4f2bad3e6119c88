#pragma once
// The sprites UI images show by name (Image::sprite). The game ships no image files:
// it draws its icons in code as coverage masks (one byte a pixel, top row first) and
// registers them here; the image's colour tints the mask. Main thread only.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct UISprite {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> coverage;  // size.x * size.y bytes, top row first
  std::uint32_t id = 0;                // new for every registration, so a replaced sprite is never shown stale
};

class UISprites {
 public:
  UISprites() = delete;

  // Registers (or replaces) `name`. Throws std::invalid_argument when the mask is not
  // size.x * size.y bytes or the size is not positive.
  static void Register(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> coverage);
  // The sprite of that name, or nullptr.
  [[nodiscard]] static std::shared_ptr<const UISprite> Find(std::string_view name);
};

}  // namespace platform
