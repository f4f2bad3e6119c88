#pragma once
// What a camera sees: every live renderer on a layer of the camera's culling mask,
// culled against the view and batched (render_frame.h describes the result). Sets
// each renderer's isVisible. Texts are not culled (the font code knows their size).
#include "platform/render/camera.h"
#include "platform/render/render_frame.h"

namespace platform {

// Refills `frame` (keeping its capacity) for `camera`.
void CollectFrame(const Camera& camera, RenderFrame& frame);

}  // namespace platform
