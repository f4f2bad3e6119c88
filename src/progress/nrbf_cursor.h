/*
 * Walks a borrowed byte span with one position, pos_, for readers that derive from Cursor. Loads
 * go through Need before they touch a byte, and pos_ moves only over bytes that were checked, so
 * it never passes the end. Reads made of several steps note their start first, so that a fault can
 * name it. Strings come back as views into the span, not copies.
 */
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

#include "progress/nrbf_format.h"
#include "progress/utf8.h"

namespace torre::nrbf {

static_assert(std::endian::native == std::endian::little, "the reader loads little-endian values directly");

class Cursor {
 protected:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[noreturn, gnu::cold]] static void Fail(const std::string& what, std::size_t at);

  // Cannot wrap below zero as long as pos_ stays within the span; a derived class that moves pos_
  // must call Need first.
  [[nodiscard]] std::size_t Left() const { return bytes_.size() - pos_; }

  // Comparing with Left() instead of adding n to pos_ keeps a huge n from overflowing.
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
    // Values sit at arbitrary offsets, so they are copied out; a cast pointer could be misaligned.
    std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }

  // Narrow values are zero-extended, so the caller has to restore the sign of a signed type.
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

  // The length comes in groups of seven bits, lowest first, with the top bit set while more
  // follow: AC 02 is 0x2C + (2 << 7) = 300. An empty string is valid and yields an empty view.
  std::string_view LengthPrefixedString(std::string_view what) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      Need(1, what);
      std::uint8_t b = bytes_[pos_++];
      if (i == 4) {
        // The fifth byte can supply only bits 28 to 30. The limit of 7 also rules out a
        // continuation bit, so the length stays at or below 2^31 - 1.
        if (b > 0x07) [[unlikely]]
          BadLength(what, at);
        length |= static_cast<std::uint32_t>(b) << 28;
        break;
      }
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) [[unlikely]]
      PastTheEnd(what, length, at);
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    // pos_ still marks the start of the text here, which makes pos_ + bad the offset of the faulty
    // byte; it moves on only once the text is accepted.
    if (std::size_t bad = FindInvalidUtf8(s); bad != std::string_view::npos) [[unlikely]] {
      Fail("invalid UTF-8 in " + std::string(what), pos_ + bad);
    }
    pos_ += length;
    return s;
  }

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
    // Codes are checked as a range, with PrimitiveArray as the highest.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      Fail("invalid member type " + std::to_string(code), at);
    }
    return static_cast<BinaryType>(code);
  }

  std::uint32_t ReadChar() {
    Need(1, "a Char");
    std::uint8_t lead = bytes_[pos_];
    // The lead byte only suggests a size: a stray 0x80 counts as two bytes here and is refused by
    // the UTF-8 check below. That check must precede DecodeUtf8CodePoint, which expects valid
    // input.
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Need(size, "a Char");
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
    if (FindInvalidUtf8(s) != std::string_view::npos) Fail("invalid UTF-8 in a Char", pos_);
    pos_ += size;
    return DecodeUtf8CodePoint(s);
  }

  // Not owned: the bytes must outlive the cursor and the string views taken from it.
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace torre::nrbf
