/*
 * Fills a frame from the live scene: camera state first, then the light, then the renderers in
 * registry order through one FrameBuilder.
 */
#include "platform/render/scene_query.h"

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"
#include "platform/render/light.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"

namespace platform {

void CollectFrame(const Camera& camera, RenderFrame& frame) {
  // Clear also resets hasLight, which is set again below only when a light is registered.
  frame.Clear();
  frame.view = camera.viewMatrix();
  frame.projection = camera.projectionMatrix();
  frame.viewProjection = frame.projection * frame.view;
  frame.cameraPosition = camera.transform().position();
  frame.background = camera.backgroundColor;
  frame.clearFlags = camera.clearFlags;
  frame.width = camera.pixelWidth();
  frame.height = camera.pixelHeight();
  frame.renderScale = camera.renderScale();
  frame.ambient = RenderSettings::ambientLight;
  // The registry keeps enable order, so the front light is the one enabled longest; disabling it
  // hands the role to the next. Intensity scales rgb but not alpha: red 0.5 at intensity 2 becomes
  // 1.
  if (const auto& lights = internal::Lights().items(); !lights.empty()) {
    const Light& sun = *lights.front();
    frame.hasLight = true;
    frame.lightDirection = sun.direction();
    frame.lightColor = {sun.color.r * sun.intensity, sun.color.g * sun.intensity, sun.color.b * sun.intensity,
                        sun.color.a};
  }
  FrameBuilder builder(frame, camera);
  for (Renderer* renderer : internal::Renderers().items()) builder.Add(*renderer);
  builder.Finish();
}

}  // namespace platform
