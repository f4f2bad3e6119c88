/*
 * Packs sprites left to right on a shelf, opens the next shelf when a row is full, and enlarges
 * the texture when a shelf reaches below its bottom row. Get does this while the UI is being laid
 * out and rebinds the active unit's texture as it goes, so Bind has to come after the last Get and
 * before the draw.
 */
#include "platform/render/gl/gl_sprite_atlas.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/gl/gl_api.h"
#include "platform/ui/ui_sprites.h"

namespace platform {
namespace {

// Heights go up in these steps, so a few growths cover many shelves.
constexpr int kHeightStep = 64;

}  // namespace

GlSpriteAtlas::~GlSpriteAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlSpriteAtlas::Grow(int height) {
  GLuint bigger = 0;
  glGenTextures(1, &bigger);
  glBindTexture(GL_TEXTURE_2D, bigger);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kMaxSize.x, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (texture_) {
    // The old rows, read through a framebuffer of their own into the new texture.
    GLint readFramebuffer = 0;
    // glCopyTexSubImage2D reads from the bound read framebuffer, so the caller's is noted here and
    // put back after the copy, which may fall in the middle of a frame.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glDeleteFramebuffers(1, &reader);
    glDeleteTextures(1, &texture_);
  }
  texture_ = bigger;
  size_ = {kMaxSize.x, height};
}

const GlSpriteAtlas::Slot* GlSpriteAtlas::Get(const UISprite& sprite) {
  // The id alone decides: pixels changed under a known id are not sent again.
  if (const auto found = slots_.find(sprite.id); found != slots_.end()) return &found->second;
  if (!sprite.colored()) return nullptr;
  // One pixel of space round each sprite, so linear filtering never bleeds in a neighbour.
  const glm::ivec2 padded = sprite.size + 2;
  // A sprite 100 wide takes 102, so 20 fit on a shelf (2040) and the 21st starts the next one.
  if (cursor_.x + padded.x > kMaxSize.x) {
    cursor_ = {0, cursor_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  if (padded.x > kMaxSize.x || cursor_.y + padded.y > kMaxSize.y) {
    if (!reportedFull_) Debug::LogError("GlSpriteAtlas: no room left for colour sprites; some are not drawn");
    reportedFull_ = true;
    return nullptr;
  }
  const Slot slot{cursor_ + 1, sprite.size};
  cursor_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, padded.y);
  // Rounds up to a whole step: 102 rows needed make a texture 128 tall.
  if (const int needed = cursor_.y + shelfHeight_; needed > size_.y) {
    Grow(std::min((needed + kHeightStep - 1) / kHeightStep * kHeightStep, kMaxSize.y));
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.position.x, slot.position.y, slot.size.x, slot.size.y, GL_RGBA,
                  GL_UNSIGNED_BYTE, sprite.rgba.data());
  // The pointer outlives later insertions, as an unordered_map does not move its elements when it
  // rehashes.
  return &slots_.emplace(sprite.id, slot).first->second;
}

void GlSpriteAtlas::Bind(unsigned unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  // One row is enough to leave size() above zero, and the painter divides by it.
  if (!texture_) Grow(1);  // binds it here, on `unit`
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
