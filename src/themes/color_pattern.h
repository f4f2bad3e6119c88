#pragma once
// What the game asks of a colour pattern (the save record ColorPattern): its six colours
// as opaque colours, and when two colours or two patterns count as the same.
//
// A stored colour is red, green and blue. An array that holds fewer values (only a
// hand-edited or foreign file has one) reads its missing channels as 0, and values past
// the third are ignored: a bad file changes a colour, never reads out of bounds.
#include "platform/core/color.h"
#include "progress/save_records.h"

namespace torre {

[[nodiscard]] platform::Color colorPlayer(const ColorPattern& p);
[[nodiscard]] platform::Color colorPlataforma(const ColorPattern& p);
[[nodiscard]] platform::Color colorEje(const ColorPattern& p);
[[nodiscard]] platform::Color colorMuerte(const ColorPattern& p);
[[nodiscard]] platform::Color colorGradienteMin(const ColorPattern& p);
[[nodiscard]] platform::Color colorGradienteMax(const ColorPattern& p);

// Equal when the squared differences of red, green, blue and alpha add up to less than
// 9.9999994e-11: a colour that went through a file comes back equal.
[[nodiscard]] bool SameColor(const platform::Color& a, const platform::Color& b);

// Two patterns match when their ball, platform, axis and deadly colours are the same;
// the gradient colours take no part.
[[nodiscard]] bool SamePattern(const ColorPattern& a, const ColorPattern& b);

}  // namespace torre
