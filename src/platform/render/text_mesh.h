#pragma once
// Text in the world (the coins' "+15"): a string laid out by the renderer's font
// code at the object's pose, `characterSize` world units per font unit.
#include <cstdint>
#include <string>

#include "platform/core/color.h"
#include "platform/render/renderer.h"
// The same anchors as UI texts (header only; no link to the UI toolkit).
#include "platform/core/text_anchor.h"

namespace platform {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

class TextMesh : public Renderer, public Colored {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 0;  // 0: the font's own size
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;

  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

 protected:
  bool Collect(FrameBuilder& frame) const override;
};

}  // namespace platform
