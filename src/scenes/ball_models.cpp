#include "scenes/ball_models.h"

#include <map>
#include <stdexcept>
#include <string>

#include "localisation/strings.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/ball_model_recipes.h"
#include "scenes/tuning.h"
#include "store/ball_catalogue.h"
#include "themes/settings.h"

namespace torre {
namespace {

struct BallMeshes {
  std::shared_ptr<const platform::Mesh> body;
  std::shared_ptr<const platform::Mesh> details;  // nullptr: none
};

const BallRecipe* FindRecipe(std::string_view name) {
  for (const auto table : {ShapeBalls(), FruitBalls(), ObjectBalls(), EmojiBalls(), PlanetBalls()}) {
    for (const BallRecipe& recipe : table) {
      if (recipe.name == name) return &recipe;
    }
  }
  return nullptr;
}

// Made once a run: every attempt reloads the scene, the shapes never change.
const BallMeshes& MeshesOf(std::string_view name) {
  static std::map<std::string, BallMeshes, std::less<>> made;
  if (const auto found = made.find(name); found != made.end()) return found->second;
  const BallRecipe* recipe = FindRecipe(name);
  if (!recipe) throw std::logic_error("ball model '" + std::string(name) + "' has no recipe");
  BallParts parts;
  recipe->make(parts);
  BallMeshes meshes;
  meshes.body = std::make_shared<const platform::Mesh>(parts.body.Take(), std::string(name));
  if (!parts.details.empty()) {
    meshes.details = std::make_shared<const platform::Mesh>(parts.details.Take(), std::string(name) + " details");
  }
  return made.emplace(std::string(name), std::move(meshes)).first->second;
}

}  // namespace

platform::GameObject* BuildBallModels(platform::Transform& ball,
                                      const std::shared_ptr<platform::Material>& ballMaterial) {
  platform::GameObject* holder = platform::GameObject::Create("playerForma", &ball);
  holder->transform().SetLocalScale(glm::vec3(tuning::kBallRadius));
  // The store's refresh destroys the holder's first child at every scene start: an empty
  // one stands first, so every model outlives it.
  platform::GameObject::Create(std::string(kBallModelPlaceholder), &holder->transform())->SetActive(false);
  // Details keep their own colours: white times their vertex colours.
  const auto detailMaterial = platform::Material::Create("BolaDetalles");
  for (const BallCatalogueEntry& entry : BallCatalogue()) {
    const BallMeshes& meshes = MeshesOf(entry.name);
    platform::GameObject* model = platform::GameObject::Create(std::string(entry.name), &holder->transform());
    model->SetActive(entry.name == kFreeBall);
    model->AddComponent<platform::MeshRenderer>(meshes.body, ballMaterial);
    if (Settings::HasCustomColor(entry.name)) model->tag = std::string(Strings::CUSTOM_COLOR_TAG);
    if (meshes.details) {
      platform::GameObject* details = platform::GameObject::Create("Detalles", &model->transform());
      details->AddComponent<platform::MeshRenderer>(meshes.details, detailMaterial);
    }
  }
  return holder;
}

}  // namespace torre
