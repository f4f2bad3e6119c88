// The looks drawn in code: particles as soft round dots, the splash mark's splat, and
// the striped mark on a material, probed in what the GL renderer drew.
#include <cmath>

#include "gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace platform;

// A camera 5 units behind the origin looking at it, under ambient light only, so a lit
// surface shows its own colour.
class GlEffectsTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = AddMainCamera({0, 0, -5}, background);
    ambient = RenderSettings::ambientLight;
    RenderSettings::ambientLight = Color::white();
  }
  void TearDown() override {
    RenderSettings::ambientLight = ambient;
    GlTest::TearDown();
  }

  [[nodiscard]] glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  const Color background{0.1f, 0.2f, 0.6f, 1};
  Color ambient;
  Camera* camera = nullptr;
};

TEST_F(GlEffectsTest, AParticleWithoutATextureIsARoundDotNotASquare) {
  GameObject* holder = GameObject::Create("Particulas");
  auto* ps = holder->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 2.0f;
  ps->main.startLifetime = 10;
  ps->main.startColor = Color(1, 0.9f, 0);
  ps->shape.enabled = false;
  holder->AddComponent<ParticleSystemRenderer>();
  ps->Emit(1);
  DrawOneFrame();
  ExpectPixel(Pixel(OnScreen({0, 0, 0})), Color(1, 0.9f, 0), 4);
  // The corners of the particle's square show what is behind it.
  for (const glm::vec3 corner : {glm::vec3(0.9f, 0.9f, 0), glm::vec3(-0.9f, -0.9f, 0), glm::vec3(0.9f, -0.9f, 0)}) {
    ExpectPixel(Pixel(OnScreen(corner)), background, 4);
  }
  // Halfway out it is still mostly the particle's colour.
  EXPECT_GT(Pixel(OnScreen({0.5f, 0, 0})).r, 160);
}

TEST_F(GlEffectsTest, TheSplashMarkIsASplatWithDropsAroundIt) {
  GameObject* mark = GameObject::Create("SprSalpicadura");
  auto* sprite = mark->AddComponent<SpriteRenderer>();
  sprite->sprite = std::string(ProceduralTextures::kSplash);
  sprite->color = Color(1, 0.2f, 0.6f);
  sprite->size = {3, 3};
  DrawOneFrame();
  ExpectPixel(Pixel(OnScreen({0, 0, 0})), Color(1, 0.2f, 0.6f), 4);
  ExpectPixel(Pixel(OnScreen({1.45f, 1.45f, 0})), background, 4);
  // Not a disc: along a circle just outside the blob some points are paint, some not.
  int paint = 0, bare = 0;
  for (int k = 0; k < 72; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 72;
    const glm::ivec4 p = Pixel(OnScreen({1.5f * 0.55f * std::cos(a), 1.5f * 0.55f * std::sin(a), 0}));
    (p.r > 200 ? paint : bare) += 1;
  }
  EXPECT_GT(paint, 5);
  EXPECT_GT(bare, 5);
}

// Along a line across a striped square: how many pixels show the colour itself and how
// many the mark, and the mark seen.
struct Stripes {
  int plain = 0;
  int marked = 0;
  glm::ivec4 mark{0};
};

TEST_F(GlEffectsTest, AStripedMaterialShowsTheColourWithAContrastingMarkOnLightAndDarkColours) {
  struct Case {
    Color color;
    bool markIsDarker;
  };
  for (const Case& c : {Case{Color(0.9f, 0.9f, 0.9f), true}, Case{Color(0.89f, 0.1f, 0.1f), false},
                        Case{Color(0.2f, 0.2f, 0.2f), false}, Case{Color(0.57f, 1, 0.96f), true}}) {
    SCOPED_TRACE(testing::Message() << "colour " << c.color.r << ", " << c.color.g << ", " << c.color.b);
    GameObject* square = GameObject::Create("Muerte");
    square->transform().SetLocalScale({3, 3, 3});
    square->AddComponent<MeshRenderer>(MeshCache::Shared().Get(QuadShape{}),
                                       Material::Create("Muerte", c.color, ShaderKind::LitStriped));
    DrawOneFrame();
    Stripes seen;
    const int own = static_cast<int>(c.color.g * 255);
    for (float x = -1.2f; x <= 1.2f; x += 0.02f) {
      const glm::ivec4 p = Pixel(OnScreen({x, 0.1f, 0}));
      if (std::abs(p.g - own) <= 4) {
        ++seen.plain;
      } else if (std::abs(p.g - own) >= 60) {
        ++seen.marked;
        seen.mark = p;
      }
    }
    EXPECT_GT(seen.plain, 20);
    EXPECT_GT(seen.marked, 20);
    EXPECT_EQ(seen.mark.g < own, c.markIsDarker);
    Destroy(square);
    engine->Frame(0);
  }
}

TEST_F(GlEffectsTest, APlainLitMaterialHasNoStripes) {
  GameObject* square = GameObject::Create("Segmento");
  square->transform().SetLocalScale({3, 3, 3});
  square->AddComponent<MeshRenderer>(MeshCache::Shared().Get(QuadShape{}),
                                     Material::Create("Segmento", Color(0.9f, 0.9f, 0.9f), ShaderKind::Lit));
  DrawOneFrame();
  for (float x = -1.2f; x <= 1.2f; x += 0.05f) ExpectPixel(Pixel(OnScreen({x, 0.1f, 0})), Color(0.9f, 0.9f, 0.9f), 3);
}

}  // namespace
