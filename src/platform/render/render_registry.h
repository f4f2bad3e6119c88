#pragma once
// Which drawables, effects, cameras and lights are live: each registers while it is
// active and enabled (OnEnable to OnDisable), so the lists never hold a destroyed
// component. Kept in enable order, which makes every frame's lists deterministic.
#include <algorithm>
#include <vector>

namespace platform {

class Camera;
class Light;
class Renderer;

namespace internal {

template <class T>
class Registry {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  [[nodiscard]] const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

// Effects the render system advances once per frame (particles, trails).
class Simulated {
 public:
  virtual ~Simulated() = default;
  virtual void Simulate(float dt) = 0;
};

[[nodiscard]] Registry<Renderer>& Renderers();
[[nodiscard]] Registry<Camera>& Cameras();
[[nodiscard]] Registry<Light>& Lights();
[[nodiscard]] Registry<Simulated>& SimulatedEffects();

// Effects without a render system to move them say so once per run.
void WarnIfNoRenderSystem(const char* component);

}  // namespace internal
}  // namespace platform
