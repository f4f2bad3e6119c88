#include "platform/ui/ui_sprites.h"

#include <map>
#include <stdexcept>

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<const UISprite>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const UISprite>, std::less<>> sprites;
  return sprites;
}

}  // namespace

void UISprites::Register(const std::string& name, glm::ivec2 size, std::vector<std::uint8_t> coverage) {
  if (size.x <= 0 || size.y <= 0 ||
      coverage.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y)) {
    throw std::invalid_argument("UI sprite '" + name + "': the mask is not " + std::to_string(size.x) + " x " +
                                std::to_string(size.y) + " bytes");
  }
  static std::uint32_t nextId = 0;
  Registry()[name] = std::make_shared<const UISprite>(UISprite{size, std::move(coverage), ++nextId});
}

std::shared_ptr<const UISprite> UISprites::Find(std::string_view name) {
  const auto& sprites = Registry();
  const auto found = sprites.find(name);
  return found == sprites.end() ? nullptr : found->second;
}

}  // namespace platform
