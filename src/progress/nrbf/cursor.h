#pragma once
// Bounds-checked reading of the MS-NRBF primitives: every load first checks that the
// bytes are there, every length that the rest of the file can hold it, and every fault
// is a FormatError at the byte where it was seen. The fast paths are inline; the
// failures are out of line.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "progress/nrbf/format.h"
#include "progress/nrbf/utf8.h"

namespace torre::nrbf {

static_assert(std::endian::native == std::endian::little, "the reader loads little-endian values directly");

class Cursor {
 protected:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[noreturn, gnu::cold]] static void Fail(const std::string& what, std::size_t at);
  // The same for a fault that is the file's end arriving too soon.
  [[noreturn, gnu::cold]] static void FailAtEnd(const std::string& what, std::size_t at);

  [[nodiscard]] std::size_t Left() const { return bytes_.size() - pos_; }

  // The stream header from the first byte on; the root object's id.
  std::int32_t ReadStreamHeader();

  void Need(std::size_t n, std::string_view what) const {
    if (Left() < n) [[unlikely]]
      NeedFailed(n, what);
  }

  [[noreturn, gnu::cold, gnu::noinline]] void NeedFailed(std::size_t n, std::string_view what) const;

  std::uint8_t U8() {
    Need(1, "a record");
    return bytes_[pos_++];
  }

  template <class T>
  T Load(std::string_view what) {
    Need(sizeof(T), what);
    T v;
    std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }

  std::uint64_t LittleEndian(std::size_t size, std::string_view what) {
    switch (size) {
      case 1: return Load<std::uint8_t>(what);
      case 2: return Load<std::uint16_t>(what);
      case 4: return Load<std::uint32_t>(what);
      default: return Load<std::uint64_t>(what);
    }
  }

  std::int32_t I32(std::string_view what) { return Load<std::int32_t>(what); }

  std::int32_t PositiveId(std::string_view what) {
    std::int32_t id = I32(what);
    if (id <= 0) [[unlikely]]
      NotPositive(what, id, pos_ - 4);
    return id;
  }

  [[noreturn, gnu::cold, gnu::noinline]] static void NotPositive(std::string_view what, std::int32_t id,
                                                                 std::size_t at);

  std::int32_t Count(std::string_view what) {
    std::size_t at = pos_;
    std::int32_t n = I32(what);
    if (n < 0) Fail("negative " + std::string(what) + " " + std::to_string(n), at);
    return n;
  }

  // A one-byte length and ASCII text, nearly every string of a save file, is read
  // inline; everything else takes the full path, which also reports the faults.
  std::string_view LengthPrefixedString(std::string_view what) {
    if (Left() >= 1 && bytes_[pos_] < 0x80 && bytes_[pos_] < Left()) [[likely]] {
      std::size_t length = bytes_[pos_];
      std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_ + 1), length);
      if (IsAscii(bytes_.data() + pos_ + 1, length) || FindInvalidUtf8(text) == std::string_view::npos) [[likely]] {
        pos_ += 1 + length;
        return text;
      }
    }
    return AnyLengthPrefixedString(what);
  }

  [[nodiscard]] static bool IsAscii(const std::uint8_t* text, std::size_t length) {
    auto word = [&](std::size_t i) {
      std::uint64_t w;
      std::memcpy(&w, text + i, 8);
      return w;
    };
    std::uint64_t high = 0;
    if (length < 8) {
      for (std::size_t i = 0; i < length; ++i) high |= text[i];
      return (high & 0x80) == 0;
    }
    // Whole words, the last one overlapping the one before it.
    for (std::size_t i = 0; i + 8 < length; i += 8) high |= word(i);
    high |= word(length - 8);
    return (high & 0x8080808080808080u) == 0;
  }

  std::string_view AnyLengthPrefixedString(std::string_view what);

  [[noreturn, gnu::cold, gnu::noinline]] static void BadLength(std::string_view what, std::size_t at);

  [[noreturn, gnu::cold, gnu::noinline]] void PastTheEnd(std::string_view what, std::uint32_t length,
                                                         std::size_t at) const;

  PrimitiveType PrimitiveCode() {
    std::size_t at = pos_;
    std::uint8_t code = U8();
    if (!IsValidPrimitiveType(code)) Fail("invalid primitive type " + std::to_string(code), at);
    return static_cast<PrimitiveType>(code);
  }

  BinaryType BinaryCode() {
    std::size_t at = pos_;
    std::uint8_t code = U8();
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      Fail("invalid member type " + std::to_string(code), at);
    }
    return static_cast<BinaryType>(code);
  }

  std::uint32_t ReadChar() {
    Need(1, "a Char");
    std::uint8_t lead = bytes_[pos_];
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Need(size, "a Char");
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
    if (FindInvalidUtf8(s) != std::string_view::npos) Fail("invalid UTF-8 in a Char", pos_);
    pos_ += size;
    return DecodeUtf8CodePoint(s);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace torre::nrbf
