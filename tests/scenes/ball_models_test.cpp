// The ball's model holder: one model per catalogue ball, named like it, only the free
// ball shown, the custom-colour tag exactly on the balls with a colour of their own,
// each model about the ball's size and drawn in at most two draws, its meshes given
// when it is first shown or shot, once.
#include "scenes/ball_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "localisation/strings.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/tuning.h"
#include "store/ball_catalogue.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

namespace {

using namespace platform;

class BallModelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    ballMaterial = Material::Create("Bola");
    ball = GameObject::Create("Player");
    ball->transform().SetPosition({0, 2.4f, -1.6f});
    holder = torre::BuildBallModels(ball->transform(), ballMaterial);
  }

  [[nodiscard]] std::span<Transform* const> Models() const {
    return std::span(holder->transform().children()).subspan(1);
  }

  std::shared_ptr<Material> ballMaterial;
  GameObject* ball = nullptr;
  GameObject* holder = nullptr;
};

TEST_F(BallModelsTest, OneModelPerCatalogueBallInStoreOrderOnlyTheFreeOneActive) {
  ASSERT_EQ(holder->name, "playerForma");
  ASSERT_EQ(holder->transform().parent(), &ball->transform());
  const auto& children = holder->transform().children();
  ASSERT_EQ(children.size(), torre::kBallCount + 1);
  // First the empty child the store's refresh destroys, so that no model goes with it.
  const GameObject& first = *children.front()->gameObject();
  EXPECT_EQ(first.name, torre::kBallModelPlaceholder);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(first.GetComponent<MeshRenderer>(), nullptr);
  int active = 0;
  for (std::size_t i = 1; i < children.size(); ++i) {
    const GameObject& model = *children[i]->gameObject();
    EXPECT_EQ(model.name, torre::BallCatalogue()[i - 1].name);
    if (model.activeSelf()) {
      ++active;
      EXPECT_EQ(model.name, "Sphere");
    }
  }
  EXPECT_EQ(active, 1);
}

TEST_F(BallModelsTest, TheCustomColourTagIsOnTheBallsWithTheirOwnColour) {
  int tagged = 0;
  for (const Transform* child : Models()) {
    const GameObject& model = *child->gameObject();
    SCOPED_TRACE(model.name);
    const bool custom = torre::Settings::HasCustomColor(model.name);
    EXPECT_EQ(model.CompareTag(torre::Strings::CUSTOM_COLOR_TAG), custom);
    tagged += custom ? 1 : 0;
    // Only the model itself, the part in the ball's colour, carries it.
    for (const Transform* part : child->children()) {
      EXPECT_FALSE(part->gameObject()->CompareTag(torre::Strings::CUSTOM_COLOR_TAG));
    }
  }
  EXPECT_EQ(tagged, 35);  // every ball but the nine shapes and the potion
}

TEST_F(BallModelsTest, OnlyTheShownModelHasMeshesUntilAnotherIsShownOrShot) {
  const auto drawn = [](const GameObject& model) { return model.GetComponentsInChildren<MeshRenderer>(true).size(); };
  for (const Transform* child : Models()) {
    const GameObject& model = *child->gameObject();
    SCOPED_TRACE(model.name);
    EXPECT_EQ(drawn(model) > 0, model.name == "Sphere");
  }
  GameObject& apple = *holder->transform().Find("Apple")->gameObject();
  GameObject& moon = *holder->transform().Find("Planeta_Luna")->gameObject();
  apple.SetActive(true);
  EXPECT_EQ(drawn(apple), 2u) << "a shown model draws its body and its details";
  torre::GiveBallModelMeshes(moon);
  const std::size_t moonParts = drawn(moon);
  EXPECT_GT(moonParts, 0u);
  EXPECT_FALSE(moon.activeSelf());
  // Shown after it was shot, or shown again, a model keeps the meshes it has.
  moon.SetActive(true);
  apple.SetActive(false);
  apple.SetActive(true);
  torre::GiveBallModelMeshes(apple);
  EXPECT_EQ(drawn(moon), moonParts);
  EXPECT_EQ(drawn(apple), 2u);
}

TEST_F(BallModelsTest, ModelsAreBallSizedBodiesInTheBallsMaterialAndAtMostTwoDraws) {
  for (Transform* child : Models()) {
    GameObject& model = *child->gameObject();
    SCOPED_TRACE(model.name);
    torre::GiveBallModelMeshes(model);
    const auto* body = model.GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->mesh, nullptr);
    EXPECT_EQ(body->sharedMaterial(), ballMaterial);
    const auto parts = model.GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_LE(parts.size(), 2u);
    std::size_t triangles = 0;
    for (const MeshRenderer* part : parts) {
      triangles += part->mesh->triangleCount();
      const Bounds bounds = part->mesh->bounds();
      // In ball radii: about the ball's size, never far past it.
      const glm::vec3 reach = glm::max(glm::abs(bounds.min), glm::abs(bounds.max));
      EXPECT_LE(std::max({reach.x, reach.y, reach.z}), 1.6f);
    }
    const glm::vec3 size = body->mesh->bounds().size();
    EXPECT_GE(std::max({size.x, size.y, size.z}), 1.2f) << "the body is much smaller than the ball";
    EXPECT_LE(triangles, 12000u);
  }
  EXPECT_FLOAT_EQ(holder->transform().localScale().x, torre::tuning::kBallRadius);
}

}  // namespace
