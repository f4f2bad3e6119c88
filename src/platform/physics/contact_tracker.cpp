/*
 * Gathers the contacts of one step and reports the pairs that were not touching in the step
 * before. Begin empties the list, AddPoint and AddCrossing fill it with the lower serial as side
 * A, and End groups it by pair and compares it with the previous step. The entries hold plain
 * pointers, so the records must outlive the use of End's result.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/world_state.h"

namespace platform::internal {

void ContactTracker::AddPoint(ColliderRecord& x, ColliderRecord& y, glm::vec3 onX, glm::vec3 onY, glm::vec3 normalOnY,
                              float distance) {
  if (x.serial < y.serial) {
    entries_.push_back({{x.serial, y.serial}, &x, &y, true, {onX, onY, normalOnY, distance}});
  } else {
    // Swapping the sides also turns the normal, which must point from B to A: with x = 7 and y =
    // 3, y becomes A.
    entries_.push_back({{y.serial, x.serial}, &y, &x, true, {onY, onX, -normalOnY, distance}});
  }
}

void ContactTracker::AddCrossing(ColliderRecord& x, ColliderRecord& y) {
  ColliderRecord* a = x.serial < y.serial ? &x : &y;
  ColliderRecord* b = a == &x ? &y : &x;
  entries_.push_back({{a->serial, b->serial}, a, b, false, {}});
}

std::vector<BeganTouching> ContactTracker::End() {
  // Brings each pair's entries together; being stable, it keeps a pair's points in the order they
  // were added.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) { return l.key < r.key; });
  std::vector<BeganTouching> began;
  scratch_.clear();
  for (std::size_t i = 0; i < entries_.size();) {
    const PairKey key = entries_[i].key;
    std::size_t end = i;
    while (end < entries_.size() && entries_[end].key == key) ++end;
    // Keys arrive here in ascending order and once each, which keeps previous_ sorted for the
    // binary searches.
    scratch_.push_back(key);
    if (!std::binary_search(previous_.begin(), previous_.end(), key)) {
      BeganTouching& pair = began.emplace_back();
      pair.a = entries_[i].a;
      pair.b = entries_[i].b;
      for (std::size_t j = i; j < end; ++j) {
        if (entries_[j].point) pair.contacts.push_back(entries_[j].contact);
      }
    }
    i = end;
  }
  previous_.swap(scratch_);
  return began;
}

// If the collider returns and touches the same one again, the pair counts as new.
void ContactTracker::Forget(std::uint64_t serial) {
  std::erase_if(previous_, [serial](const PairKey& k) { return k.lo == serial || k.hi == serial; });
}

void ContactTracker::Forget(PairKey key) {
  auto it = std::lower_bound(previous_.begin(), previous_.end(), key);
  if (it != previous_.end() && *it == key) previous_.erase(it);
}

}  // namespace platform::internal
