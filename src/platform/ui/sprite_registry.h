#pragma once
// The native sizes of the sprites images name, in canvas units at the reference
// resolution (one sprite pixel is one unit for art drawn for 1080 x 1920). The
// code that provides a sprite registers its size; an Image asks a layout group for
// it and SetNativeSize() sizes its rect to it. Unknown sprites have no size.
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace platform {

class SpriteRegistry {
 public:
  // A size with a negative or non-finite part is refused (logged).
  static void SetNativeSize(const std::string& sprite, glm::vec2 size);
  [[nodiscard]] static std::optional<glm::vec2> NativeSize(const std::string& sprite);
  static void Remove(const std::string& sprite);
  static void Clear();
};

}  // namespace platform
