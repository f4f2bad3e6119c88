#pragma once
// The game scene's templates: rings, the finish, coin and boost, the effects and the
// floating score, with the few shared materials they use.
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/template.h"

namespace platform {
class AnimationClip;
class AnimatorController;
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace torre {

struct RingSet;

struct GameTemplates {
  std::vector<platform::Template> facil, medio, dificil;
  platform::Template plataformaFin, moneda, boost;
  platform::Template salpicadura, salpicaduraGrande, destruccion, sprSalpicadura, salpicaduraFinal, plusScore;
  std::shared_ptr<platform::Material> debrisMaterial;
};

// The rings of assets/rings.json, read and checked once per run of the program.
// Throws RingDataError with the reason when the file cannot be used.
const RingSet& Rings();

[[nodiscard]] GameTemplates MakeGameTemplates();

// The ball's squash-and-stretch bounces, "player0" .. "player2".
[[nodiscard]] std::vector<std::shared_ptr<platform::AnimationClip>> BounceClips();
// The camera's normal and zoomed-in views, switched by the bool "zoomIn".
[[nodiscard]] std::shared_ptr<const platform::AnimatorController> CameraZoomController();
// A stream of particles behind the falling ball; starts hidden.
platform::GameObject* FallStream(const char* name, platform::Transform& parent, const platform::Color& color);
// The burst when a boost starts.
platform::ParticleSystem* BoostBurst(platform::Transform& parent);
// The coins-won or coins-lost text above the ball; starts hidden.
platform::GameObject* CoinsText(platform::Transform& parent);

}  // namespace torre
