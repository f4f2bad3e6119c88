#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "progress/nrbf/graph.h"

namespace torre {

// What each record object became when it was written (its node or its object id), so
// an object met twice is written once. Open addressing over the object's address, kept
// under three quarters full.
class Identity {
 public:
  void Reset(std::size_t objects) {
    used_ = 0;
    slots_.assign(std::bit_ceil(std::max<std::size_t>(16, objects * 2)), {nullptr, nrbf::kNoNode});
  }

  // The slot of `object`: kNoNode when it is new, for the caller to set. The reference
  // holds until the next call.
  nrbf::NodeIndex& operator[](const void* object) {
    if (4 * (used_ + 1) > 3 * slots_.size()) Grow();
    std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing: the product's top bits depend on every bit of the address.
    auto shift = static_cast<unsigned>(64 - std::countr_zero(slots_.size()));
    std::size_t i = (reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15u) >> shift;
    for (;; i = (i + 1) & mask) {
      auto& slot = slots_[i];
      if (slot.first == object) return slot.second;
      if (slot.first == nullptr) {
        slot.first = object;
        ++used_;
        return slot.second;
      }
    }
  }

 private:
  void Grow() {
    std::vector<std::pair<const void*, nrbf::NodeIndex>> old = std::move(slots_);
    slots_.assign(old.size() * 2, {nullptr, nrbf::kNoNode});
    used_ = 0;
    for (const auto& [object, node] : old) {
      if (object) (*this)[object] = node;
    }
  }

  std::vector<std::pair<const void*, nrbf::NodeIndex>> slots_;
  std::size_t used_ = 0;
};

}  // namespace torre
