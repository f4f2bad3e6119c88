#pragma once
// Reading a frame back from GL and saving it as a PNG.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, top row first
};

// The `size` pixels at the origin of the framebuffer bound for reading, the right
// way up (GL's rows start at the bottom). Alpha is made opaque: the screen is.
[[nodiscard]] FramePixels ReadFramebuffer(glm::ivec2 size);

// Writes `image` to `path` as a PNG. Empty on success, else a one-line error naming
// the file.
[[nodiscard]] std::string WritePng(const FramePixels& image, const std::string& path);

}  // namespace platform
