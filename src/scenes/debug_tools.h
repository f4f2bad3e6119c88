#pragma once
// The game scene's developer aids: the frame-rate monitor with its resolution fallback
// on the main camera, the log console, the exception logger and, when asked for, the
// frame-rate label.
namespace torre {

// Whether the game scene shows the frame-rate label (the --debug option); off by default.
void SetDebugInfoShown(bool shown);

// Builds them into the scene being built; the main camera must exist.
void BuildDebugTools();

}  // namespace torre
