#pragma once
// Something drawn in a UI rect: images and texts. A graphic with raycastTarget
// takes touches: it makes the finger "over the UI" and passes presses and drags
// to the nearest button, toggle, slider or scroll view at or above it.
// Needs a RectTransform on its object (create it with CreateUIObject).
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/layout_changes.h"

namespace platform {

class RectTransform;

class Graphic : public Component, public Colored {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by the button, toggle or slider that shows its state through this graphic.
  // Kept apart from color so that themes and animations never fight the press tint.
  Color tint = Color::white();

  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(const Color& newColor) override { color = newColor; }
  // What the renderer draws: color times tint.
  [[nodiscard]] Color drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  [[nodiscard]] RectTransform* rectTransform() const;

  // What this graphic asks of a layout group or size fitter, in canvas units
  // (nothing by default). A preferred height may depend on the rect's current width.
  [[nodiscard]] virtual float preferredWidth() const { return 0; }
  [[nodiscard]] virtual float preferredHeight() const { return 0; }

  void Awake() override;
  // Shown or hidden, a graphic may change what layout groups and size fitters read.
  void OnEnable() override { LayoutChanges::Mark(transform()); }
  void OnDisable() override { LayoutChanges::Mark(transform()); }
};

}  // namespace platform
