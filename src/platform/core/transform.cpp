/*
 * Implements the transform tree: a node stores its local pose, and its world matrix and rotation
 * are worked out on demand. Setters change the local value and mark the subtree dirty; the next
 * world read refreshes the ancestors first, then caches its own result. World setters convert into
 * the parent's space and go through the local setters. Hierarchy edits and local moves are also
 * reported to one observer shared by all transforms.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace platform {
namespace {

Transform::ChangeObserver changeObserver = nullptr;

}  // namespace

void Transform::SetChangeObserver(ChangeObserver observer) {
  changeObserver = observer;
}

void Transform::CountChange() const {
  if (reportsChanges_ && changeObserver) changeObserver(*this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
  // The world pose has to be read before the links change; afterwards it would be computed under
  // the new parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  const bool wasActive = owner_->activeInHierarchy();
  // Reported while still linked to the old parent, so the observer can climb to the tree being
  // left. The new parent reports for the tree being joined.
  CountChange();
  if (parent_) {
    parent_->DetachChild(this);
  } else {
    owner_->OnLeftRoots();
  }
  parent_ = parent;
  if (parent_) {
    parent_->CountChange();
    parent_->children_.push_back(this);
  } else {
    owner_->OnBecameRoot();
  }

  if (worldPositionStays) {
    if (parent_) {
      const glm::quat parentRotation = parent_->rotation();
      localPosition_ = parent_->InverseTransformPoint(worldPosition);
      // World rotation is parent * local, so local is inverse(parent) * world.
      localRotation_ = glm::normalize(glm::inverse(parentRotation) * worldRotation);
      const glm::vec3 parentScale = parent_->lossyScale();
      // Divides by the parent's size and restores its sign: world scale 6 under a parent scale of
      // -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. The floor avoids dividing by zero; a
      // zero parent axis has sign 0 and yields 0.
      localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values were kept, as the same local pose means another world pose
  // under another parent.
  MarkDirty();
  owner_->OnParentChanged(wasActive);
}

// Searches direct children only at each level and takes the first match in sibling order.
// "arm/hand" looks for "arm" here, then for "hand" under it. An empty path returns this transform,
// and a missing name returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : node->children_) {
      if (child->owner_->name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Both reports go out before the order changes, and even if the index turns out to be the same.
  CountChange();
  parent_->CountChange();
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the erase, so the index is the final position: in A, B, C, moving A to 2 leaves
  // B, C, then inserts at the end for B, C, A. An index of 9 gives the same result.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::root() {
  Transform* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == ancestor) return true;
  }
  return false;
}

void Transform::SetLocalPosition(glm::vec3 position) {
  // Writing the position it already has is not reported, so repeating a placement does not wake
  // the observer.
  if (reportsMoves_ && position != localPosition_) CountChange();
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  // Normalised on each write, so rounding errors do not build up over many small Rotate calls.
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Multiplies scales axis by axis up the chain and ignores rotations, so it is only approximate
// when a rotated child sits under an unevenly scaled parent. It is not cached.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

void Transform::Translate(glm::vec3 offset, Space space) {
  // A Self offset is turned by the world rotation but not scaled: one unit forward is one world
  // unit whatever the scale.
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
  const glm::quat delta = FromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
  const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
  // Inverse of qy * qx * qz, each angle wrapped to [0, 360).
  q = glm::normalize(q);
  const glm::mat3 m = glm::mat3_cast(q);
  // The matrix holds -sin(x) here. Rounding can push it just past 1, where asin would return NaN,
  // hence the clamp.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Both atan2 calls below use terms multiplied by cos(x), which fade to nothing as x nears 90
  // degrees and leave y and z undetermined.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put the whole turn in y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float degrees = glm::degrees(radians);
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in
    // range; -30 simply becomes 330.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's subtree is dirty already
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

// Reading the parent's matrix refreshes it too, so a clean transform has clean ancestors.
// MarkDirty's early return relies on this.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // T * R * S, written out: the rotation's columns scaled, the translation last.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Kept apart from the matrix, whose columns carry scale and cannot be read as a rotation
    // directly.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// Leaves the child's parent link for the caller to change, so the child's report still leads to
// the old tree.
void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  CountChange();
  child->CountChange();
}

}  // namespace platform
