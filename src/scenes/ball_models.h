#pragma once
// The store's 45 ball models, drawn in code: one child of the ball's model holder per
// catalogue ball, named exactly like it. Each model's body is drawn with the ball's
// material (the colour painting gives it the pattern's or the ball's own colour); the
// parts with fixed colours (a stem, a leaf, an emoji's eyes) are one mesh more.
// Making the meshes is the costly part of the scene's first build, and only the shown
// ball is seen then: a model gets its meshes the first time it is shown or shot for
// its store picture (the meshes are made once a run, shared by later scenes).
#include <memory>
#include <string_view>

namespace platform {
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace torre {

// The holder's first child: empty and inactive, the one the store's refresh removes.
inline constexpr std::string_view kBallModelPlaceholder = "Placeholder";

// The holder "playerForma" under `ball`, scaled to the ball's radius: the placeholder,
// then every model in catalogue order; only "Sphere" starts active. A model whose ball
// has a colour of its own carries the custom-colour tag on itself, the part that takes
// that colour.
platform::GameObject* BuildBallModels(platform::Transform& ball,
                                      const std::shared_ptr<platform::Material>& ballMaterial);

// Gives a model of BuildBallModels its meshes now if it has none yet (a hidden model
// being shot for its picture); shown models get theirs by themselves.
void GiveBallModelMeshes(platform::GameObject& model);

}  // namespace torre
