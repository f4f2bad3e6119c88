/*
 * Keeps named sprites as shared, immutable objects. Both registration calls check the byte count
 * before Store assigns a fresh id and replaces the map entry, so a throw leaves the old sprite in
 * place. Whoever holds a found sprite keeps it alive after its replacement.
 */
#include "platform/ui/ui_sprites.h"

#include <map>
#include <stdexcept>

namespace platform {
namespace {

// The transparent std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<const UISprite>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const UISprite>, std::less<>> sprites;
  return sprites;
}

void Store(const std::string& name, UISprite sprite) {
  static std::uint32_t nextId = 0;
  // Counting starts at 1, which keeps the first sprites apart from the default id 0.
  sprite.id = ++nextId;
  Registry()[name] = std::make_shared<const UISprite>(std::move(sprite));
}

void CheckSize(const std::string& name, glm::ivec2 size, std::size_t bytes, std::size_t perPixel) {
  // The sign is tested before the casts, which would turn -1 into a huge count. A 64 x 64 mask
  // needs 4096 bytes, a colour sprite 16384.
  if (size.x <= 0 || size.y <= 0 ||
      bytes != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * perPixel) {
    throw std::invalid_argument("UI sprite '" + name + "': the pixels are not " + std::to_string(size.x) + " x " +
                                std::to_string(size.y) + " x " + std::to_string(perPixel) + " bytes");
  }
}

}  // namespace

void UISprites::Register(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> coverage) {
  CheckSize(name, size, coverage.size(), 1);
  Store(name, UISprite{size, std::move(coverage), {}, 0});
}

void UISprites::RegisterColor(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> rgba) {
  CheckSize(name, size, rgba.size(), 4);
  Store(name, UISprite{size, {}, std::move(rgba), 0});
}

std::shared_ptr<const UISprite> UISprites::Find(std::string_view name) {
  const auto& sprites = Registry();
  const auto found = sprites.find(name);
  return found == sprites.end() ? nullptr : found->second;
}

}  // namespace platform
