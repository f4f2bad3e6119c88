#pragma once
// A named object in the scene: tag, layer, active flag, a transform in a hierarchy,
// and the components that give it behaviour. The engine owns every game object;
// code holds raw pointers only for the current call and Ref<> beyond it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class GameObject final : public Object {
 public:
  // Creates an active object under `parent` (or at the root). While a scene or a
  // template is being built, Awake and OnEnable wait until the whole build is done.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  void SetActive(bool active);
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  [[nodiscard]] bool CompareTag(std::string_view other) const { return tag == other; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->NoteTicks<T>();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    }
    return found;
  }

  // This object and its descendants, depth first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(this, includeInactive, found);
    return found;
  }

  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_) {
      if (T* own = GetComponent<T>()) return own;
    }
    for (const Transform* child : transform_.children()) {
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* node = &transform_; node; node = node->parent()) {
      if (T* found = node->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that has it (what animation events
  // do); false, with an error line, when none has.
  bool SendMessage(std::string_view operation);

  // The first active object with the tag, or nullptr.
  [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
  [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The first active object with the name, or nullptr.
  [[nodiscard]] static GameObject* Find(std::string_view name);

  [[nodiscard]] bool persistent() const { return persistent_; }
  [[nodiscard]] bool isDestroying() const { return destroying_; }
  // Destroy was called (without a delay) and the object goes at the end of this frame.
  [[nodiscard]] bool destroyPending() const { return destroyPending_ || destroying_; }

 private:
  friend class Engine;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject* object);
  explicit GameObject(std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  void OnLeftRoots();
  void OnBecameRoot();
  void OnParentChanged(bool wasActiveInHierarchy);
  void PropagateActive(bool parentActive);

  template <class T>
  static void CollectInChildren(const GameObject* node, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !node->activeInHierarchy_) return;
    for (const auto& c : node->components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    }
    for (const Transform* child : node->transform_.children()) {
      CollectInChildren<T>(child->gameObject(), includeInactive, found);
    }
  }

  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;  // survives scene loads (set on the root)
  bool destroying_ = false;
  bool destroyPending_ = false;
};

// Destroys an object or a component at the end of this frame, or `delaySeconds`
// (scaled time) from now. Children go with their parent.
void Destroy(Object* object, float delaySeconds = 0);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace platform
