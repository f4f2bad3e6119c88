#pragma once
// A value between minValue and maxValue, optionally whole numbers only, that a
// finger sets by pressing and dragging anywhere on the slider (the value follows
// the finger along the handle's area; pressing the handle itself keeps the grip
// offset). Every value is clamped and, with wholeNumbers, rounded; onValueChanged
// fires only when the value actually changes, whoever changes it, except through
// SetValueWithoutNotify. The fill rect's anchors (or a filled image's fill amount)
// and the handle's anchors show the value.
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UIEvent<float> onValueChanged;

  [[nodiscard]] float minValue() const { return minValue_; }
  [[nodiscard]] float maxValue() const { return maxValue_; }
  [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding re-clamps the value (and notifies if it moved).
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool wholeNumbers);

  [[nodiscard]] float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue (0 when the range is empty).
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEventData& data) override;
  bool OnBeginDrag(const PointerEventData&) override { return IsInteractable(); }
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}
  [[nodiscard]] bool usesDragThreshold() const override { return false; }

  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  [[nodiscard]] float Clamp(float value) const;
  [[nodiscard]] int axis() const;
  [[nodiscard]] bool reversed() const;
  [[nodiscard]] RectTransform* ClickRect() const;
  void ValueFromPointer(glm::vec2 screen);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  glm::vec2 gripOffset_{0.0f};  // where on the handle the finger took it
};

}  // namespace platform
