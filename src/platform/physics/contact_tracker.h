#pragma once
// Which collider pairs touch, step by step. Bullet reports contact points per pair of
// Bullet objects; this turns them into touching collider pairs and keeps the previous
// step's set, so only pairs that began touching become events.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace platform::internal {

struct ColliderRecord;

// A pair of colliders by creation serial, lower first.
struct PairKey {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};
[[nodiscard]] inline PairKey KeyOf(std::uint64_t a, std::uint64_t b) {
  return a < b ? PairKey{a, b} : PairKey{b, a};
}
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const noexcept {
    return std::hash<std::uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
  }
};

// One contact point, seen from the pair's lower-serial collider A.
struct RawContact {
  glm::vec3 onA{0.0f};
  glm::vec3 onB{0.0f};
  glm::vec3 normalOnB{0.0f};  // from B towards A
  float distance = 0;
};

struct BeganTouching {
  ColliderRecord* a = nullptr;  // lower serial
  ColliderRecord* b = nullptr;
  std::vector<RawContact> contacts;  // empty for a trigger crossed within one step
};

class ContactTracker {
 public:
  void Begin() { entries_.clear(); }
  // A contact point between x and y; `onX`/`onY` lie on each one's surface, `normalOnY` points from y to x.
  void AddPoint(ColliderRecord& x, ColliderRecord& y, glm::vec3 onX, glm::vec3 onY, glm::vec3 normalOnY,
                float distance);
  // x passed through y during the step without a contact point to show for it.
  void AddCrossing(ColliderRecord& x, ColliderRecord& y);
  // The pairs that touch now and did not in the previous step, in key order. What
  // touches now becomes the previous step.
  [[nodiscard]] std::vector<BeganTouching> End();

  // A collider left the world: its pairs no longer touch.
  void Forget(std::uint64_t serial);
  void Forget(PairKey key);

 private:
  struct Entry {
    PairKey key;
    ColliderRecord* a;
    ColliderRecord* b;
    bool point;
    RawContact contact;
  };
  std::vector<Entry> entries_;     // this step, unsorted until End
  std::vector<PairKey> previous_;  // sorted
  std::vector<PairKey> scratch_;
};

}  // namespace platform::internal
