/*
 * Builds small scenes of meshes, sprites, texts, particles, trails, lights and shadow decals,
 * gathers them into a frame and checks what a backend would receive. Most tests change the scene,
 * call Collect() and read the fixture's `frame`; the last one steps the engine instead and lets
 * the render system do the gathering. Expected counts follow from the scene: equal mesh and shader
 * share a batch, camera-facing geometry becomes runs of indices, and what the camera can't see is
 * left out and marked not visible.
 */
#include "platform/render/scene_query.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectColor;
using testing_support::ExpectNear;

// A camera 10 units in front of a tower of ring segments at the origin.
class SceneQuery : public testing_support::RenderTest {
 protected:
  // The camera keeps its default rotation and so looks along +z, from z = -10 towards the origin.
  // The tag is what lets the render system find it as the main camera in the last test; the other
  // tests pass it to CollectFrame directly.
  SceneQuery() {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    camera = object->AddComponent<Camera>();
    camera->transform().SetPosition({0, 2, -10});
    tower = GameObject::Create("World");
  }

  // Adds one child of the tower with its own renderer. The mesh comes from the shared cache, so
  // calls with an equal shape get the same mesh, which is what allows their instances to fall into
  // one batch. The yaw is in degrees and the height is relative to the tower.
  MeshRenderer* Segment(const RingSectorShape& shape, const std::shared_ptr<Material>& material, float yaw,
                        float height = 0) {
    GameObject* object = GameObject::Create("segment", &tower->transform());
    object->transform().SetLocalPosition({0, height, 0});
    object->transform().SetLocalEulerAngles({0, yaw, 0});
    return object->AddComponent<MeshRenderer>(MeshCache::Shared().Get(shape), material);
  }

  // Fills the same `frame` on each call and returns a reference to it, so a second call replaces
  // the earlier contents and anything still referring to them. Visibility flags on the renderers
  // are updated by the same pass.
  const RenderFrame& Collect() {
    CollectFrame(*camera, frame);
    return frame;
  }

  Camera* camera = nullptr;
  GameObject* tower = nullptr;
  RenderFrame frame;
  // At 36 degrees ten segments would close a ring; the batching test places eight per ring and
  // leaves a gap.
  const RingSectorShape segment{.innerRadius = 1, .outerRadius = 2.5f, .angle = 36};
  const std::shared_ptr<Material> platformMat = Material::Create("Plataforma", Color(0.9f, 0.5f, 0.1f));
  const std::shared_ptr<Material> deathMat = Material::Create("Muerte", Color(1, 0, 0));
};

TEST_F(SceneQuery, IdenticalSegmentsAreOneBatchWithTheirOwnColours) {
  for (int ring = 0; ring < 3; ++ring) {
    for (int i = 0; i < 8; ++i)
      Segment(segment, i < 6 ? platformMat : deathMat, 36.0f * static_cast<float>(i), -1.0f * static_cast<float>(ring));
  }
  MeshRenderer* painted = Segment(segment, platformMat, 300);
  // material() gives this renderer a material of its own, so the green doesn't reach the other
  // users of platformMat. The counts below depend on that: a shared change would turn the 18
  // platform segments green too.
  painted->material()->color = Color(0, 1, 0);
  Collect();
  ASSERT_EQ(frame.batches.size(), 1u) << "one mesh, one shader: the colours ride per instance";
  // Three rings of eight segments make 24, and the painted one makes 25.
  EXPECT_EQ(frame.batches[0].instanceCount, 25u);
  EXPECT_EQ(frame.batches[0].mesh, MeshCache::Shared().Get(segment));
  EXPECT_EQ(frame.drawCalls(), 1u);
  int platformColoured = 0;
  int deathColoured = 0;
  int green = 0;
  for (const DrawInstance& instance : frame.instances) {
    // Each comparison adds 0 or 1. Per ring, indices 0 to 5 use the platform colour and 6 and 7
    // the death colour, giving 3 x 6 = 18 and 3 x 2 = 6.
    platformColoured += instance.color == platformMat->color;
    deathColoured += instance.color == deathMat->color;
    green += instance.color == Color(0, 1, 0);
  }
  EXPECT_EQ(platformColoured, 18);
  EXPECT_EQ(deathColoured, 6);
  EXPECT_EQ(green, 1);
  EXPECT_EQ(frame.triangleCount(), 25 * MeshCache::Shared().Get(segment)->triangleCount());

  // Another shape, a transparent material: batches of their own, transparent last.
  Segment(RingSectorShape{.innerRadius = 1, .outerRadius = 2.5f, .angle = 72}, platformMat, 0, 1);
  // This reuses the segment mesh, so the different shader alone must split it from the opaque
  // batch.
  Segment(segment, Material::Create("Glass", Color(1, 1, 1, 0.5f), ShaderKind::UnlitTransparent), 0, 1);
  Collect();
  ASSERT_EQ(frame.batches.size(), 3u);
  EXPECT_FALSE(IsTransparent(frame.batches[0].shader));
  EXPECT_FALSE(IsTransparent(frame.batches[1].shader));
  EXPECT_EQ(frame.batches[2].shader, ShaderKind::UnlitTransparent);
  // The transparent batch ends exactly where the instance list ends, so its instances come last as
  // well as its batch. Blending needs the opaque surfaces drawn first.
  EXPECT_EQ(frame.batches[2].firstInstance + frame.batches[2].instanceCount, frame.instances.size());
}

TEST_F(SceneQuery, CullsWhatTheCameraCannotSee) {
  MeshRenderer* seen = Segment(segment, platformMat, 0);
  MeshRenderer* behind = Segment(segment, platformMat, 0);
  // World z = -30 lies 20 units behind the camera at z = -10.
  behind->transform().SetPosition({0, 0, -30});
  MeshRenderer* below = Segment(segment, platformMat, 0, -60);
  MeshRenderer* hiddenLayer = Segment(segment, platformMat, 0);
  hiddenLayer->gameObject()->layer = 5;
  // Clears bit 5 of the mask, the layer just given to hiddenLayer, and leaves the other layers
  // visible.
  camera->cullingMask = ~(1u << 5);
  MeshRenderer* disabled = Segment(segment, platformMat, 0);
  disabled->SetEnabled(false);
  Collect();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].instanceCount, 1u);
  EXPECT_TRUE(seen->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(below->isVisible());
  EXPECT_FALSE(hiddenLayer->isVisible());

  // Lowering the tower brings the deep segment into view.
  camera->transform().SetPosition({0, -58, -10});
  // With the camera at y = -58 the segment at y = -60 is 2 units below it, while the one at y = 0
  // is now 58 units above and drops out. The flags must therefore change both ways between two
  // collections.
  Collect();
  EXPECT_TRUE(below->isVisible());
  EXPECT_FALSE(seen->isVisible());
}

// Emitters drawn one after another with one look share a draw call; one of another
// look in between keeps its own, so the order of blending stays as collected. A particle
// without a texture of its own is a soft dot.
TEST_F(SceneQuery, EmittersOfOneLookInARowShareADrawCall) {
  // Makes an emitter holding exactly two particles: the emission rate is zero, so only Emit(2)
  // adds any. A null material leaves the renderer on its default look, which is how the first,
  // second and third emitters come to match.
  const auto emitter = [](const char* name, std::shared_ptr<Material> material) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    auto* psr = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    if (material) psr->SetSharedMaterial(std::move(material));
    ps->emission.rateOverTime = 0;
    ps->main.startSpeed = 0;
    ps->Emit(2);
    return psr;
  };
  auto* first = emitter("salpicadura", nullptr);
  auto* second = emitter("salpicaduraGrande", nullptr);
  // An emitter with no particles sits between the others; it must add no draw and must stay marked
  // as not visible.
  auto* empty = GameObject::Create("apagado")->AddComponent<ParticleSystem>();
  empty->gameObject()->AddComponent<ParticleSystemRenderer>();
  empty->emission.rateOverTime = 0;
  auto* glow = emitter("brillo", Material::Create("Brillo", Color::white(), ShaderKind::Additive));
  auto* third = emitter("particulas", nullptr);
  Collect();
  ASSERT_EQ(frame.dynamicDraws.size(), 3u);
  // Two emitters of two particles each, at six indices per quad, make 24 indices.
  EXPECT_EQ(frame.dynamicDraws[0].indexCount, 2u * 2u * 6u) << "the first two emitters in one draw";
  EXPECT_EQ(frame.dynamicDraws[0].texture, ProceduralTextures::kSoftDot);
  EXPECT_EQ(frame.dynamicDraws[1].shader, ShaderKind::Additive);
  // The third emitter looks like the first two, but the additive one was collected in between.
  // Joining it to the first draw would change the blending order, so it keeps its own 12 indices.
  EXPECT_EQ(frame.dynamicDraws[2].indexCount, 2u * 6u);
  for (const ParticleSystemRenderer* drawn : {first, second, glow, third}) EXPECT_TRUE(drawn->isVisible());
  EXPECT_FALSE(empty->gameObject()->GetComponent<ParticleSystemRenderer>()->isVisible());
}

TEST_F(SceneQuery, ParticlesAndTrailsAreCameraFacingVertexLists) {
  auto* ps = GameObject::Create("particulas")->AddComponent<ParticleSystem>();
  auto* psr = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
  psr->SetSharedMaterial(Material::Create("Particle", Color(1, 1, 1, 0.5f), ShaderKind::Additive));
  ps->emission.rateOverTime = 0;
  ps->shape.enabled = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 0.5f;
  ps->main.startColor = Color(1, 0, 0, 1);
  ps->transform().SetPosition({0, 3, 0});
  ps->Emit(3);

  auto* trail = GameObject::Create("ball")->AddComponent<TrailRenderer>();
  // The colour stays blue along the whole ribbon while the alpha runs from 0.63 at the start of
  // the gradient to 0 at its end.
  trail->colorGradient = Gradient({{Color(0, 0, 1), 0}, {Color(0, 0, 1), 1}}, {{0.63f, 0}, {0, 1}});
  trail->SetWidths(0.2f, 0);
  trail->time = 1;
  // Places the object at y = 2, 1.5, 1, 0.5 and 0 and steps after each move, so each position is
  // recorded. Five frames are far shorter than the trail's time of 1 s, so no point has expired at
  // collection.
  for (int i = 0; i < 5; ++i) {
    trail->transform().SetPosition({0, 2.0f - 0.5f * static_cast<float>(i), 0});
    Step();
  }
  Collect();
  ASSERT_EQ(frame.dynamicDraws.size(), 2u);
  const DynamicDraw& particles = frame.dynamicDraws[0];
  EXPECT_EQ(particles.shader, ShaderKind::Additive);
  EXPECT_EQ(particles.indexCount, 3u * 6u);
  // Goes through the indices rather than the vertex array, so only vertices that this draw really
  // uses are checked, and a wrong index offset shows up as a wrong colour or position.
  for (std::uint32_t i = 0; i < particles.indexCount; ++i) {
    const DynamicVertex& v = frame.vertices[frame.indices[particles.firstIndex + i]];
    ExpectColor(v.color, {1, 0, 0, 0.5f});  // the particle's colour through the material
    // A quad of size 0.5 has its corners 0.25 away on both axes, so each lies 0.25 x sqrt(2),
    // about 0.354, from the centre.
    EXPECT_NEAR(glm::distance(v.position, glm::vec3(0, 3, 0)), 0.25f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(v.position.z, 0, 1e-5f) << "faces a camera looking along +z";
  }

  const DynamicDraw& ribbon = frame.dynamicDraws[1];
  EXPECT_EQ(ribbon.shader, ShaderKind::UnlitTransparent);
  EXPECT_EQ(ribbon.indexCount, 4u * 6u) << "five points, four segments";
  // The first index leads to the newest end of the trail, where the gradient starts, and the last
  // index to the oldest end.
  const DynamicVertex& head = frame.vertices[frame.indices[ribbon.firstIndex]];
  const DynamicVertex& tail = frame.vertices[frame.indices[ribbon.firstIndex + ribbon.indexCount - 1]];
  EXPECT_NEAR(head.color.a, 0.63f, 1e-3f);
  EXPECT_LT(tail.color.a, head.color.a) << "the tail fades";
  EXPECT_EQ(head.color.b, 1);
  EXPECT_EQ(frame.drawCalls(), 2u);
  EXPECT_TRUE(psr->isVisible());
}

TEST_F(SceneQuery, SpritesTextsAndLightsReachTheFrame) {
  auto* mark = GameObject::Create("SprSalpicadura")->AddComponent<SpriteRenderer>();
  mark->sprite = "splash";
  mark->flipX = true;
  mark->size = {0.5f, 0.25f};
  static_cast<Colored*>(mark)->SetColor(Color(0.2f, 0.4f, 0.6f));
  auto* text = GameObject::Create("texto")->AddComponent<TextMesh>();
  text->text = "+15";
  text->anchor = TextAnchor::MiddleCenter;
  static_cast<Colored*>(text)->SetColor(Color(1, 0.9215686f, 0.01568628f));
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  // A pitch of 90 degrees turns the light's forward axis from +z to straight down, hence the
  // expected direction (0, -1, 0).
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->intensity = 0.5f;
  RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
  camera->backgroundColor = Color(0.87f, 0.87f, 0.87f);

  Collect();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].texture, "splash");
  EXPECT_EQ(frame.batches[0].shader, ShaderKind::UnlitTransparent);
  const DrawInstance& quad = frame.instances[0];
  ExpectColor(quad.color, {0.2f, 0.4f, 0.6f, 1});
  // Flipping in x starts the texture at u = 1 and runs it with a width of -1, so the picture is
  // mirrored without turning the quad's geometry.
  EXPECT_EQ(quad.uvRect, glm::vec4(1, 0, -1, 1));
  // The unit quad's corner (0.5, 0.5) scaled by the size (0.5, 0.25) lands at (0.25, 0.125).
  ExpectNear(glm::vec3(quad.world * glm::vec4(0.5f, 0.5f, 0, 1)), {0.25f, 0.125f, 0});
  ASSERT_EQ(frame.texts.size(), 1u);
  EXPECT_EQ(frame.texts[0].text, "+15");
  EXPECT_EQ(frame.texts[0].anchor, TextAnchor::MiddleCenter);
  ExpectColor(frame.texts[0].color, {1, 0.9215686f, 0.01568628f, 1});
  EXPECT_TRUE(frame.hasLight);
  ExpectNear(frame.lightDirection, {0, -1, 0});
  // The light's colour is scaled by the intensity of 0.5, but its alpha stays 1.
  ExpectColor(frame.lightColor, {0.5f, 0.5f, 0.5f, 1});
  ExpectColor(frame.ambient, {0.3f, 0.3f, 0.3f, 1});
  ExpectColor(frame.background, {0.87f, 0.87f, 0.87f, 1});
  // One sprite batch and one text make two draw calls.
  EXPECT_EQ(frame.drawCalls(), 2u);
  EXPECT_EQ(frame.width, 1080);
}

TEST_F(SceneQuery, TheShadowDecalFollowsItsObjectOnlyWhenRebuilt) {
  auto* shadow = GameObject::Create("shadow")->AddComponent<ShadowDecal>();
  shadow->transform().SetEulerAngles({90, 0, 0});  // looking down
  shadow->transform().SetPosition({1, 0.5f, 0});
  shadow->transform().SetLocalScale({0.4f, 0.4f, 1});
  Collect();
  EXPECT_TRUE(frame.dynamicDraws.empty()) << "nothing to draw before the first rebuild";

  shadow->Rebuild();
  EXPECT_EQ(shadow->version(), 1u);
  ASSERT_EQ(shadow->vertices().size(), 4u);
  for (const ShadowDecal::Vertex& v : shadow->vertices()) {
    EXPECT_NEAR(v.position.y, 0.5f + shadow->surfaceOffset, 1e-5f);
    // A scale of 0.4 puts the corners 0.2 either side of the centre at x = 1.
    EXPECT_NEAR(std::abs(v.position.x - 1), 0.2f, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.z), 0.2f, 1e-5f);
  }

  // Moved and rescaled: the projection waits for the rebuild.
  shadow->transform().SetPosition({0, 3, 0});
  shadow->transform().SetLocalScale({0.2f, 0.2f, 1});
  // Still the corner from the first rebuild, 1 - 0.2 = 0.8. Reading it after the move shows that
  // vertices are stored and don't track the transform.
  EXPECT_NEAR(shadow->vertices()[0].position.x, 0.8f, 1e-5f);
  std::optional<float> castDistance;
  // Stands in for a physics query: from y = 3 looking down, the distance is 2 and the hit is at y
  // = 1. Storing maxDistance outside the lambda shows both that the cast ran and that it got
  // `depth`.
  shadow->surfaceCast = [&castDistance](glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance) -> std::optional<glm::vec3> {
    castDistance = maxDistance;
    const float distance = origin.y - 1;  // a floor at y = 1
    return origin + direction * distance;
  };
  shadow->depth = 5;
  shadow->Rebuild();
  EXPECT_EQ(shadow->version(), 2u);
  EXPECT_EQ(castDistance, 5.0f);
  for (const ShadowDecal::Vertex& v : shadow->vertices()) {
    EXPECT_NEAR(v.position.y, 1 + shadow->surfaceOffset, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.x), 0.1f, 1e-5f);
  }
  Collect();
  ASSERT_EQ(frame.dynamicDraws.size(), 1u);
  // The decal's four vertices are drawn as two triangles.
  EXPECT_EQ(frame.dynamicDraws[0].indexCount, 6u);
}

namespace {

// Records how often it was asked to draw and the size of the last frame. It copies the count and
// doesn't keep the frame, which the render system goes on reusing.
class CountingBackend : public RenderBackend {
 public:
  void Draw(const RenderFrame& drawn) override {
    ++frames;
    lastBatches = drawn.batches.size();
  }
  int frames = 0;
  std::size_t lastBatches = 0;
};

}  // namespace

// Without a backend, stepping the engine draws nothing; with one, each step hands over one frame,
// until the main camera is disabled.
TEST_F(SceneQuery, TheRenderSystemHandsTheMainCameraFrameToItsBackend) {
  Segment(segment, platformMat, 0);
  CountingBackend backend;
  Steps(2);
  EXPECT_EQ(backend.frames, 0);
  render.SetBackend(&backend);
  Steps(3);
  EXPECT_EQ(backend.frames, 3);
  EXPECT_EQ(backend.lastBatches, 1u);
  EXPECT_EQ(render.lastFrame().instances.size(), 1u);
  camera->SetEnabled(false);
  Step();
  EXPECT_EQ(backend.frames, 3) << "no main camera, nothing to draw";
  // The backend is a local while `render` belongs to the fixture, so it is detached before it goes
  // out of scope.
  render.SetBackend(nullptr);
}
