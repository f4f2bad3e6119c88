#pragma once
// The render service of the frame. The runner creates one next to the Engine and
// adds it with Engine::AddSystem, after the animation system, so that it sees each
// frame's final poses:
//   Animate  advances every live particle system and trail by the frame's scaled time;
//   Render   collects what the main camera sees and hands it to the backend, if one
//            is attached (the GL renderer); headless runs attach none and skip it.
// One exists at a time (Current()).
#include "platform/core/engine.h"
#include "platform/render/render_frame.h"

namespace platform {

// What draws a collected frame (the GL renderer implements it).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  [[nodiscard]] static RenderSystem* Current();

  void Animate(float dt) override;
  void Render() override;

  // Not owned; nullptr detaches.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  // The frame last handed to the backend.
  [[nodiscard]] const RenderFrame& lastFrame() const { return frame_; }

 private:
  RenderBackend* backend_ = nullptr;
  RenderFrame frame_;
};

}  // namespace platform
