#include "platform/render/gl/gl_sprite_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/ui_sprites.h"

namespace platform {

GlSpriteAtlas::~GlSpriteAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlSpriteAtlas::MakeTexture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize.x, kSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const GlSpriteAtlas::Slot* GlSpriteAtlas::Get(const UISprite& sprite) {
  if (const auto found = slots_.find(sprite.id); found != slots_.end()) return &found->second;
  if (!sprite.colored()) return nullptr;
  // One pixel of space round each sprite, so linear filtering never bleeds in a neighbour.
  const glm::ivec2 padded = sprite.size + 2;
  if (cursor_.x + padded.x > kSize.x) {
    cursor_ = {0, cursor_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  if (padded.x > kSize.x || cursor_.y + padded.y > kSize.y) {
    if (!reportedFull_) Debug::LogError("GlSpriteAtlas: no room left for colour sprites; some are not drawn");
    reportedFull_ = true;
    return nullptr;
  }
  const Slot slot{cursor_ + 1, sprite.size};
  cursor_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, padded.y);
  if (!texture_) MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.position.x, slot.position.y, slot.size.x, slot.size.y, GL_RGBA,
                  GL_UNSIGNED_BYTE, sprite.rgba.data());
  return &slots_.emplace(sprite.id, slot).first->second;
}

void GlSpriteAtlas::Bind(unsigned unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!texture_) MakeTexture();  // binds it here, on `unit`
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
