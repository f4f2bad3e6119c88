#pragma once
// The pause overlay: a veil over the run with the "PAUSED" title, a play button and
// the settings gear, driven by the PauseController it carries on the canvas.
namespace platform {
class Transform;
}

namespace torre {

class PauseController;

// Built hidden under `canvas`; the controller sits on the canvas itself so the back key
// reaches it while the overlay is off.
[[nodiscard]] PauseController* BuildPauseScreen(platform::Transform& canvas);

}  // namespace torre
