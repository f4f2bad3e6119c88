/*
 * Holds the longer reads of the cursor, the general length-prefixed string and the stream header,
 * and the functions that build its error messages. Both reads advance the shared pos_, and save an
 * earlier value where a message must point at the start of a faulty item. FailAtEnd marks the
 * error as truncated, which Fail does not.
 */
#include "progress/nrbf/cursor.h"

namespace torre::nrbf {

void Cursor::Fail(const std::string& what, std::size_t at) {
  throw FormatError(what, at);
}

void Cursor::FailAtEnd(const std::string& what, std::size_t at) {
  throw FormatError(what, at, /*truncated=*/true);
}

std::string_view Cursor::AnyLengthPrefixedString(std::string_view what) {
  std::size_t at = pos_;
  std::uint32_t length = 0;
  // Seven bits a byte, lowest first, the top bit meaning more follow: 0xAC 0x02 gives 44 + (2 <<
  // 7) = 300.
  for (int i = 0;; ++i) {
    Need(1, what);
    std::uint8_t b = bytes_[pos_++];
    if (i == 4) {
      // Four bytes have filled 28 bits, so the fifth may add only three; a larger value would
      // overflow 31 bits or announce a sixth byte.
      if (b > 0x07) [[unlikely]]
        BadLength(what, at);
      length |= static_cast<std::uint32_t>(b) << 28;
      break;
    }
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  // Must come before the view is made, or it could reach beyond bytes_.
  if (length > Left()) [[unlikely]]
    PastTheEnd(what, length, at);
  std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  if (std::size_t bad = FindInvalidUtf8(s); bad != std::string_view::npos) [[unlikely]] {
    Fail("invalid UTF-8 in " + std::string(what), pos_ + bad);
  }
  // Moved only now, since the UTF-8 message counts from the text's first byte. The returned view
  // points into bytes_ and lives no longer than that buffer.
  pos_ += length;
  return s;
}

std::int32_t Cursor::ReadStreamHeader() {
  // Guards the read of bytes_[0]; an empty file is not reported as truncated.
  if (bytes_.empty()) Fail("file is empty", 0);
  if (bytes_[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    Fail("not an MS-NRBF stream: the first byte is " + std::to_string(bytes_[0]) + ", not the header record", 0);
  }
  pos_ = 1;
  std::int32_t rootId = PositiveId("root id");
  I32("the header");  // header id: -1 from every known writer, meaningless here
  // Taken before both version numbers, so a mismatch in either is reported at the major one.
  std::size_t at = pos_;
  std::int32_t major = I32("the header");
  std::int32_t minor = I32("the header");
  if (major != kMajorVersion || minor != kMinorVersion) {
    Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0", at);
  }
  return rootId;
}

void Cursor::NeedFailed(std::size_t n, std::string_view what) const {
  FailAtEnd("file ends inside " + std::string(what) + " (" + std::to_string(n) + " bytes needed, " +
                std::to_string(Left()) + " left)",
            pos_);
}

void Cursor::NotPositive(std::string_view what, std::int32_t id, std::size_t at) {
  Fail(std::string(what) + " " + std::to_string(id) + " is not positive", at);
}

void Cursor::BadLength(std::string_view what, std::size_t at) {
  Fail("length prefix of " + std::string(what) + " is longer than 5 bytes or over 2^31", at);
}

void Cursor::PastTheEnd(std::string_view what, std::uint32_t length, std::size_t at) const {
  FailAtEnd(std::string(what) + " of " + std::to_string(length) + " bytes runs past the end of the file (" +
                std::to_string(Left()) + " left)",
            at);
}

}  // namespace torre::nrbf
