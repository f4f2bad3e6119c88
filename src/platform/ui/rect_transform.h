#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors.
//
// The anchors are fractions of the parent rect (anchorMin, anchorMax); the pivot is
// the fraction of this rect that anchoredPosition places (relative to the anchor
// point) and that rotation and scale turn about. The size is the anchors' span of
// the parent plus sizeDelta. Units are canvas units (the canvas scales them to
// pixels). With no RectTransform parent the anchors mean nothing and the parent
// rect is empty.
//
// The object's Transform stays the truth for drawing: this component keeps its
// local position at the pivot (relative to the parent's pivot), so world positions
// are screen pixels and Transform scale and z rotation (animations) scale and turn
// the rect. Code that moves the Transform directly (SetLocalPosition, an
// animation, SetParent keeping the world pose) moves the anchored position by the
// same amount, as one would expect.
//
// Geometry in pixels reflects the last layout pass: every canvas runs one in its
// LateUpdate and the event system one before it routes touches, each only after a
// change; call Canvas::ForceUpdateCanvases() to read layout-group results at once.
#include <array>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace platform {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

enum class Axis { Horizontal, Vertical };

[[nodiscard]] constexpr int AxisIndex(Axis axis) {
  return axis == Axis::Horizontal ? 0 : 1;
}

class RectTransform final : public Component {
 public:
  struct Values {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    friend bool operator==(const Values&, const Values&) = default;
  };
  // Fills the parent rect exactly.
  [[nodiscard]] static Values Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

  [[nodiscard]] glm::vec2 anchorMin() const { return values().anchorMin; }
  [[nodiscard]] glm::vec2 anchorMax() const { return values().anchorMax; }
  [[nodiscard]] glm::vec2 pivot() const { return values().pivot; }
  [[nodiscard]] glm::vec2 anchoredPosition() const { return values().anchoredPosition; }
  [[nodiscard]] glm::vec2 sizeDelta() const { return values().sizeDelta; }
  // Includes moves of the Transform made since this component last placed it.
  [[nodiscard]] Values values() const;

  void SetAnchorMin(glm::vec2 anchorMin);
  void SetAnchorMax(glm::vec2 anchorMax);
  void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 sizeDelta);
  void SetValues(const Values& values);
  // Makes the rect `size` long on the axis, whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // In this rect's own units, relative to its pivot.
  [[nodiscard]] Rect rect() const { return RectIn(parentRectOrEmpty()); }
  // The same, given the parent's rect (what rect() would look up).
  [[nodiscard]] Rect RectIn(const Rect& parent) const;
  [[nodiscard]] RectTransform* parentRect() const;
  // The root canvas this rect belongs to, or nullptr.
  [[nodiscard]] Canvas* canvas() const;

  // Pixels, origin at the bottom left of the screen, y up.
  [[nodiscard]] std::array<glm::vec2, 4> GetScreenCorners() const;  // bottom left, top left, top right, bottom right
  [[nodiscard]] Rect screenRect() const;                            // the corners' bounding box
  // The bounding box in canvas units from the canvas's bottom left corner.
  [[nodiscard]] Rect canvasRect() const;
  [[nodiscard]] glm::vec2 LocalPointToScreenPoint(glm::vec2 local) const;
  // False when the rect is scaled to nothing.
  [[nodiscard]] bool ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const;
  [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screen) const;

  // The UI components on this object, looked up once and again only after another
  // one woke here: the layout pass and hit tests read them for every rect, every frame.
  struct Parts {
    Ref<LayoutGroup> layoutGroup;
    Ref<LayoutElement> layoutElement;
    Ref<ContentSizeFitter> sizeFitter;
    Ref<RectMask2D> mask;
    Ref<CanvasGroup> canvasGroup;
    std::vector<Ref<Graphic>> graphics;
  };
  [[nodiscard]] const Parts& parts() const;
  // Each UI component calls it when it wakes, so that parts() looks again.
  static void PartAdded(GameObject& object);

  // Places the Transform from the current values in the parent's rect (the layout
  // pass calls it on every rect; setters call it themselves). True when children
  // need placing too.
  bool Apply(const Rect& parent);
  // Apply, then the children whose parent rect changed, and so on down.
  void ApplySubtree() { ApplySubtree(parentRectOrEmpty()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Absorb();
  void ApplySubtree(const Rect& parent);
  [[nodiscard]] Rect parentRectOrEmpty() const;
  [[nodiscard]] glm::vec2 AnchorReference(const Values& values, const Rect& parent) const;
  [[nodiscard]] ObjectHandle ParentHandle() const;

  Values values_;
  glm::vec2 placed_{0.0f};  // the local x and y this component last gave the Transform
  ObjectHandle placedParent_;
  bool bound_ = false;
  // The rect size and pivot that the children were last placed in.
  glm::vec2 childBasisSize_{std::numeric_limits<float>::quiet_NaN()};
  glm::vec2 childBasisPivot_{std::numeric_limits<float>::quiet_NaN()};
  mutable Parts parts_;
  mutable bool partsKnown_ = false;
  mutable ObjectHandle cachedParentObject_;
  mutable Ref<RectTransform> cachedParentRect_;
};

// A new active UI object with a RectTransform (default values) under `parent`.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace platform
