#pragma once
// Where text sits in its rect, and where a layout group puts its children.
namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 left, 0.5 centre, 1 right.
[[nodiscard]] constexpr float HorizontalAlignment(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower.
[[nodiscard]] constexpr float VerticalAlignment(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace platform
