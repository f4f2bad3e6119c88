#pragma once
// The game scene's object pools: the rings this level can draw, coins, boosts, the
// splashes, the debris and the paint marks.
namespace torre {

struct GameTemplates;

void BuildPools(const GameTemplates& templates);

}  // namespace torre
