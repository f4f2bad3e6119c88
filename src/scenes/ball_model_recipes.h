#pragma once
// How each ball model is made, one table per store page; the model files fill a body
// (drawn in the ball's colour: its vertex colours shade that colour) and details (drawn
// in their own colours).
#include <span>
#include <string_view>

#include "scenes/ball_mesh_kit.h"

namespace torre {

struct BallParts {
  MeshKit body;
  MeshKit details;
};

struct BallRecipe {
  std::string_view name;
  void (*make)(BallParts& parts);
};

[[nodiscard]] std::span<const BallRecipe> ShapeBalls();
[[nodiscard]] std::span<const BallRecipe> FruitBalls();
[[nodiscard]] std::span<const BallRecipe> ObjectBalls();
[[nodiscard]] std::span<const BallRecipe> EmojiBalls();
[[nodiscard]] std::span<const BallRecipe> PlanetBalls();

// Colours shared by several pages.
namespace ball_colors {
inline constexpr platform::Color kWhite{1, 1, 1};
inline constexpr platform::Color kShade{0.72f, 0.72f, 0.72f};  // a darker tone of the ball's colour
inline constexpr platform::Color kInk{0.12f, 0.08f, 0.06f};    // features, lines, pips
inline constexpr platform::Color kLeaf{0.25f, 0.62f, 0.18f};
inline constexpr platform::Color kStem{0.42f, 0.26f, 0.12f};
}  // namespace ball_colors

}  // namespace torre
