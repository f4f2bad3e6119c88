/*
 * Turns an entry's description, amounts and percentage into text for the widgets.
 */
#include "progress/achievement_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace torre {

// The result is a view, so the entry must outlive it; a missing text gives an empty view.
std::string_view Descripcion(const Achievement& a, std::int32_t idioma) {
  const std::optional<SmallString>& text = idioma == kIdiomaEspanol ? a.descripcionEsp : a.descripcionIng;
  return text ? std::string_view(*text) : std::string_view();
}

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ProgressAmountText(float progreso, float objetivo) {
  return FloatText(progreso) + "/" + FloatText(objetivo);
}

std::string ProgressPercentText(float progreso, float objetivo) {
  const float percent = progreso * 100 / objetivo;
  char buffer[48];
  // Rounded first because "%.0f" alone takes halves to even: 1 of 8 is 12.5, shown as 13%, not
  // 12%.
  std::snprintf(buffer, sizeof buffer, "%.0f%%", std::round(static_cast<double>(percent)));
  return buffer;
}

}  // namespace torre
