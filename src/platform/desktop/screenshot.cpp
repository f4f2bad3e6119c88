/*
 * Copies a framebuffer's pixels into memory and turns such a picture into a PNG file.
 * ReadFramebuffer gives tightly packed rows, the layout WritePng checks by size and hands to the
 * encoder. WritePng encodes the whole picture into memory before it opens the file, so a failed
 * encoding leaves a file already at that path untouched.
 */
#include "platform/desktop/screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/render/gl/gl_api.h"

// The one copy of the PNG writer, kept private to this file so it cannot clash with
// the one in libstb or any other module's.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

// The encoder passes back the vector it was given as `context`; appending keeps the order however
// many pieces it delivers.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

FramePixels ReadFramebuffer(glm::ivec2 size) {
  FramePixels image;
  image.width = std::max(0, size.x);
  image.height = std::max(0, size.y);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    // With 3 rows, y = 0 copies GL's row 2 and y = 2 copies its row 0.
    const std::size_t from = static_cast<std::size_t>(image.height - 1 - y) * row;
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row, bottomUp.data() + from, row);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::string WritePng(const FramePixels& image, const std::string& path) {
  // The encoder gets a bare pointer and trusts the dimensions, so a buffer of another size must
  // stop here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return "cannot write " + path + ": the image is empty or malformed";
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return "cannot write " + path + ": PNG encoding failed";
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot write " + path + ": " + std::strerror(errno);
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose may change errno, so the write's error is kept first. The close is checked too, since
  // buffered bytes may fail only when they are flushed there.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
  return {};
}

}  // namespace platform
