/*
 * Draws an ImGui window over a finished frame on a GL context and compares one pixel beneath it
 * from before and after; it also checks that a second layer is refused while the first one lives.
 */
#include "platform/desktop/imgui_layer.h"

#include <imgui.h>

#include "platform/render/gl/gl_fixture.h"

namespace {

using platform::ImGuiLayer;

class ImGuiLayerTest : public testing_support::GlTest {};

TEST_F(ImGuiLayerTest, DrawsAWindowOverTheFrameOnDesktopGl) {
  if (window->api() != platform::GraphicsApi::DesktopGL) GTEST_SKIP() << "a GLES context";
  std::string error;
  auto layer = ImGuiLayer::Create(*window, error);
  ASSERT_NE(layer, nullptr) << error;
  std::string second;
  EXPECT_EQ(ImGuiLayer::Create(*window, second), nullptr) << "one at a time";
  EXPECT_FALSE(second.empty());

  DrawOneFrame();
  // 30 pixels in from the left and the top, inside the 200 by 100 window; GL counts rows from the
  // bottom.
  const glm::ivec4 before = Pixel({30, static_cast<float>(size.y) - 30});
  layer->Begin();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({200, 100});
  ImGui::Begin("console");
  ImGui::TextUnformatted("hola");
  ImGui::End();
  layer->End();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  std::vector<std::uint8_t> after(4);
  glReadPixels(30, size.y - 30, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
  EXPECT_NE(glm::ivec4(after[0], after[1], after[2], after[3]), before) << "the console window covers the corner";
}

}  // namespace
