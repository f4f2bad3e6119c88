#pragma once
// FNV-1a, 64 bits: the replay's state hashes and its file checksum. Values go in by
// their bytes (floats by their bit patterns), so a hash changes with any bit of state.
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace torre::replay {

class Hasher {
 public:
  static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;

  Hasher& Bytes(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= kPrime;
    }
    return *this;
  }
  // A number, bool or float, by its bytes in little-endian order.
  template <class T>
  requires std::is_arithmetic_v<T> Hasher& Add(T value) {
    using Bits =
        std::conditional_t<sizeof(T) == 8, std::uint64_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                              std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
    static_assert(sizeof(Bits) == sizeof(T));
    auto bits = std::bit_cast<Bits>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      hash_ ^= static_cast<std::uint8_t>(bits & 0xFF);
      hash_ *= kPrime;
      bits = static_cast<Bits>(bits >> 8);
    }
    return *this;
  }
  Hasher& Add(std::string_view text) { return Add(static_cast<std::uint64_t>(text.size())).Bytes(text); }

  [[nodiscard]] std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = kOffset;
};

}  // namespace torre::replay
