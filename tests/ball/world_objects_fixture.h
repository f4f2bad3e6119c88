#pragma once
// An engine with the physics, animation and render services on a 1080 x 1920 portrait
// screen, and the scene pieces the world-object tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/device/screen.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace world_objects_test {

inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 1920;

class WorldObjectsTest : public testing_support::EngineTest {
 protected:
  WorldObjectsTest() {
    platform::Screen::SetSize(kScreenWidth, kScreenHeight);
    engine->AddSystem(&physics);
    engine->AddSystem(&animation);
    engine->AddSystem(&render);
  }

  // The main camera at `position`, looking along +z.
  platform::Camera* MainCamera(glm::vec3 position = glm::vec3(0.0f)) {
    auto* object = platform::GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->transform().SetPosition(position);
    return object->AddComponent<platform::Camera>();
  }

  // An animator whose controller only holds the given triggers (no transitions), so a
  // set trigger stays set and GetBool reads it.
  static platform::Animator* AddTriggerAnimator(platform::GameObject* object,
                                                std::initializer_list<const char*> triggers) {
    auto controller = std::make_shared<platform::AnimatorController>(object->name);
    for (const char* trigger : triggers) controller->AddParameter(trigger, platform::AnimatorParameterType::Trigger);
    controller->AddState("Idle");
    auto* animator = object->AddComponent<platform::Animator>();
    animator->SetController(controller);
    return animator;
  }

  platform::PhysicsWorld physics;
  platform::AnimationSystem animation;
  platform::RenderSystem render;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectColor(platform::Color actual, platform::Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

}  // namespace world_objects_test
