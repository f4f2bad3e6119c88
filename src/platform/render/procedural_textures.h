#pragma once
// The game ships no image files: the few textures materials and effects name are
// drawn here, in code, as square RGBA images (white, the shape in the alpha).
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class ProceduralTextures {
 public:
  // A round dot whose edge fades out: every particle without a texture of its own.
  static constexpr std::string_view kSoftDot = "soft_dot";
  // A paint splat: a ragged blob with a few drops around it (the splash marks).
  static constexpr std::string_view kSplash = "splash";

  // `size` by `size` pixels, row by row, four bytes a pixel; an unknown name is the soft dot.
  [[nodiscard]] static std::vector<std::uint8_t> Draw(std::string_view name, int size);
};

}  // namespace platform
