#pragma once
// A fresh engine per test with a canvas helper and scripted fingers: each Frame()
// builds the frame's touches from the fingers moved since the last one, as a runner does.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    platform::Debug::SetForceEnabled(true);
    platform::InputFeed::Reset();
    platform::Screen::SetSize(1080, 1920);
  }
  ~UiTest() override { platform::InputFeed::Reset(); }

  void Frame() {
    now_ += 1.0 / 60;
    platform::InputFeed::BeginFrame(now_);
    engine_.Frame(1.0f / 60);
  }

  platform::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* canvas = platform::CreateUIObject(name)->AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->UpdateLayout();
    return canvas;
  }

  // A rect with a raycast-target image, placed by `values` under `parent`.
  static platform::GameObject* MakeImage(const std::string& name, platform::Transform& parent,
                                         const platform::RectTransform::Values& values) {
    platform::GameObject* object = platform::CreateUIObject(name, &parent);
    object->GetComponent<platform::RectTransform>()->SetValues(values);
    object->AddComponent<platform::Image>();
    return object;
  }

  // Centre `position`, size `size`, anchored at the parent's centre.
  static platform::RectTransform::Values Centered(glm::vec2 position, glm::vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
  }

  // One finger: down, moves, up, a frame after each step.
  void Down(glm::vec2 at, int finger = 0) {
    platform::InputFeed::FingerDown(finger, at);
    Frame();
  }
  void MoveTo(glm::vec2 at, int finger = 0) {
    platform::InputFeed::FingerMove(finger, at);
    Frame();
  }
  void Up(glm::vec2 at, int finger = 0) {
    platform::InputFeed::FingerUp(finger, at);
    Frame();
  }
  void Tap(glm::vec2 at, int finger = 0) {
    Down(at, finger);
    Up(at, finger);
  }

  platform::Engine engine_;
  double now_ = 0;
};

}  // namespace ui_test
