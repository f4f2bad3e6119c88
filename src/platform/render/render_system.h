#pragma once
// The render service of the frame. The runner creates one next to the Engine and
// adds it with Engine::AddSystem, after the animation system, so that it sees each
// frame's final poses:
//   Animate  advances every live particle system and trail by the frame's scaled time;
//   Render   collects what the main camera sees and hands it to the backend, if one
//            is attached (the GL renderer); headless runs attach none and skip it;
//   SceneUnloading  lets the shared mesh cache drop the shapes a whole scene went without.
// One exists at a time (Current()).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_frame.h"

namespace platform {

// What draws a collected frame (the GL renderer implements it).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // Draws `frame` alone into a picture of `size` pixels, away from the screen: RGBA,
  // four bytes a pixel, top row first, transparent where nothing was drawn. Empty
  // when this backend cannot.
  [[nodiscard]] virtual std::vector<std::uint8_t> DrawPicture(const RenderFrame& frame, glm::ivec2 size) {
    (void)frame;
    (void)size;
    return {};
  }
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
  void SceneUnloading() override;

  // Not owned; nullptr detaches.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  // A picture of `frame` from the backend (RenderBackend::DrawPicture); empty without
  // one, as in headless runs, which draw nothing.
  [[nodiscard]] std::vector<std::uint8_t> DrawPicture(const RenderFrame& frame, glm::ivec2 size) {
    return backend_ ? backend_->DrawPicture(frame, size) : std::vector<std::uint8_t>{};
  }
  // The frame last handed to the backend.
  [[nodiscard]] const RenderFrame& lastFrame() const { return frame_; }

 private:
  RenderBackend* backend_ = nullptr;
  RenderFrame frame_;
};

}  // namespace platform
