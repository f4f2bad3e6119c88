/*
 * Keeps one number in range and mirrors it in the fill and handle rects. A pointer position
 * becomes a 0 to 1 fraction of an area, then a value in the range, and every change of the value
 * ends in Set, which clamps, compares, stores, redraws and notifies in that order. Handlers
 * therefore find visuals that already match the value.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace platform {

void Slider::SetMinValue(float minValue) {
  if (std::isnan(minValue)) return;
  minValue_ = minValue;
  Set(value_, true);
  // Set returns early when the value stays the same, yet the new minimum moves its fraction: value
  // 5 sits at 0.5 on 0 to 10 but at 0 on 5 to 10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
  if (std::isnan(maxValue)) return;
  maxValue_ = maxValue;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::Clamp(float value) const {
  // A reversed range (min above max) still bounds the value.
  float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) clamped = std::round(clamped);
  return clamped;
}

void Slider::Set(float value, bool notify) {
  // NaN passes through std::clamp and never equals the stored value, so without this test it would
  // be stored and sent to the handlers.
  if (std::isnan(value)) {
    Debug::LogError("Slider '" + gameObject()->name + "': value is not a number; kept " + std::to_string(value_));
    return;
  }
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  // Avoids dividing by zero when both ends meet. A reversed range works: value 2.5 from 10 to 0
  // gives -7.5 / -10 = 0.75.
  if (std::abs(range) < 1e-6f) return 0;
  return (value_ - minValue_) / range;
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  const float t = std::clamp(normalized, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// The handle's parent is preferred because the handle's anchors are fractions of that rect, so the
// fraction read from the finger is the one shown.
RectTransform* Slider::ClickRect() const {
  if (const RectTransform* handle = handleRect) {
    if (RectTransform* area = handle->parentRect()) return area;
  }
  if (const RectTransform* fill = fillRect) {
    if (RectTransform* area = fill->parentRect()) return area;
  }
  return gameObject()->GetComponent<RectTransform>();
}

void Slider::ValueFromPointer(glm::vec2 screen) {
  const RectTransform* area = ClickRect();
  if (!area) return;
  const Rect r = area->rect();
  const int a = axis();
  glm::vec2 local;
  if (r.size[a] <= 0 || !area->ScreenPointToLocalPoint(screen, local)) return;
  // For an area starting at -100 and 200 long, a finger at 50 with a grip of 10 gives (50 + 100 -
  // 10) / 200 = 0.7, or 0.3 once reversed.
  const float t = std::clamp((local - r.position - gripOffset_)[a] / r.size[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  gripOffset_ = glm::vec2(0.0f);
  const RectTransform* handle = handleRect;
  glm::vec2 onHandle;
  if (handle && handle->ContainsScreenPoint(data.position) &&
      handle->ScreenPointToLocalPoint(data.position, onHandle)) {
    // Taking the handle leaves the value alone. Later drags subtract this offset, so the handle
    // does not jump under the finger.
    gripOffset_ = onHandle;
    return;
  }
  ValueFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) ValueFromPointer(data.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float shown = reversed() ? 1 - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect) {
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(normalizedValue());
    } else {
      glm::vec2 low(0.0f);
      glm::vec2 high(1.0f);
      if (reversed()) {
        // A reversed fill grows from the high end: at a normalized value of 0.25, shown is 0.75
        // and the anchors run from 0.75 to 1.
        low[a] = shown;
      } else {
        high[a] = shown;
      }
      fill->SetAnchors(low, high);
    }
  }
  if (RectTransform* handle = handleRect) {
    glm::vec2 low(0.0f);
    glm::vec2 high(1.0f);
    low[a] = high[a] = shown;
    handle->SetAnchors(low, high);
  }
}

}  // namespace platform
