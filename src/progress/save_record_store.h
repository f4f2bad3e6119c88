#pragma once
// What the decoders of the save files share: where the records of a file are made, and
// how far a file may make them expand.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace torre {

// The records of one class that a file holds, many to an allocation: each handed out is
// an aliasing shared_ptr into its block, so a hundred achievements cost a few
// allocations and one object shared by two lists stays one record.
template <class T>
class RecordStore {
 public:
  // Blocks stay under a KiB: glibc consolidates its free lists before a larger request,
  // which costs more than it saves where the records own heap memory (the patterns'
  // arrays). A hundred achievements take eleven blocks.
  static constexpr std::uint32_t kPerBlock = std::max<std::uint32_t>(1, 1000 / sizeof(T));

  // A fresh record (as T's default member values make it); its number.
  std::uint32_t Add() {
    // Default- rather than value-initialised: zeroing each record first cost a quarter of the decode.
    if (size_ % kPerBlock == 0) blocks_.push_back(std::make_shared_for_overwrite<T[]>(kPerBlock));
    return size_++;
  }

  T& operator[](std::uint32_t record) { return blocks_[record / kPerBlock][record % kPerBlock]; }

  [[nodiscard]] std::shared_ptr<T> Share(std::uint32_t record) const {
    const auto& block = blocks_[record / kPerBlock];
    return std::shared_ptr<T>(block, &block[record % kPerBlock]);
  }

  [[nodiscard]] std::uint32_t size() const { return size_; }

 private:
  std::vector<std::shared_ptr<T[]>> blocks_;
  std::uint32_t size_ = 0;
};

// How much the records of a file may take: a file can name one string or array from
// many places, and each place gets its own copy.
class ExpansionBudget {
 public:
  static constexpr std::size_t kExpansion = 16;

  explicit ExpansionBudget(std::size_t inputBytes) : left_(kExpansion * inputBytes + (1u << 20)) {}

  // Whether `bytes` more fit, taking them if so.
  [[nodiscard]] bool Take(std::size_t bytes) {
    if (bytes > left_) return false;
    left_ -= bytes;
    return true;
  }

 private:
  std::size_t left_;
};

}  // namespace torre
