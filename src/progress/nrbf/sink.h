#pragma once
// Writing the MS-NRBF primitives into a buffer the caller keeps from write to write (so
// it is not cleared for each one), little-endian values stored directly; the bytes are
// copied out once at the end.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "progress/nrbf/format.h"

namespace torre::nrbf {

static_assert(std::endian::native == std::endian::little, "the writers store little-endian values directly");

class Sink {
 protected:
  Sink(std::vector<std::uint8_t>& buffer, std::size_t estimate) : out_(buffer) {
    if (out_.size() < estimate) out_.resize(estimate);
  }

  // A copy of the bytes written.
  [[nodiscard]] std::vector<std::uint8_t> Take() const {
    return std::vector<std::uint8_t>(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(pos_));
  }

  // Room for `n` more bytes.
  std::uint8_t* Room(std::size_t n) {
    if (out_.size() - pos_ < n) [[unlikely]]
      Grow(n);
    std::uint8_t* at = out_.data() + pos_;
    pos_ += n;
    return at;
  }

  void Byte(std::uint8_t b) { *Room(1) = b; }
  void Byte(RecordType r) { Byte(static_cast<std::uint8_t>(r)); }
  void Byte(BinaryType t) { Byte(static_cast<std::uint8_t>(t)); }
  void Byte(PrimitiveType t) { Byte(static_cast<std::uint8_t>(t)); }

  void LittleEndian(std::uint64_t v, std::size_t size) {
    switch (size) {
      case 1: Byte(static_cast<std::uint8_t>(v)); break;
      case 2: std::memcpy(Room(2), &v, 2); break;
      case 4: std::memcpy(Room(4), &v, 4); break;
      default: std::memcpy(Room(8), &v, 8); break;
    }
  }
  void Int32(std::int32_t v) { std::memcpy(Room(4), &v, 4); }
  void Single(float v) { std::memcpy(Room(4), &v, 4); }

  // A LengthPrefixedString.
  void String(std::string_view s) {
    auto length = static_cast<std::uint32_t>(s.size());
    std::uint8_t* at = Room(5 + s.size());
    std::size_t used = 0;
    while (length >= 0x80) {
      at[used++] = static_cast<std::uint8_t>(length | 0x80);
      length >>= 7;
    }
    at[used++] = static_cast<std::uint8_t>(length);
    if (!s.empty()) std::memcpy(at + used, s.data(), s.size());
    pos_ -= 5 - used;
  }

  // The stream header, naming the root object.
  void Header(std::int32_t rootId) {
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
  }

  // `run` null array slots, as BinaryFormatter writes them.
  void Nulls(std::size_t run) {
    if (run == 1) {
      Byte(RecordType::ObjectNull);
    } else if (run < 256) {
      Byte(RecordType::ObjectNullMultiple256);
      Byte(static_cast<std::uint8_t>(run));
    } else {
      Byte(RecordType::ObjectNullMultiple);
      Int32(static_cast<std::int32_t>(run));
    }
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t n) { out_.resize(std::max(out_.size() * 2, pos_ + n)); }

  std::vector<std::uint8_t>& out_;
  std::size_t pos_ = 0;
};

}  // namespace torre::nrbf
