#pragma once
// The translated texts behind Strings: one row per key, the columns in Strings::Column order.
#include <array>
#include <string>
#include <string_view>

#include "localisation/strings.h"

namespace torre::internal {

struct StringRow {
  std::string_view key;
  std::string* field;  // the Strings member named `key`
  std::array<std::string_view, Strings::kColumnCount> values;
};

extern const std::array<StringRow, Strings::kKeyCount> kStringRows;

}  // namespace torre::internal
