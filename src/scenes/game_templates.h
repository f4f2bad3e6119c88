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
class SpriteRenderer;
class Text;
class Transform;
}  // namespace platform

namespace torre {

struct RingSet;

// Models of the copied effects: hidden objects of the scene that the colour application
// paints; every copy made afterwards takes its model's colour, as copies of a model do.
struct TemplateModels {
  platform::ParticleSystem* salpicadura = nullptr;       // the splashes of a bounce and of a smash
  platform::ParticleSystem* salpicaduraFinal = nullptr;  // the final splash
  platform::SpriteRenderer* sprSalpicadura = nullptr;    // the splash mark
  platform::Text* plusScore = nullptr;                   // the floating score
};

struct GameTemplates {
  std::vector<platform::Template> facil, medio, dificil;
  platform::Template plataformaFin, moneda, boost;
  platform::Template salpicadura, salpicaduraGrande, destruccion, sprSalpicadura, salpicaduraFinal, plusScore;
  // Shared by every copy, so painting one paints them all.
  std::shared_ptr<platform::Material> safeMaterial, deadlyMaterial, finishMaterial, powerUpMaterial, debrisMaterial;
  TemplateModels models;
};

// The rings of assets/rings.json, read and checked once per run of the program.
// Throws RingDataError with the reason when the file cannot be used.
const RingSet& Rings();

// Makes the templates, and the models' hidden objects in the scene being built.
[[nodiscard]] GameTemplates MakeGameTemplates();

// The ball's squash-and-stretch bounces, "player0" .. "player2".
[[nodiscard]] std::vector<std::shared_ptr<platform::AnimationClip>> BounceClips();
// The camera's normal and zoomed-in views, switched by the bool "zoomIn".
[[nodiscard]] std::shared_ptr<const platform::AnimatorController> CameraZoomController();
// A stream of particles behind the falling ball; starts hidden.
platform::GameObject* FallStream(const char* name, platform::Transform& parent, const platform::Color& color);
// The burst when a boost starts.
platform::ParticleSystem* BoostBurst(platform::Transform& parent);
// The finish's celebration in front of the camera, `camera`'s child; starts hidden and
// plays when it comes live (once: it stays live until the scene reloads).
platform::ParticleSystem* FinishCameraBurst(platform::Transform& camera);
// The coins-won or coins-lost text above the ball; starts hidden.
platform::GameObject* CoinsText(platform::Transform& parent);

}  // namespace torre
