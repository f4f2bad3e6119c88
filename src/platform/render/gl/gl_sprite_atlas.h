#pragma once
// The UI's colour sprites (UISprite::colored) packed on shelves into one RGBA texture,
// each uploaded the first time it shows, so the UI stays one draw call: the painter
// samples this texture next to the glyph atlas. The texture is as tall as its shelves
// (it grows, keeping what it holds, when a new shelf opens), up to kMaxSize; a sprite
// that no longer fits is not drawn (the error is logged once). Slots are in pixels,
// so a growth in the middle of a frame leaves the quads laid out before it right.
// Needs its GL context current for its whole life.
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

namespace platform {

struct UISprite;

class GlSpriteAtlas {
 public:
  static constexpr glm::ivec2 kMaxSize{2048, 1024};

  GlSpriteAtlas() = default;
  ~GlSpriteAtlas();
  GlSpriteAtlas(const GlSpriteAtlas&) = delete;
  GlSpriteAtlas& operator=(const GlSpriteAtlas&) = delete;

  struct Slot {
    glm::ivec2 position{0};  // pixels, top row first as the sprite's
    glm::ivec2 size{0};
  };
  // The sprite's place, packed and uploaded on first use; nullptr when it does not fit.
  const Slot* Get(const UISprite& sprite);
  // Binds the texture to texture unit `unit` (made empty first if there is none yet).
  void Bind(unsigned unit);
  // The texture's size in pixels (0 by 0 before the first Bind or sprite).
  [[nodiscard]] glm::ivec2 size() const { return size_; }

 private:
  // Makes the texture `height` pixels tall, copying in what the old one held.
  void Grow(int height);

  unsigned texture_ = 0;
  glm::ivec2 size_{0};
  std::unordered_map<std::uint32_t, Slot> slots_;
  glm::ivec2 cursor_{0};  // the next free spot on the open shelf
  int shelfHeight_ = 0;
  bool reportedFull_ = false;
};

}  // namespace platform
