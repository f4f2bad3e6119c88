#pragma once
// The state that lives as long as the process rather than a scene, reset in one place:
// the player data, the achievement catalogue, the colour patterns, the string table, the
// save health, the open-menu flag and the pool registry's instance, and the key-value
// store's connection. A test, a benchmark's game or any second start of the game in one
// process begins from here, as a new run of the application finds them.
namespace torre {

void ResetProcessState();

}  // namespace torre
