#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"

namespace platform {
namespace {

const std::vector<glm::vec2> kWholeRect = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Where the ray from the centre at `degrees` (counter-clockwise from the right)
// leaves the unit square.
glm::vec2 SquareEdgePoint(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const glm::vec2 direction(std::cos(radians), std::sin(radians));
  const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
  return glm::vec2(0.5f) + direction * (0.5f / reach);
}

std::vector<glm::vec2> HorizontalFill(float amount, FillOrigin origin) {
  if (origin == FillOrigin::Right) return {{1 - amount, 0}, {1, 0}, {1, 1}, {1 - amount, 1}};
  return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
}

std::vector<glm::vec2> RadialFill(float amount, FillOrigin origin, bool clockwise) {
  // Origins bottom, right, top, left, as angles counter-clockwise from the right.
  static constexpr float kOriginDegrees[] = {270, 0, 90, 180};
  const float start = kOriginDegrees[static_cast<int>(origin)];
  const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
  std::vector<glm::vec2> fan{glm::vec2(0.5f), SquareEdgePoint(start)};
  // The square's corners sit at 45 + 90k degrees; the fan must bend round each one it passes.
  for (int k = -8; k <= 8; ++k) {
    const float corner = 45.0f + 90.0f * static_cast<float>(k);
    const float along = (corner - start) * (clockwise ? -1.0f : 1.0f);
    if (along > 0 && along < std::abs(sweep)) fan.push_back(SquareEdgePoint(corner));
  }
  // Corners were added in angle order; a clockwise sweep meets them in reverse.
  if (clockwise) std::reverse(fan.begin() + 2, fan.end());
  fan.push_back(SquareEdgePoint(start + sweep));
  return fan;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Debug::LogError("Image '" + gameObject()->name + "': fill amount is not a number; kept " +
                    std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::optional<glm::vec2> Image::nativeSize() const {
  if (sprite.empty()) return std::nullopt;
  const std::shared_ptr<const UISprite> found = UISprites::Find(sprite);
  if (!found) return std::nullopt;
  return glm::vec2(found->size);
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  const std::optional<glm::vec2> size = nativeSize();
  if (!rect || !size) return;
  rect->SetSizeWithCurrentAnchors(Axis::Horizontal, size->x);
  rect->SetSizeWithCurrentAnchors(Axis::Vertical, size->y);
}

std::vector<glm::vec2> Image::FillPolygon() const {
  if (type == ImageType::Simple || fillAmount_ >= 1) return kWholeRect;
  if (fillAmount_ <= 0) return {};
  if (fillMethod == FillMethod::Horizontal) return HorizontalFill(fillAmount_, fillOrigin);
  return RadialFill(fillAmount_, fillOrigin, fillClockwise);
}

}  // namespace platform
