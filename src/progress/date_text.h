#pragma once
// The text form of the last-login instant: the invariant culture's general date and
// time, "MM/dd/yyyy HH:mm:ss", the same whatever the device's language.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"

namespace torre {

[[nodiscard]] std::string FormatDateText(const platform::LocalDateTime& t);

// Reads FormatDateText's form, leniently: fields of one or two digits, blanks around,
// an optional AM/PM (12-hour clock), the seconds or the whole time left out, and also
// ISO 8601 ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"). nullopt for anything else
// or for a date and time that does not exist.
[[nodiscard]] std::optional<platform::LocalDateTime> ParseDateText(std::string_view text);

}  // namespace torre
