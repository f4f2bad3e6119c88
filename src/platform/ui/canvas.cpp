#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/layout_pass.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

glm::vec2 ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// What a subtree inherits from above: its masks' clip and its canvas groups.
struct Inherited {
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocksRaycasts = true;
};

void Collect(const Transform& node, Inherited from, std::vector<UIDrawItem>& items) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    const RectTransform::Parts& parts = rect->parts();
    // A group counts for the graphics on its own object too.
    if (const CanvasGroup* group = parts.canvasGroup; group && group->isActiveAndEnabled()) {
      const float alpha = std::clamp(group->alpha, 0.0f, 1.0f);
      if (group->ignoreParentGroups) {
        from.alpha = alpha;
        from.blocksRaycasts = group->blocksRaycasts;
      } else {
        from.alpha *= alpha;
        from.blocksRaycasts = from.blocksRaycasts && group->blocksRaycasts;
      }
    }
    for (const Ref<Graphic>& ref : parts.graphics) {
      Graphic* graphic = ref;
      if (graphic && graphic->isActiveAndEnabled())
        items.push_back({graphic, rect, from.clip, from.alpha, from.blocksRaycasts});
    }
    if (const RectMask2D* mask = parts.mask; mask && mask->isActiveAndEnabled()) {
      const Rect own = rect->screenRect();
      from.clip = from.clip ? from.clip->Intersect(own) : own;
    }
  }
  for (const Transform* child : node.children()) Collect(*child, from, items);
}

}  // namespace

float Canvas::scaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
  return ScreenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* node = transform().parent(); node; node = node->parent()) {
    if (const Canvas* c = node->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  }
  return true;
}

void Canvas::FitToScreen(RectTransform& rect) {
  const float scale = scaleFactor();
  if (transform().localScale() != glm::vec3(scale, scale, 1.0f)) transform().SetLocalScale({scale, scale, 1.0f});
  RectTransform::Values v = rect.values();
  v.anchorMin = glm::vec2(0.0f);
  v.anchorMax = glm::vec2(0.0f);
  v.anchoredPosition = v.pivot * ScreenSize();
  v.sizeDelta = size();
  rect.SetValues(v);
}

void Canvas::UpdateLayout() {
  // The check comes first: on most frames nothing changed, and it is all they pay.
  if (LaidOut()) return;
  RectTransform* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) {
    if (!reportedMissingRect_) {
      Debug::LogError("Canvas on '" + gameObject()->name + "' has no RectTransform: create it with CreateUIObject.");
      reportedMissingRect_ = true;
    }
    return;
  }
  const std::uint64_t before = LayoutChanges::count();
  ++layoutPasses_;
  if (isRootCanvas()) FitToScreen(*rect);
  RunLayoutPass(*rect, &drivers_);
  // A pass that moved something counted its own moves, so the next call runs again:
  // a pass may need the one after it (a fitter's size read by a group above it).
  laidOut_ = true;
  laidOutAtChange_ = before;
  laidOutRoot_ = HierarchyRoot();
  laidOutScreen_ = ScreenSize();
  laidOutScale_ = scaleFactor();
}

bool Canvas::LaidOut() {
  if (!laidOut_ || HierarchyRoot() != laidOutRoot_) return false;
  if (LayoutChanges::count() != laidOutAtChange_) {
    if (LayoutChanges::ChangedUnder(laidOutRoot_, laidOutAtChange_)) return false;
    laidOutAtChange_ = LayoutChanges::count();  // the changes were in other trees
  }
  return ScreenSize() == laidOutScreen_ && scaleFactor() == laidOutScale_ && !drivers_.InputsChanged();
}

const Transform* Canvas::HierarchyRoot() const {
  const Transform* node = &transform();
  while (node->parent()) node = node->parent();
  return node;
}

void Canvas::CollectDrawList(std::vector<UIDrawItem>& items) const {
  Collect(transform(), {}, items);
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Enabled()) {
    if (c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  // Each tree lays out on its own, so the drawing order does not matter here. By
  // index: no list is copied on the frames (most of them) where nothing changed.
  const std::vector<Canvas*>& enabled = Enabled();
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    if (Canvas* c = enabled[i]; c->isRootCanvas()) c->UpdateLayout();
  }
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
  laidOut_ = false;
  UpdateLayout();
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
  LayoutChanges::Mark();  // a canvas below it may be a root now
}

void Canvas::LateUpdate() {
  if (isRootCanvas()) UpdateLayout();
}

}  // namespace platform
