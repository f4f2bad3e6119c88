#include "scenes/ball_models.h"

#include <map>
#include <stdexcept>
#include <string>

#include "localisation/strings.h"
#include "platform/core/component.h"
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
  BallParts parts;
  FindRecipe(name)->make(parts);  // every catalogue ball's recipe is checked when its model is built
  BallMeshes meshes;
  meshes.body = std::make_shared<const platform::Mesh>(parts.body.Take(), std::string(name));
  if (!parts.details.empty()) {
    meshes.details = std::make_shared<const platform::Mesh>(parts.details.Take(), std::string(name) + " details");
  }
  return made.emplace(std::string(name), std::move(meshes)).first->second;
}

// On each model: its meshes, given the first time the model is shown (Awake runs when
// its object first becomes active) or shot.
class BallModelMeshes final : public platform::Component {
 public:
  explicit BallModelMeshes(std::shared_ptr<platform::Material> body, std::shared_ptr<platform::Material> details)
      : bodyMaterial_(std::move(body)), detailMaterial_(std::move(details)) {}

  void Awake() override { Give(); }

  void Give() {
    if (given_) return;
    given_ = true;
    platform::GameObject& model = *gameObject();
    const BallMeshes& meshes = MeshesOf(model.name);
    model.AddComponent<platform::MeshRenderer>(meshes.body, bodyMaterial_);
    if (meshes.details) {
      platform::GameObject* details = platform::GameObject::Create("Detalles", &model.transform());
      details->AddComponent<platform::MeshRenderer>(meshes.details, detailMaterial_);
    }
  }

 private:
  std::shared_ptr<platform::Material> bodyMaterial_;
  std::shared_ptr<platform::Material> detailMaterial_;
  bool given_ = false;
};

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
    if (!FindRecipe(entry.name)) throw std::logic_error("ball model '" + std::string(entry.name) + "' has no recipe");
    platform::GameObject* model = platform::GameObject::Create(std::string(entry.name), &holder->transform());
    // Hidden before the meshes' component comes: a hidden model makes none yet.
    model->SetActive(entry.name == kFreeBall);
    if (Settings::HasCustomColor(entry.name)) model->tag = std::string(Strings::CUSTOM_COLOR_TAG);
    model->AddComponent<BallModelMeshes>(ballMaterial, detailMaterial);
  }
  return holder;
}

void GiveBallModelMeshes(platform::GameObject& model) {
  if (auto* meshes = model.GetComponent<BallModelMeshes>()) meshes->Give();
}

}  // namespace torre
