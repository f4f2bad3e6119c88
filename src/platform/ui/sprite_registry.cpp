/*
 * Keeps a process-wide map from sprite name to native size; registering a name again replaces its
 * size.
 */
#include "platform/ui/sprite_registry.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/log.h"

namespace platform {
namespace {

std::unordered_map<std::string, glm::vec2>& Sizes() {
  static std::unordered_map<std::string, glm::vec2> sizes;
  return sizes;
}

}  // namespace

void SpriteRegistry::SetNativeSize(const std::string& sprite, glm::vec2 size) {
  // The finite test is needed because NaN is not below 0 and would pass the other comparisons.
  // Zero is accepted, and a refused size leaves an earlier entry in place.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
    Debug::LogError("Sprite '" + sprite + "': a native size must be finite and not negative; ignored");
    return;
  }
  Sizes()[sprite] = size;
}

std::optional<glm::vec2> SpriteRegistry::NativeSize(const std::string& sprite) {
  const auto found = Sizes().find(sprite);
  if (found == Sizes().end()) return std::nullopt;
  return found->second;
}

void SpriteRegistry::Remove(const std::string& sprite) {
  Sizes().erase(sprite);
}

void SpriteRegistry::Clear() {
  Sizes().clear();
}

}  // namespace platform
