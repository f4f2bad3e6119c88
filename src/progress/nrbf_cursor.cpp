/*
 * Builds the messages for the cursor's failed checks and throws them all through Fail.
 */
#include "progress/nrbf_cursor.h"

namespace torre::nrbf {

void Cursor::Fail(const std::string& what, std::size_t at) {
  throw FormatError(what, at);
}

// Need consumes nothing before failing, so pos_ is still where the read began.
void Cursor::NeedFailed(std::size_t n, std::string_view what) const {
  Fail("file ends inside " + std::string(what) + " (" + std::to_string(n) + " bytes needed, " + std::to_string(Left()) +
           " left)",
       pos_);
}

void Cursor::NotPositive(std::string_view what, std::int32_t id, std::size_t at) {
  Fail(std::string(what) + " " + std::to_string(id) + " is not positive", at);
}

void Cursor::BadLength(std::string_view what, std::size_t at) {
  Fail("length prefix of " + std::string(what) + " is longer than 5 bytes or over 2^31", at);
}

// The offset is that of the length prefix, while Left() counts from after it, where the text would
// begin.
void Cursor::PastTheEnd(std::string_view what, std::uint32_t length, std::size_t at) const {
  Fail(std::string(what) + " of " + std::to_string(length) + " bytes runs past the end of the file (" +
           std::to_string(Left()) + " left)",
       at);
}

}  // namespace torre::nrbf
