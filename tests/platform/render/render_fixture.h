/*
 * Gives the rendering tests a common base whose engine already runs a render system, plus
 * comparisons for vectors and colours that check each component separately, so a failure names the
 * one that differs.
 */
#pragma once
// An engine with a render system on a fixed 1080 x 1920 portrait screen.
#include <glm/glm.hpp>

#include "platform/device/screen.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

class RenderTest : public EngineTest {
 protected:
  RenderTest() {
    platform::Screen::SetSize(1080, 1920);
    // The engine receives the member's address, so `render` is the very system the steps drive.
    engine->AddSystem(&render);
  }

  platform::RenderSystem render;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectColor(platform::Color actual, platform::Color expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace testing_support
