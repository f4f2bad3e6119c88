#pragma once
// Hand-made MS-NRBF streams for tests of the reader: a byte builder with the format's
// primitives, so each hostile case states only the bytes that matter.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace torre::testing {

class Bytes {
 public:
  Bytes& u8(std::uint8_t v) {
    b_.push_back(v);
    return *this;
  }
  Bytes& u8s(std::initializer_list<std::uint8_t> vs) {
    b_.insert(b_.end(), vs);
    return *this;
  }
  Bytes& i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return i32(static_cast<std::int32_t>(bits));
  }
  // A LengthPrefixedString.
  Bytes& str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      b_.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    b_.push_back(static_cast<std::uint8_t>(n));
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  // Header with root id 1, version 1.0.
  Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(std::int32_t id, std::string_view name = "Lib") { return u8(12).i32(id).str(name); }
  // ClassWithMembersAndTypes of GameData with one Int32 member `level`, library 2.
  Bytes& gameDataHead(std::int32_t id = 1, std::string_view cls = "GameData") {
    return u8(5).i32(id).str(cls).i32(1).str("level").u8(0).u8(8).i32(2);
  }
  Bytes& end() { return u8(11); }

  [[nodiscard]] std::size_t size() const { return b_.size(); }
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return b_; }
  operator const std::vector<std::uint8_t>&() const { return b_; }

 private:
  std::vector<std::uint8_t> b_;
};

}  // namespace torre::testing
