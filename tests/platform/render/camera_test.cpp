/*
 * Checks the camera's conversions between world, screen and viewport, its matrices, the choice of
 * the main camera and the limits of the render scale. Conversions are compared with hand-worked
 * numbers as well as by round trip, since two errors that cancel out would pass the round trip
 * alone. The expected pixels rely on a 1080 by 1920 screen and a default 60 degree view, neither
 * of which is set here.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectNear;

class Cameras : public testing_support::RenderTest {
 protected:
  Camera* MakeCamera(const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create("camera");
    object->tag = tag;
    return object->AddComponent<Camera>();
  }
};

TEST_F(Cameras, WorldToScreenAtAKnownPose) {
  Camera* camera = MakeCamera();
  camera->transform().SetPosition({0, 0, -10});
  // About 5.77 units up and 3.25 across at a depth of 10, which puts the point exactly on the
  // screen's top right corner.
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));  // 60 degrees vertical
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({halfWidth, halfHeight, 0}), {1080, 1920, 10}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, 0}), {0, 0, 10}, 1e-2f);
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 10}), {halfWidth, halfHeight, 0}, 1e-4f);
  ExpectNear(camera->ScreenToViewportPoint({540, 480, 3}), {0.5f, 0.25f, 3});

  // Turned to look along +x, the camera's right is -z (left-handed).
  camera->transform().SetPosition({0, 0, 0});
  camera->transform().SetEulerAngles({0, 90, 0});
  // 10 ahead and 1 to the right: 960 / 5.77 is about 166 pixels, so x lands near 706.
  const glm::vec3 right = camera->WorldToScreenPoint({10, 0, -1});
  EXPECT_GT(right.x, 540);
  EXPECT_NEAR(right.y, 960, 1e-2f);
  EXPECT_NEAR(right.z, 10, 1e-4f);
}

TEST_F(Cameras, ScreenPointsGoBackToTheWorldAndRaysPassThroughThem) {
  Camera* camera = MakeCamera();
  camera->transform().SetPosition({3, 8, -12});
  camera->transform().SetEulerAngles({20, 45, 5});
  camera->fieldOfView = 50;
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1, 2, 3), glm::vec3(-4, 6, 2), glm::vec3(5, 7, -3)}) {
    SCOPED_TRACE(world.x);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
    const Ray ray = camera->ScreenPointToRay(screen);
    // Rays start on the near plane, not at the camera, so the distance below is measured from the
    // ray's origin.
    ExpectNear(ray.origin, camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane}), 1e-4f);
    const glm::vec3 toPoint = world - ray.origin;
    ExpectNear(ray.GetPoint(glm::length(toPoint)), world, 1e-3f);
  }
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 4}),
             camera->transform().position() + camera->transform().forward() * 4.0f);
}

TEST_F(Cameras, MatricesAreLeftHandedWithGlDepth) {
  Camera* camera = MakeCamera();
  camera->transform().SetPosition({1, 2, 3});
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 100;
  const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
  const auto ndc = [&](glm::vec3 p) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
    return glm::vec3(clip) / clip.w;
  };
  // The camera is at z = 3, so the near plane lies at 3.5 and the far one at 103; GL depth runs
  // from -1 to 1.
  ExpectNear(ndc({1, 2, 3.5f}), {0, 0, -1}, 1e-4f);
  ExpectNear(ndc({1, 2, 103}), {0, 0, 1}, 1e-3f);
  EXPECT_GT(ndc({2, 3, 13}).x, 0) << "+x is to the right";
  EXPECT_GT(ndc({2, 3, 13}).y, 0) << "+y is up";
  EXPECT_FLOAT_EQ((camera->viewMatrix() * glm::vec4(1, 2, 13, 1)).z, 10) << "+z is ahead in view space";
}

TEST_F(Cameras, MainIsTheFirstLiveCameraTaggedMainCamera) {
  // Made first, so that being the oldest camera is not enough without the tag.
  MakeCamera("Untagged");
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras().size(), 3u);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  // The second camera is still inactive here, so this shows only that the first one counts again.
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(Cameras, RenderScaleStaysWithinZeroToOne) {
  Camera* camera = MakeCamera();
  EXPECT_TRUE(camera->SetRenderScale(0.8f));
  // NaN fails every ordered comparison, so a check that only looks for values outside the range
  // would let it in.
  for (const float bad : {0.0f, -0.5f, 1.5f, std::nanf("")}) {
    EXPECT_FALSE(camera->SetRenderScale(bad));
    EXPECT_FLOAT_EQ(camera->renderScale(), 0.8f);
  }
  // One line for each of the four refusals, and none for the accepted 0.8.
  EXPECT_EQ(logLines.size(), 4u);
}
