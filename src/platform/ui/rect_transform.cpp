/*
 * Keeps an anchored rectangle and its object's Transform in step, in both directions. Apply turns
 * the stored values into a local position, writes it to the Transform and remembers it; a later
 * difference from that remembered position is read back as a change of the anchored position.
 * Single-value setters copy the current values, change what they were given and go through
 * SetValues, which stores the result and places the subtree. Placement runs parent first, because
 * children are laid out in the parent's finished rect. Pixel queries go through the Transform's
 * world matrix.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"

namespace platform {
namespace {

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Finite(const RectTransform::Values& v) {
  return Finite(v.anchorMin) && Finite(v.anchorMax) && Finite(v.pivot) && Finite(v.anchoredPosition) &&
         Finite(v.sizeDelta);
}

glm::vec2 LocalXY(const Transform& transform) {
  const glm::vec3 local = transform.localPosition();
  return {local.x, local.y};
}

}  // namespace

RectTransform::Values RectTransform::values() const {
  Values v = values_;
  const glm::vec2 local = LocalXY(transform());
  if (local == placed_) return v;
  // Before the first Absorb there is no recorded parent to compare with, so bound_ keeps a fresh
  // rect from being taken for a re-parented one.
  if (bound_ && ParentHandle() != placedParent_) {
    // Re-parented keeping the world pose: the anchored position follows the new parent.
    v.anchoredPosition = local - AnchorReference(v, parentRectOrEmpty());
  } else {
    // Under the same parent the shift carries over directly: placed at x 10 and now at 13, an
    // anchored x of 4 reads as 7.
    v.anchoredPosition += local - placed_;
  }
  return v;
}

void RectTransform::Absorb() {
  // Must come first: values() compares against placed_ and placedParent_, which the next lines
  // overwrite.
  values_ = values();
  placed_ = LocalXY(transform());
  placedParent_ = ParentHandle();
  bound_ = true;
}

void RectTransform::SetValues(const Values& values) {
  // One bad number rejects the whole set, and the old values stay. A NaN let in would spread to
  // the rects of children.
  if (!Finite(values)) {
    Debug::LogError("RectTransform '" + gameObject()->name + "': ignored a value that is not a finite number");
    return;
  }
  // Takes in outside moves before the new values are stored. Otherwise Apply would add them on
  // top: a Transform moved by 3, then set to 10, would end at 13.
  Absorb();
  if (values == values_) return;
  values_ = values;
  LayoutChanges::Mark(transform());
  ApplySubtree();
}

void RectTransform::SetAnchorMin(glm::vec2 anchorMin) {
  Values v = values();
  v.anchorMin = anchorMin;
  SetValues(v);
}

void RectTransform::SetAnchorMax(glm::vec2 anchorMax) {
  Values v = values();
  v.anchorMax = anchorMax;
  SetValues(v);
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  Values v = values();
  v.anchorMin = anchorMin;
  v.anchorMax = anchorMax;
  SetValues(v);
}

// The anchored position is kept, so the rect shifts around its pivot point: at width 100, going
// from pivot 0 to 0.5 changes its local span from 0..100 to -50..50.
void RectTransform::SetPivot(glm::vec2 pivot) {
  Values v = values();
  v.pivot = pivot;
  SetValues(v);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Values v = values();
  v.anchoredPosition = position;
  SetValues(v);
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  Values v = values();
  v.sizeDelta = sizeDelta;
  SetValues(v);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = AxisIndex(axis);
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->rect().size[i] : 0.0f;
  Values v = values();
  // Solves the size formula of RectIn for sizeDelta. In a parent 200 wide with anchors 0.25 and
  // 0.75 the span is 100, so a size of 120 needs a delta of 20.
  v.sizeDelta[i] = size - parentSize * (v.anchorMax[i] - v.anchorMin[i]);
  SetValues(v);
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // Moves of the Transform change only the anchored position, never the rect.
  const glm::vec2 size = parent.size * (values_.anchorMax - values_.anchorMin) + values_.sizeDelta;
  return {-values_.pivot * size, size};
}

Rect RectTransform::parentRectOrEmpty() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

// The point that anchoredPosition is measured from: the pivot's fraction of the way between the
// anchors. For a parent spanning -100 to 100, anchors 0.2 and 0.6 with pivot 0.5 give the fraction
// 0.4, which is -20.
glm::vec2 RectTransform::AnchorReference(const Values& v, const Rect& parent) const {
  return parent.position + parent.size * (v.anchorMin + (v.anchorMax - v.anchorMin) * v.pivot);
}

ObjectHandle RectTransform::ParentHandle() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject()->handle() : ObjectHandle{};
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return nullptr;
  GameObject* object = parent->gameObject();
  // The cache is keyed by the parent object, so re-parenting refreshes it. An empty result is
  // looked up again on each call, which finds a RectTransform added to the parent later.
  if (object->handle() != cachedParentObject_ || !cachedParentRect_) {
    cachedParentObject_ = object->handle();
    cachedParentRect_ = object->GetComponent<RectTransform>();
  }
  return cachedParentRect_.get();
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  for (const Transform* node = &transform(); node; node = node->parent()) {
    // Climbs to the top without stopping at the first match, so the outermost enabled canvas wins
    // over nested ones.
    if (Canvas* c = node->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

const RectTransform::Parts& RectTransform::parts() const {
  if (partsKnown_) return parts_;
  parts_ = Parts{};
  for (const auto& component : gameObject()->components()) {
    Component* c = component.get();
    // Graphics are all collected, while for the other kinds a later component of the same kind
    // replaces an earlier one.
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      parts_.graphics.emplace_back(graphic);
    } else if (auto* group = dynamic_cast<LayoutGroup*>(c)) {
      parts_.layoutGroup = group;
    } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
      parts_.layoutElement = element;
    } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
      parts_.sizeFitter = fitter;
    } else if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
      parts_.mask = mask;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      parts_.canvasGroup = group;
    }
  }
  partsKnown_ = true;
  return parts_;
}

void RectTransform::PartAdded(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) rect->partsKnown_ = false;
  LayoutChanges::Mark(object.transform());
}

void RectTransform::Awake() {
  LayoutChanges::Watch(transform());
  ApplySubtree();
}

// Shown or hidden, a rect joins or leaves its parent's layout.
void RectTransform::OnEnable() {
  LayoutChanges::Mark(transform());
}

void RectTransform::OnDisable() {
  LayoutChanges::Mark(transform());
}

bool RectTransform::Apply(const Rect& parent) {
  Absorb();
  const glm::vec2 target = AnchorReference(values_, parent) + values_.anchoredPosition;
  const glm::vec3 local = transform().localPosition();
  if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
  placed_ = target;
  const glm::vec2 size = RectIn(parent).size;
  // Children depend only on this rect's size and pivot; a plain move carries them along through
  // the Transform hierarchy. The basis starts as NaN, which equals nothing, so the first call
  // returns true.
  if (size == childBasisSize_ && values_.pivot == childBasisPivot_) return false;
  childBasisSize_ = size;
  childBasisPivot_ = values_.pivot;
  return true;
}

void RectTransform::ApplySubtree(const Rect& parent) {
  if (!Apply(parent)) return;
  // Handing the rect down spares each child the climb through its ancestors that rect() would
  // make.
  const Rect own = RectIn(parent);
  for (const Transform* child : transform().children()) {
    if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) rect->ApplySubtree(own);
  }
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 local) const {
  const glm::vec4 world = transform().localToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f);
  return {world.x, world.y};
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const {
  // UI turns only about the screen axis, so the x-y part of the matrix is the whole map.
  const glm::mat4& m = transform().localToWorldMatrix();
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // Written as a negated test so that a NaN determinant fails too. `local` is left untouched on
  // failure.
  if (!(std::abs(det) > 1e-12f)) return false;
  const glm::vec2 p = screen - glm::vec2(m[3][0], m[3][1]);
  // Inverts the 2x2 part by hand. At a scale of 2 without rotation det is 4, and an offset of (10,
  // 6) pixels becomes (5, 3).
  local = {(d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
  const Rect r = rect();
  const glm::vec2 low = r.min();
  const glm::vec2 high = r.max();
  return {LocalPointToScreenPoint(low), LocalPointToScreenPoint({low.x, high.y}), LocalPointToScreenPoint(high),
          LocalPointToScreenPoint({high.x, low.y})};
}

Rect RectTransform::screenRect() const {
  const auto corners = GetScreenCorners();
  // Rotation can make any corner the extreme one, so all four are compared: a square of side 100
  // turned 45 degrees has a box about 141 wide.
  glm::vec2 low = corners[0];
  glm::vec2 high = corners[0];
  for (const glm::vec2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return Rect::FromMinMax(low, high);
}

Rect RectTransform::canvasRect() const {
  const Rect pixels = screenRect();
  const Canvas* root = canvas();
  const float scale = root ? root->scaleFactor() : 1.0f;
  return {pixels.position / scale, pixels.size / scale};
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  object->AddComponent<RectTransform>();
  return object;
}

}  // namespace platform
