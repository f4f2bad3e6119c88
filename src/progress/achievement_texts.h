#pragma once
// How an achievement reads on screen, for the completion pop-up and the achievements
// screen alike: the description in the screen's language, the amount "37/100" and the
// whole percentage "37%".
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/save_records.h"

namespace torre {

// The language code whose screens show the Spanish descriptions.
inline constexpr std::int32_t kIdiomaEspanol = 34;

// The Spanish description when `idioma` is Spanish, the English one for any other code.
[[nodiscard]] std::string_view Descripcion(const Achievement& a, std::int32_t idioma);

// A float as the game writes one on screen and in its log: whole values without
// decimals (250), others in the shortest form that reads back the same (2.5), with a
// dot whatever the locale.
[[nodiscard]] std::string FloatText(float value);

// "progreso/objetivo", each as FloatText.
[[nodiscard]] std::string ProgressAmountText(float progreso, float objetivo);

// progreso × 100 / objetivo without decimals (halves away from zero), then "%".
[[nodiscard]] std::string ProgressPercentText(float progreso, float objetivo);

}  // namespace torre
