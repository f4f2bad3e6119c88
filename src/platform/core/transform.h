#pragma once
// Position, rotation and scale of a game object relative to its parent, with the
// world values derived (and cached until something above changes).
//
// Coordinates are left-handed as the game's content is authored: x right, y up,
// z away from the camera. Angles are degrees; Euler angles apply z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject* gameObject() const { return owner_; }

  // Hierarchy. Children keep their order; a new child goes last.
  [[nodiscard]] Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the local values change to match).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name; "a/b" walks one level per name.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  [[nodiscard]] Transform* root();
  [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;

  // A transform that reports changes tells the change observer of each change of
  // its parent or sibling order, each child gained or lost and, unless told that
  // nothing reads them, each move of its local position, while it is still where the
  // change happened. The UI layout watches them to know when to run again and which
  // tree; rotations and scales are left out, as layout never reads them, and so are
  // the moves of a rect that no layout group places.
  using ChangeObserver = void (*)(const Transform& changed);
  static void SetChangeObserver(ChangeObserver observer);
  void SetReportsChanges(bool reports) { reportsChanges_ = reports; }
  void SetReportsMoves(bool reports) { reportsMoves_ = reports; }

  // Local pose.
  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);
  [[nodiscard]] glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

  // World pose.
  [[nodiscard]] glm::vec3 position() const;
  void SetPosition(glm::vec3 position);
  [[nodiscard]] glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  [[nodiscard]] glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  [[nodiscard]] glm::vec3 lossyScale() const;
  [[nodiscard]] const glm::mat4& localToWorldMatrix() const;
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  void Translate(glm::vec3 offset, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);

  [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

  // Euler conversions in the content's convention (z, then x, then y; degrees).
  [[nodiscard]] static glm::quat FromEuler(glm::vec3 degrees);
  [[nodiscard]] static glm::vec3 ToEuler(glm::quat rotation);

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void UpdateWorld() const;
  void DetachChild(Transform* child);
  void CountChange() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  bool reportsChanges_ = false;
  bool reportsMoves_ = true;
  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
