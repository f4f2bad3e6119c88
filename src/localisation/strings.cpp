/*
 * Fills the process-wide text fields from one column of a constant table, and lists or formats
 * those texts. prepararStrings turns idioma into a column through ColumnOf and writes through each
 * row's field pointer, so setting idioma alone changes no text until it runs again. All reads the
 * live fields, ColumnValues the table itself.
 */
#include "localisation/strings.h"

#include "localisation/string_table.h"

namespace torre {

namespace {

// The cast ties the enumerator order to the order of each row's values; reordering one without the
// other would show the wrong language.
[[nodiscard]] constexpr std::size_t IndexOf(Strings::Column column) noexcept {
  return static_cast<std::size_t>(column);
}

}  // namespace

void Strings::prepararStrings() {
  const std::size_t column = IndexOf(ColumnOf(idioma));
  for (const internal::StringRow& row : internal::kStringRows) {
    row.field->assign(row.values[column]);
  }
}

void Strings::ResetProcessState() {
  idioma = 10;
  for (const internal::StringRow& row : internal::kStringRows) row.field->clear();
}

Strings::Column Strings::ColumnOf(std::int32_t code) noexcept {
  // The device's language numbering; plain Chinese (6) reads as Traditional.
  switch (code) {
    case 6: return Column::TraditionalChinese;
    case 20: return Column::Indonesian;
    case 23: return Column::Korean;
    case 28: return Column::Portuguese;
    case 30: return Column::Russian;
    case 34: return Column::Spanish;
    case 40: return Column::SimplifiedChinese;
    case 41: return Column::TraditionalChinese;
    default: return Column::English;
  }
}

Strings::Entries Strings::All() {
  Entries entries{};
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    entries[i] = {internal::kStringRows[i].key, *internal::kStringRows[i].field};
  }
  return entries;
}

Strings::Entries Strings::ColumnValues(Column column) noexcept {
  Entries entries{};
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    entries[i] = {internal::kStringRows[i].key, internal::kStringRows[i].values[IndexOf(column)]};
  }
  return entries;
}

std::string Strings::Format(std::string_view text, std::string_view value) {
  static constexpr std::string_view kPlaceholder = "{}";
  std::string result;
  // Room for one insertion; a text with several placeholders may still grow the string.
  result.reserve(text.size() + value.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder, from)) {
    result.append(text.substr(from, at - from)).append(value);
    from = at + kPlaceholder.size();
  }
  // The tail after the last placeholder, or the whole text when there is none: for "+{} x", from
  // ends at 3 and " x" is added.
  result.append(text.substr(from));
  return result;
}

std::string Strings::Format(std::string_view text, std::int64_t number) {
  return Format(text, std::to_string(number));
}

}  // namespace torre
