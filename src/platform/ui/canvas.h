#pragma once
// The root of a UI tree, drawn over the 3D scene in screen space.
//
// Layout is authored for a reference resolution (1080 x 1920, portrait) and scaled
// to the screen. By default (Expand) the scale is the smaller of the width and the
// height ratio, so the whole reference area fits on every aspect, from a landscape
// window to a tall phone, and the canvas grows in the other direction; anchored
// layouts spread out there instead of overlapping. MatchWidthOrHeight blends the two
// ratios in log space by matchWidthOrHeight (0 follows the width, 1 the height). The canvas
// drives its own RectTransform to cover the whole screen (size = screen / scale, in
// canvas units), so put root canvases at the root of the scene or under an
// unmoved, unscaled object.
//
// Several canvases may exist: they draw (and take touches) in sortingOrder, a
// higher order on top; equal orders keep the order in which they were enabled.
// A Canvas below another canvas is laid out as a plain rect of the outer one.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/layout_pass.h"
#include "platform/ui/rect.h"

namespace platform {

class Graphic;
class RectTransform;
class Transform;

// One graphic to draw, in order, with the screen rect its masks clip it to and
// what its canvas groups say.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;  // the graphic's own rect
  std::optional<Rect> clip;       // screen pixels; none when no mask applies
  float alpha = 1;                // the groups' alphas multiplied; multiplies the graphic's
  bool blocksRaycasts = true;     // false: touches pass through it
};

enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class Canvas final : public Component {
 public:
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;

  // Canvas units to screen pixels.
  [[nodiscard]] float scaleFactor() const;
  // The screen in canvas units.
  [[nodiscard]] glm::vec2 size() const;
  // No enabled canvas above it.
  [[nodiscard]] bool isRootCanvas() const;

  // Fits the canvas to the screen and lays out its tree: layout groups and size
  // fitters, then every rect's Transform. Runs every frame, but does the work only
  // when something the last pass read has changed since in its own tree (see
  // layout_changes.h), or when that pass itself still moved something.
  void UpdateLayout();
  // The passes UpdateLayout ran (those it skipped for want of a change not counted).
  [[nodiscard]] std::uint64_t layoutPasses() const { return layoutPasses_; }
  // Every active and enabled graphic of this tree in draw order (parents before
  // children, siblings in order: the last one drawn is on top).
  void CollectDrawList(std::vector<UIDrawItem>& items) const;

  // Active root canvases, bottom first.
  [[nodiscard]] static std::vector<Canvas*> RootCanvases();
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void FitToScreen(RectTransform& rect);
  // Whether the last pass still stands; forgets changes in other trees on the way.
  [[nodiscard]] bool LaidOut();
  [[nodiscard]] const Transform* HierarchyRoot() const;

  bool reportedMissingRect_ = false;
  // What the last pass saw; `laidOut_` is false until one ran.
  bool laidOut_ = false;
  std::uint64_t laidOutAtChange_ = 0;
  const Transform* laidOutRoot_ = nullptr;
  glm::vec2 laidOutScreen_{0.0f};
  float laidOutScale_ = 0;
  LayoutDrivers drivers_;
  std::uint64_t layoutPasses_ = 0;
};

}  // namespace platform
