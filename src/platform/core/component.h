#pragma once
// The base of every behaviour. The engine calls these callbacks only while the
// component's object is active in the hierarchy; the per-frame ones also need the
// component enabled and started:
//   Awake      once, when the object first becomes active (at creation if created active)
//   OnEnable   on every change to active-and-enabled; OnDisable on every change away
//   Start      once, before the first FixedUpdate or Update
//   FixedUpdate per fixed step, before the physics step; Update and LateUpdate per frame
//   OnDestroy  when destroyed, if Awake ran
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Named operations of a component class: what Invoke, SendMessage and animation
// events call. Build one per class with MakeOperations and return it from Operations().
class OperationTable {
 public:
  using Operation = std::function<void(class Component&)>;
  OperationTable() = default;
  explicit OperationTable(std::vector<std::pair<std::string, Operation>> entries) : entries_(std::move(entries)) {}
  [[nodiscard]] const Operation* Find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Operation>> entries_;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
  [[nodiscard]] Transform& transform() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy (what Unity-minded code calls "active and enabled").
  [[nodiscard]] bool isActiveAndEnabled() const { return enabledNotified_; }
  // This component as the Colored that colour curves animate, or nullptr: known from
  // its type as it is added, so animations need no cast per sample.
  [[nodiscard]] Colored* colored() const { return colored_; }

  // Delayed calls of a named operation, in scaled time.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  [[nodiscard]] bool IsInvoking() const;
  [[nodiscard]] bool IsInvoking(std::string_view operation) const;

  // Calls the named operation now; false (and an error line) when the class has none.
  bool CallOperation(std::string_view operation);
  [[nodiscard]] bool HasOperation(std::string_view operation) const { return Operations().Find(operation); }

  // Timed routines run their first step at once and stop when this object is
  // deactivated or destroyed (not when the component is merely disabled).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}

  [[nodiscard]] virtual const OperationTable& Operations() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  bool destroying_ = false;
  int routineCount_ = 0;
  // The engine's lists: every component, then those whose class has each per-frame
  // callback of its own (a scene has thousands of components and few that tick).
  enum : std::size_t { kAllList, kFixedTick, kUpdateTick, kLateTick, kLists };
  std::array<std::size_t, kLists> slots_{};  // index in each list
  std::array<bool, kLists> ticks_{true, true, true, true};
  Colored* colored_ = nullptr;

  // Which callbacks class T has of its own, known from its type as it is added.
  template <class T>
  void NoteTicks() {
    using Default = void (Component::*)();
    ticks_[kFixedTick] = !std::is_same_v<decltype(&T::FixedUpdate), Default>;
    ticks_[kUpdateTick] = !std::is_same_v<decltype(&T::Update), Default>;
    ticks_[kLateTick] = !std::is_same_v<decltype(&T::LateUpdate), Default>;
    if constexpr (std::is_base_of_v<Colored, T>) colored_ = static_cast<T*>(this);
  }
};

// MakeOperations<GameManager>({{"Restart", &GameManager::Restart}, ...})
template <class T>
OperationTable MakeOperations(std::initializer_list<std::pair<const char*, void (T::*)()>> operations) {
  std::vector<std::pair<std::string, OperationTable::Operation>> entries;
  for (const auto& operation : operations) {
    const auto method = operation.second;
    entries.emplace_back(operation.first, [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }
  return OperationTable(std::move(entries));
}

}  // namespace platform
