/*
 * Makes the factories and shared animation data from which the game's objects are spawned.
 * MakeGameTemplates first creates the materials and a set of hidden model objects, then builds
 * templates whose functions capture them; each call of such a function returns a new object.
 * Colour reaches those objects in two ways: through a shared material, or by copying a model's
 * colour at the moment of creation. Meshes, clips and animator controllers are mostly
 * function-local statics, built on first use and shared from then on. Animation curves find their
 * targets by object path, so the names in a hierarchy and in its clips must change together.
 */
#include "scenes/game_templates.h"

#include "ball/destruccion_controller.h"
#include "ball/moneda_controller.h"
#include "ball/monedas_pierde_controller.h"
#include "ball/salpicadura_controller.h"
#include "game/plus_score_controller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_mesh.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/storage/asset_directory.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ring_templates.h"
#include "scenes/tuning.h"
#include "shared/tags.h"

namespace torre {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::Color;
using platform::GameObject;
namespace t = tuning;

namespace {

// The coin texts: an em of about a third of a world unit, a little more than the ball's
// width, and the coins-won or lost text starting just above the ball's top.
constexpr float kCoinTextSize = 0.22f;
constexpr float kCoinsTextLift = t::kBallRadius + 0.15f;

std::shared_ptr<const platform::Mesh> Shape(const platform::MeshShape& shape) {
  return platform::MeshCache::Shared().Get(shape);
}

// A one-shot burst of particles; `mesh` draws each particle as that mesh instead of a square.
platform::ParticleSystem* Burst(GameObject& holder, int count, float speed, float size, float lifetime,
                                std::shared_ptr<const platform::Mesh> mesh = nullptr) {
  auto* ps = holder.AddComponent<platform::ParticleSystem>();
  // The single burst fires at time zero, so a duration equal to the longest lifetime covers every
  // particle.
  ps->main.duration = lifetime;
  ps->main.looping = false;
  // The arguments are upper limits, and each particle gets a value from a range below them. A
  // splash with size 0.12 and lifetime 0.6 has particles of 0.072 to 0.12 that last 0.36 to 0.6
  // seconds.
  ps->main.startLifetime = platform::MinMaxCurve(lifetime * 0.6f, lifetime);
  ps->main.startSpeed = platform::MinMaxCurve(speed * 0.5f, speed);
  ps->main.startSize = platform::MinMaxCurve(size * 0.6f, size);
  ps->main.gravityModifier = 1.2f;
  // Particles stay where they were thrown even if the holder moves on. This matters for the boost
  // burst, whose holder is a child of the falling ball.
  ps->main.simulationSpace = platform::ParticleSystemSimulationSpace::World;
  // No steady flow: everything comes from the one burst. A caller that wants more waves replaces
  // the list afterwards, as FinishCameraBurst does.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, count}};
  ps->shape.shapeType = platform::ParticleSystemShapeType::Cone;
  ps->shape.angle = 35;
  ps->shape.radius = 0.1f;
  // Added with or without a mesh, so a caller can fetch the renderer afterwards to set a material,
  // as the debris template does.
  auto* look = holder.AddComponent<platform::ParticleSystemRenderer>();
  if (mesh) {
    look->renderMode = platform::ParticleSystemRenderMode::Mesh;
    look->mesh = std::move(mesh);
  }
  return ps;
}

// The model's colour is read each time a splash is made, not when the template is. Repainting the
// model therefore changes later splashes and leaves existing ones alone. The name is captured as a
// bare pointer and must outlive the template; the callers pass string literals.
platform::Template SplashTemplate(const char* name, int count, float speed, platform::ParticleSystem* model) {
  return {name, [name, count, speed, model = platform::Ref<platform::ParticleSystem>(model)] {
            GameObject* splash = GameObject::Create(name);
            platform::ParticleSystem* ps = Burst(*splash, count, speed, 0.12f, 0.6f);
            // The reference is tested because the model is a scene object that can be gone by the
            // time a splash is made. The splash then keeps the default colour.
            if (model) ps->main.startColor = model->main.startColor;
            splash->AddComponent<SalpicaduraController>();
            return splash;
          }};
}

// The models are never seen: they hang under an inactive holder and serve as places to set a
// colour that the templates copy. The holder is switched off before its children exist, so no
// emitter gets a chance to play.
TemplateModels MakeModels() {
  GameObject* holder = GameObject::Create("Modelos");
  holder->SetActive(false);
  const auto emitter = [&](const char* name) {
    return GameObject::Create(name, &holder->transform())->AddComponent<platform::ParticleSystem>();
  };
  TemplateModels models;
  models.salpicadura = emitter("Salpicadura");
  models.salpicaduraFinal = emitter("SalpicaduraFinal");
  models.sprSalpicadura =
      GameObject::Create(names::kSprSalpicadura, &holder->transform())->AddComponent<platform::SpriteRenderer>();
  models.plusScore = platform::CreateUIObject("PlusScore", &holder->transform())->AddComponent<platform::Text>();
  return models;
}

// The finish: a whole disc, authored standing up as the tower places it turned flat.
platform::Template FinishTemplate(const RingGeometry& g, std::shared_ptr<platform::Material> material) {
  return {"PlataformaFin", [g, material] {
            GameObject* finish = GameObject::Create("PlataformaFin");
            // Tag and layer go on both the root and the disc, because the collider sits on the
            // disc while the tower handles the root. The axis trigger ignores every layer but this
            // one, so a disc without it would never be noticed.
            finish->tag = tags::kPlataformaFin;
            finish->layer = t::kFinishLayer;
            GameObject* disc = GameObject::Create("Disco", &finish->transform());
            disc->tag = tags::kPlataformaFin;
            disc->layer = t::kFinishLayer;
            disc->transform().SetLocalEulerAngles({90, 0, 0});
            // Built once from the first geometry that arrives and then shared by every finish,
            // which holds as long as all callers pass the one ring set's geometry. The hole's
            // radius of 0.2 must stay below 0.24, where the axis trigger begins (centre 0.3, half
            // width 0.06), or the trigger would drop through it.
            static const auto mesh = Shape(platform::RingSectorShape{0.2f, g.outerRadius, 360, g.thickness, g.bevel});
            // It collides as a plain disc: the bevels are for the eye.
            static const auto collision = std::make_shared<platform::PhysicsMesh>(
                platform::MakeAnnularSector(0.2f, g.outerRadius, -g.thickness / 2, g.thickness / 2, 0, 360, 48));
            disc->AddComponent<platform::MeshRenderer>(mesh, material);
            disc->AddComponent<platform::MeshCollider>(collision);
            return finish;
          }};
}

// One controller serves all coins. The spin clip has no curves and only gives the Idle state
// something to hold; the visible turning comes from a separate Animation on the coin's shape.
std::shared_ptr<const platform::AnimatorController> CoinController() {
  static const auto controller = [] {
    auto spin = std::make_shared<AnimationClip>("spin", platform::WrapMode::Loop);
    auto pickup = std::make_shared<AnimationClip>("pickup", platform::WrapMode::Once);
    // Paths are relative to the coin object, which holds the Animator, and must match the names
    // CoinTemplate gives its parts. The rise and the shrinking act on different parts so that
    // neither disturbs the spin.
    pickup->SetCurve("Mover", AnimatedProperty::PositionY, AnimationCurve::Smooth({{0, 0}, {0.5f, 1.2f}}));
    pickup->SetCurve("Mover/Escala", AnimatedProperty::ScaleX, AnimationCurve::Smooth({{0, 1}, {0.5f, 0}}));
    pickup->SetCurve("Mover/Escala", AnimatedProperty::ScaleY, AnimationCurve::Smooth({{0, 1}, {0.5f, 0}}));
    pickup->SetCurve("Mover/Escala", AnimatedProperty::ScaleZ, AnimationCurve::Smooth({{0, 1}, {0.5f, 0}}));
    // The coin has shrunk to nothing at 0.5 seconds, but the event waits until 0.9. The text hangs
    // from the coin's root, not from the shrinking part, so it can stay visible for those last 0.4
    // seconds.
    pickup->AddEvent(0.9f, "DisableObject");
    auto c = std::make_shared<platform::AnimatorController>("Moneda");
    c->AddParameter("reset", platform::AnimatorParameterType::Trigger);
    c->AddParameter("pickup", platform::AnimatorParameterType::Trigger);
    c->AddState("Idle", spin);
    c->AddState("Pickup", pickup);
    c->AddTransition("Idle", "Pickup").If("pickup");
    // Reset works from either state, so a coin can be reused whether or not it was picked up.
    // Without the self-transition ban, resetting an idle coin would restart Idle.
    c->AddAnyStateTransition("Idle").If("reset").CanTransitionToSelf(false);
    return c;
  }();
  return controller;
}

// Built as the coin's rules expect: coin -> moving part -> scaled part -> turning part.
platform::Template CoinTemplate() {
  return {"Moneda", [] {
            // The coin's root stands on the tower's centre line and only the shape is moved out to
            // the ball's circle. Turning the root therefore swings the coin around the tower.
            const glm::vec3 spot(0, 0.9f, -t::kBallOrbitRadius);
            GameObject* coin = GameObject::Create(names::kMoneda);
            coin->tag = tags::kMoneda;
            const glm::vec3 reach(t::kCoinReachWidth, t::kCoinReachTop - t::kCoinReachBottom, t::kCoinReachWidth);
            const glm::vec3 reachCentre(0, (t::kCoinReachTop + t::kCoinReachBottom) / 2, -t::kBallOrbitRadius);
            // The box runs from kCoinReachBottom to kCoinReachTop: its height is their difference
            // and its centre their mean. It sits on the root, so the pickup animation does not
            // move it.
            coin->AddComponent<platform::BoxCollider>(reach, reachCentre)->SetIsTrigger(true);
            auto* animator = coin->AddComponent<platform::Animator>();
            animator->SetController(CoinController());
            GameObject* mover = GameObject::Create("Mover", &coin->transform());
            GameObject* scale = GameObject::Create("Escala", &mover->transform());
            GameObject* turn = GameObject::Create("Giro", &scale->transform());
            GameObject* shape = GameObject::Create(names::kForma, &turn->transform());
            // The offset lies below the scaled part, so shrinking also draws the coin towards the
            // tower's centre line. At half scale its height above the mover is 0.45 instead of
            // 0.9, and its distance from the centre is halved as well.
            shape->transform().SetLocalPosition(spot);
            shape->transform().SetLocalEulerAngles({90, 0, 0});
            // A gold coin: a darker milled rim round a raised, brighter face.
            static const auto rim = platform::Material::Create("Moneda", {0.8f, 0.52f, 0.05f});
            static const auto face = platform::Material::Create("MonedaCara", {0.98f, 0.78f, 0.2f});
            // The rim is wider and the face thicker: 0.25 against 0.19 in radius, 0.07 against
            // 0.09 in thickness. The face thus stands 0.01 proud on each side and never shares a
            // surface with the rim, which would flicker.
            shape->AddComponent<platform::MeshRenderer>(Shape(platform::CylinderShape{0.25f, 0.07f}), rim);
            GameObject* coinFace = GameObject::Create("Cara", &shape->transform());
            coinFace->AddComponent<platform::MeshRenderer>(Shape(platform::CylinderShape{0.19f, 0.09f}), face);
            auto* spin = shape->AddComponent<platform::Animation>();
            auto spinClip = std::make_shared<AnimationClip>("spin", platform::WrapMode::Loop);
            // A linear curve over a full circle lets the loop join without a jerk: one turn every
            // 1.2 seconds, or 300 degrees a second.
            spinClip->SetCurve("", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {1.2f, 360}}));
            spin->AddClip(spinClip);
            GameObject* label = GameObject::Create("Texto", &coin->transform());
            // Small and centred above the coin, its lower edge clear of the ball that takes it.
            label->transform().SetLocalPosition(spot + glm::vec3(0, t::kBallRadius + 0.2f, 0));
            auto* text = label->AddComponent<platform::TextMesh>();
            text->characterSize = kCoinTextSize;
            // Anchored at the lower edge, so a larger text grows upwards and away from the ball.
            text->anchor = platform::TextAnchor::LowerCenter;
            text->alignment = platform::TextAlignment::Center;
            auto* controller = coin->AddComponent<MonedaController>();
            controller->anim = animator;
            controller->texto = text;
            return coin;
          }};
}

platform::Template BoostTemplate(std::shared_ptr<platform::Material> glow) {
  return {"Boost", [glow] {
            GameObject* boost = GameObject::Create("Boost");
            boost->tag = tags::kBoost;
            // The pickup floats beyond the rings; its reach covers the ball's circle.
            boost->AddComponent<platform::SphereCollider>(1.5f)->SetIsTrigger(true);
            boost->AddComponent<platform::MeshRenderer>(Shape(platform::CapsuleShape{0.18f, 0.7f}), glow);
            // Two chevrons under it point the way it sends the ball: down, fast. Each is
            // drawn in two crossing planes so it reads from every side of the tower.
            static const auto bar = Shape(platform::CubeShape{});
            // Two heights, two planes and two sides make eight strokes. The height value is how
            // far a chevron's tip lies below the pickup's centre.
            for (const float below : {0.55f, 0.8f}) {
              for (const float plane : {0.0f, 90.0f}) {
                for (const float side : {-1.0f, 1.0f}) {
                  GameObject* stroke = GameObject::Create("Flecha", &boost->transform());
                  // The tilt leans each stroke's top outwards, so a pair forms a V. With a length
                  // of 0.26 at 50 degrees, half a stroke covers about 0.1 sideways, the same as
                  // its offset from the middle, so the two lower ends meet at the centre. Change
                  // length, angle or offset together.
                  stroke->transform().SetLocalEulerAngles({0, plane, side * -50.0f});
                  // This is the stroke's own sideways direction after the turn by plane: X for 0
                  // degrees, negative Z for 90. Moving along plain X would pull the second chevron
                  // apart.
                  const glm::vec3 out = glm::vec3(glm::cos(glm::radians(plane)), 0, -glm::sin(glm::radians(plane)));
                  stroke->transform().SetLocalPosition(out * (side * 0.1f) + glm::vec3(0, -below + 0.08f, 0));
                  stroke->transform().SetLocalScale({0.06f, 0.26f, 0.06f});
                  stroke->AddComponent<platform::MeshRenderer>(bar, glow);
                }
              }
            }
            return boost;
          }};
}

}  // namespace

// The file is read on the first call only. Later calls return the same object, so the reference
// stays valid for the rest of the run and later edits to the file go unnoticed.
const RingSet& Rings() {
  static const RingSet rings = LoadRingSet(platform::AssetDirectory() / "rings.json");
  return rings;
}

GameTemplates MakeGameTemplates() {
  const RingSet& rings = Rings();
  // White until the colour application paints them with the pattern. Deadly segments
  // also carry stripes, so they read without telling the two colours apart.
  static const RingMaterials materials{
      platform::Material::Create("Plataforma"),
      platform::Material::Create("Muerte", Color::white(), platform::ShaderKind::LitStriped)};
  GameTemplates templates;
  // The ring templates get these same material objects, so a caller can repaint through them.
  // Being static, the safe and deadly materials carry their colours over to a second call, while
  // the three materials below are new each time.
  templates.safeMaterial = materials.safe;
  templates.deadlyMaterial = materials.deadly;
  templates.finishMaterial = platform::Material::Create("Fin");
  templates.powerUpMaterial = platform::Material::Create("Boost");
  templates.debrisMaterial = platform::Material::Create("Destruccion");
  // Must come before the splash, mark and score templates, which take references to these models.
  // Taken earlier, the references would be null and the objects would keep their default colours.
  templates.models = MakeModels();
  // Each list keeps the order of the ring set, so an index means the same ring in both.
  for (const auto& ring : rings.facil) templates.facil.push_back(MakeRingTemplate(ring, rings.geometry, materials));
  for (const auto& ring : rings.medio) templates.medio.push_back(MakeRingTemplate(ring, rings.geometry, materials));
  for (const auto& ring : rings.dificil) {
    templates.dificil.push_back(MakeRingTemplate(ring, rings.geometry, materials));
  }
  templates.plataformaFin = FinishTemplate(rings.geometry, templates.finishMaterial);
  templates.moneda = CoinTemplate();
  templates.boost = BoostTemplate(templates.powerUpMaterial);
  templates.salpicadura = SplashTemplate("Salpicadura", 14, 3.5f, templates.models.salpicadura);
  // Shares the small splash's model, so both sizes come out in one colour. The final splash has a
  // model of its own.
  templates.salpicaduraGrande = SplashTemplate("SalpicaduraGrande", 30, 5.5f, templates.models.salpicadura);
  templates.salpicaduraFinal = SplashTemplate("SalpicaduraFinal", 60, 7.0f, templates.models.salpicaduraFinal);
  templates.destruccion = {"Destruccion", [material = templates.debrisMaterial] {
                             GameObject* debris = GameObject::Create("Destruccion");
                             auto* ps = Burst(*debris, 24, 4.0f, 0.18f, 0.8f, Shape(platform::CubeShape{}));
                             // Replaces the cone that Burst sets up: the pieces start across a
                             // circle of radius 1.8, about the breadth of a platform, and not from
                             // a single point.
                             ps->shape.shapeType = platform::ParticleSystemShapeType::Circle;
                             ps->shape.radius = 1.8f;
                             debris->GetComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(material);
                             debris->AddComponent<DestruccionController>()->ps = ps;
                             return debris;
                           }};
  templates.sprSalpicadura = {names::kSprSalpicadura,
                              [model = platform::Ref<platform::SpriteRenderer>(templates.models.sprSalpicadura)] {
                                GameObject* mark = GameObject::Create(names::kSprSalpicadura);
                                mark->tag = tags::kSprSalpicadura;
                                auto* sprite = mark->AddComponent<platform::SpriteRenderer>();
                                // At the pool's scale of 0.08 a size of 14 comes to 1.12 world
                                // units.
                                sprite->sprite = std::string(platform::ProceduralTextures::kSplash);
                                // Drawn this big so that the pool's scale of 0.08 leaves
                                // a blot about the ball's size, its drops around it.
                                sprite->size = {14, 14};
                                // Copied once, at creation. A mark already waiting in a pool does
                                // not follow later changes to the model.
                                if (model) sprite->color = model->color;
                                return mark;
                              }};
  templates.plusScore = {
      "PlusScore", [model = platform::Ref<platform::Text>(templates.models.plusScore)] {
        GameObject* label = platform::CreateUIObject("PlusScore");
        // Beside the ball, not over it, rising away as it fades.
        label->GetComponent<platform::RectTransform>()->SetValues(
            {{0.5f, 0.56f}, {0.5f, 0.56f}, {0.5f, 0.5f}, {260, 0}, {400, 120}});
        auto* text = label->AddComponent<platform::Text>();
        text->fontSize = 84;
        text->bold = true;
        // In the pattern's ball colour, which is grey or dark in some patterns.
        text->alwaysOutlined = true;
        text->alignment = platform::TextAnchor::MiddleCenter;
        if (model) text->color = model->color;
        auto* plus = label->AddComponent<PlusScoreController>();
        plus->text = text;
        auto rise = std::make_shared<AnimationClip>("rise", platform::WrapMode::Once);
        // Only Y is animated, so the label keeps its sideways offset of 260. The curve starts at 0
        // to match the Y set above; another start value would make the label jump.
        rise->SetCurve("", AnimatedProperty::PositionY, AnimationCurve::Smooth({{0, 0}, {0.7f, 160}}));
        rise->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 1}, {0.7f, 0}}));
        // Timed to the last key of both curves, when the label is fully transparent. The handler
        // is named by a string, so a rename has to be made here too.
        rise->AddEvent(0.7f, "Hide");
        label->AddComponent<platform::Animation>()->AddClip(rise);
        return label;
      }};
  return templates;
}

// Gives clips named player0 to player2, which differ in how far they squash and stretch but share
// the key times 0, 0.12 and 0.3. The vector is copied on return while the clips in it are shared,
// so a change to one clip reaches every user.
std::vector<std::shared_ptr<AnimationClip>> BounceClips() {
  static const auto clips = [] {
    // Squash on landing, stretch on the way up, each with its own timing.
    const float shapes[3][2] = {{0.75f, 1.2f}, {0.65f, 1.3f}, {0.8f, 1.15f}};
    std::vector<std::shared_ptr<AnimationClip>> made;
    for (int i = 0; i < 3; ++i) {
      auto clip = std::make_shared<AnimationClip>("player" + std::to_string(i), platform::WrapMode::Once);
      const float squash = shapes[i][0];
      const float stretch = shapes[i][1];
      // Ends at 1, as the X and Z curves do, so the ball is back to its true shape once a clip has
      // run out.
      clip->SetCurve("", AnimatedProperty::ScaleY, AnimationCurve::Smooth({{0, squash}, {0.12f, stretch}, {0.3f, 1}}));
      // Widens the ball by 70 percent of the height it loses, so it seems to keep its volume. A
      // squash of 0.75 gives 1 + 0.25 * 0.7 = 1.175, and 0.65 gives 1.245.
      const float wide = 1 + (1 - squash) * 0.7f;
      clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Smooth({{0, wide}, {0.12f, 0.9f}, {0.3f, 1}}));
      clip->SetCurve("", AnimatedProperty::ScaleZ, AnimationCurve::Smooth({{0, wide}, {0.12f, 0.9f}, {0.3f, 1}}));
      made.push_back(clip);
    }
    return made;
  }();
  return clips;
}

std::shared_ptr<const platform::AnimatorController> CameraZoomController() {
  static const auto controller = [] {
    auto normal = std::make_shared<AnimationClip>("normal", platform::WrapMode::ClampForever);
    // Negative because the camera stands on the negative Z side of the rig. The far value must
    // equal the camera's starting position in BuildStage.
    const float near = -t::kCameraZoomedDistance, far = -t::kCameraDistance;
    // Normal is itself a movement from near to far, so leaving the zoom glides back over half a
    // second. ClampForever then holds the last key; without it the camera would not be kept at its
    // distance.
    normal->SetCurve("", AnimatedProperty::PositionZ, AnimationCurve::Smooth({{0, near}, {0.5f, far}}));
    auto zoom = std::make_shared<AnimationClip>("zoomIn", platform::WrapMode::ClampForever);
    zoom->SetCurve("", AnimatedProperty::PositionZ, AnimationCurve::Smooth({{0, far}, {0.5f, near}}));
    auto c = std::make_shared<platform::AnimatorController>("Camara");
    // A Bool and not a trigger: the camera stays zoomed in for as long as the value is true, and
    // clearing it brings the camera back.
    c->AddParameter("zoomIn", platform::AnimatorParameterType::Bool);
    c->AddState("Normal", normal);
    c->AddState("ZoomIn", zoom);
    c->AddTransition("Normal", "ZoomIn").If("zoomIn");
    c->AddTransition("ZoomIn", "Normal").IfNot("zoomIn");
    return c;
  }();
  return controller;
}

GameObject* FallStream(const char* name, platform::Transform& parent, const Color& color) {
  GameObject* stream = GameObject::Create(name, &parent);
  stream->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* ps = stream->AddComponent<platform::ParticleSystem>();
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = 6.0f;
  ps->main.startSize = platform::MinMaxCurve(0.06f, 0.14f);
  ps->main.startColor = color;
  // In world space the particles hang where they were emitted while the emitter sinks with the
  // rig, which draws the streaks of a fast fall.
  ps->main.simulationSpace = platform::ParticleSystemSimulationSpace::World;
  // With a lifetime of half a second, about 22 particles are alive at once in each stream.
  ps->emission.rateOverTime = 45;
  ps->shape.shapeType = platform::ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.25f;
  ps->colorOverLifetime.enabled = true;
  // White leaves the start colour unchanged; only the alpha runs down, from 1 to 0.
  ps->colorOverLifetime.color = platform::Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0, 1}});
  stream->AddComponent<platform::ParticleSystemRenderer>();
  // Starts switched off. BuildBall returns both streams so that their owner can turn them on for a
  // fast fall.
  stream->SetActive(false);
  return stream;
}

platform::ParticleSystem* BoostBurst(platform::Transform& parent) {
  GameObject* burst = GameObject::Create("particulas3", &parent);
  auto* ps = Burst(*burst, 40, 6.0f, 0.15f, 0.5f);
  // The burst's object stays active all the time, so playing on awake would fire it as the scene
  // opens. It has to be played explicitly.
  ps->main.playOnAwake = false;
  ps->main.startColor = Color{0.3f, 0.9f, 1.0f};
  return ps;
}

platform::ParticleSystem* FinishCameraBurst(platform::Transform& camera) {
  GameObject* splash = GameObject::Create("salpicaduraFinalCamara", &camera);
  // Placed 4.5 units in front of the lens and a little below the middle of the view.
  splash->transform().SetLocalPosition({0, -0.4f, 4.5f});
  // Confetti: slips of paper, tumbling as they drift down, catching the light on their turns.
  auto* ps = Burst(*splash, 70, 5.5f, 0.2f, 1.3f, Shape(platform::CubeShape{{1, 0.45f, 0.04f}}));
  // Two waves that spread over the whole view and stay in front as the camera zooms in.
  ps->emission.bursts = {{0, 70}, {0.25f, 45}};
  // Overrides the world space set by Burst. As a child of the camera, the confetti moves with it;
  // in world space the zooming camera would travel through the pieces.
  ps->main.simulationSpace = platform::ParticleSystemSimulationSpace::Local;
  // Much lighter than the 1.2 Burst sets, so the pieces drift instead of dropping.
  ps->main.gravityModifier = 0.35f;
  ps->shape.shapeType = platform::ParticleSystemShapeType::Sphere;
  ps->shape.radius = 0.4f;
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularSpeed = 540;
  // Solid pieces shrink away at the end rather than fade.
  ps->sizeOverLifetime.enabled = true;
  // Full size for the first 70 percent of a piece's life, then down to zero, so nothing vanishes
  // abruptly.
  ps->sizeOverLifetime.size = platform::AnimationCurve::Linear({{0, 1}, {0.7f, 1}, {1, 0}});
  // Kept inactive until it is needed, unlike the boost burst, which stays active and waits for a
  // play call.
  splash->SetActive(false);
  return ps;
}

// Builds the coins text as a child of the given parent and returns it switched off. The animator
// controller is static and shared, while the text, animator and rule component are new for each
// call.
GameObject* CoinsText(platform::Transform& parent) {
  static const auto controller = [] {
    auto show = std::make_shared<AnimationClip>("animate", platform::WrapMode::Once);
    // It rises from just above the ball and fades before it reaches the screens' texts.
    show->SetCurve("", AnimatedProperty::PositionY, AnimationCurve::Smooth({{0, kCoinsTextLift}, {1.2f, 1.1f}}));
    // Fully visible until 0.8 seconds, then faded out by 1.2, when the rise ends and the event
    // fires. The three end times belong together.
    show->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 1}, {0.8f, 1}, {1.2f, 0}}));
    show->AddEvent(1.2f, "DisableObject");
    auto idle = std::make_shared<AnimationClip>("idle", platform::WrapMode::ClampForever);
    auto c = std::make_shared<platform::AnimatorController>("MonedasPierde");
    c->AddParameter("animate", platform::AnimatorParameterType::Trigger);
    c->AddParameter("reset", platform::AnimatorParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Animate", show);
    c->AddTransition("Idle", "Animate").If("animate");
    // Brings the text back to Idle from any state so it can be shown again, without restarting
    // Idle when it is already there.
    c->AddAnyStateTransition("Idle").If("reset").CanTransitionToSelf(false);
    return c;
  }();
  GameObject* holder = GameObject::Create("MonedasPierde", &parent);
  // The same height as the first key of the rise, so the text does not jump when the clip starts.
  holder->transform().SetLocalPosition({0, kCoinsTextLift, 0});
  auto* text = holder->AddComponent<platform::TextMesh>();
  text->characterSize = kCoinTextSize;
  text->anchor = platform::TextAnchor::LowerCenter;
  text->alignment = platform::TextAlignment::Center;
  auto* animator = holder->AddComponent<platform::Animator>();
  animator->SetController(controller);
  auto* controllerComponent = holder->AddComponent<MonedasPierdeController>();
  controllerComponent->anim = animator;
  controllerComponent->texto = text;
  // Switched off last, once the component has its animator and text. It must be made active again
  // before the animate trigger can show anything.
  holder->SetActive(false);
  return holder;
}

}  // namespace torre
