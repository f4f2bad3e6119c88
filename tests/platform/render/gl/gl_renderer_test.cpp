#include "platform/render/gl/gl_renderer.h"

#include "gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/text_mesh.h"

namespace {

using namespace platform;

// A camera above and in front of a ring at the origin, looking down at it.
class GlSceneTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = AddMainCamera({0, 6, -6}, background);
    camera->transform().SetLocalEulerAngles({45, 0, 0});
  }

  MeshRenderer* Segment(const std::shared_ptr<Material>& material, float yaw, float angle = 30) {
    GameObject* object = GameObject::Create("segment");
    object->transform().SetLocalEulerAngles({0, yaw, 0});
    const RingSectorShape shape{.innerRadius = 1, .outerRadius = 2.5f, .angle = angle};
    return object->AddComponent<MeshRenderer>(MeshCache::Shared().Get(shape), material);
  }

  // Where a world point shows on the screen.
  [[nodiscard]] glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  const Color background{0.1f, 0.6f, 0.3f, 1};
  Camera* camera = nullptr;
};

TEST_F(GlSceneTest, ClearsToTheBackgroundAndDrawsTheRingInItsColour) {
  Segment(Material::Create("red", Color(1, 0, 0), ShaderKind::Unlit), 0, 360);
  DrawOneFrame();
  ExpectPixel(Pixel({2, 2}), background);
  ExpectPixel(Pixel({static_cast<float>(size.x) - 3, static_cast<float>(size.y) - 3}), background);
  // The near side of the ring, halfway between its edges; the hole in the middle.
  ExpectPixel(Pixel(OnScreen({0, 0.15f, -1.75f})), Color(1, 0, 0));
  ExpectPixel(Pixel(OnScreen({0, 0, 0})), background);
}

TEST_F(GlSceneTest, ALowerRenderScaleStillFillsTheFrame) {
  Segment(Material::Create("red", Color(1, 0, 0), ShaderKind::Unlit), 0, 360);
  ASSERT_TRUE(camera->SetRenderScale(0.5f));
  DrawOneFrame();
  ExpectPixel(Pixel({2, 2}), background);
  ExpectPixel(Pixel({static_cast<float>(size.x) - 3, static_cast<float>(size.y) - 3}), background);
  ExpectPixel(Pixel(OnScreen({0, 0.15f, -1.75f})), Color(1, 0, 0));
  ExpectPixel(Pixel(OnScreen({0, 0, 0})), background);
}

TEST_F(GlSceneTest, LitFacesTakeTheLightAndTheAmbient) {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.5f;
  const Color ambient = RenderSettings::ambientLight;
  RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f);
  Segment(Material::Create("grey", Color(0.5f, 0.5f, 0.5f), ShaderKind::Lit), 0, 360);
  DrawOneFrame();
  RenderSettings::ambientLight = ambient;
  // The top face looks straight at the light: 0.5 * (0.4 + 0.5).
  ExpectPixel(Pixel(OnScreen({0, 0.15f, -1.75f})), Color(0.45f, 0.45f, 0.45f), 4);
}

TEST_F(GlSceneTest, IdenticalSegmentsAreOneDrawAndTheMeshIsUploadedOnce) {
  const auto shared = Material::Create("Plataforma", Color(0.9f, 0.5f, 0.1f), ShaderKind::Unlit);
  for (int i = 0; i < 12; ++i) {
    MeshRenderer* segment = Segment(shared, 30.0f * static_cast<float>(i));
    // A private colour keeps the batch: colour is per instance.
    if (i % 3 == 0) segment->material()->color = Color(1, 0, 0);
  }
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().drawCalls, 1);
  EXPECT_EQ(renderer->lastStats().triangles, render.lastFrame().triangleCount());
  EXPECT_EQ(renderer->meshes().uploads(), 1u);
  // The frames after the first prepare the pipelines, with a mesh of their own.
  while (!renderer->pipelinesPrepared()) DrawOneFrame();
  const std::size_t uploads = renderer->meshes().uploads();
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().drawCalls, 1);
  EXPECT_EQ(renderer->meshes().uploads(), uploads) << "the mesh is kept from frame to frame";
  // Both colours show.
  ExpectPixel(Pixel(OnScreen(glm::vec3(glm::sin(glm::radians(15.0f)), 0.15f, glm::cos(glm::radians(15.0f))) * 1.75f)),
              Color(1, 0, 0));
}

TEST_F(GlSceneTest, MeshesShowTheirFrontAndCullTheirBack) {
  camera->transform().SetPosition({0, 0, -5});
  camera->transform().SetLocalEulerAngles({0, 0, 0});
  const auto quad = MeshCache::Shared().Get(QuadShape{{2, 2}});  // faces -z, towards the camera
  GameObject* front = GameObject::Create("front");
  front->transform().SetPosition({-1.5f, 0, 0});
  front->AddComponent<MeshRenderer>(quad, Material::Create("red", Color(1, 0, 0), ShaderKind::Unlit));
  GameObject* back = GameObject::Create("back");
  back->transform().SetPosition({1.5f, 0, 0});
  back->transform().SetLocalEulerAngles({0, 180, 0});
  back->AddComponent<MeshRenderer>(quad, Material::Create("blue", Color(0, 0, 1), ShaderKind::Unlit));
  DrawOneFrame();
  ExpectPixel(Pixel(OnScreen({-1.5f, 0, 0})), Color(1, 0, 0));
  ExpectPixel(Pixel(OnScreen({1.5f, 0, 0})), background);
}

TEST_F(GlSceneTest, WorldTextsFaceTheCamera) {
  GameObject* label = GameObject::Create("PlusScore");
  label->transform().SetPosition({0, 0, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "+15";
  text->fontSize = 60;
  text->characterSize = 0.5f;
  text->anchor = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 1);
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().drawCalls, 1);
  // Some of the glyphs' ink near the text's position is white.
  const glm::vec2 centre = OnScreen({0, 0, 0});
  int white = 0;
  for (int dy = -30; dy <= 30; ++dy) {
    for (int dx = -60; dx <= 60; ++dx) {
      const glm::ivec4 p = Pixel(centre + glm::vec2(dx, dy));
      white += p.r > 240 && p.g > 240 && p.b > 240;
    }
  }
  EXPECT_GT(white, 30);
}

TEST_F(GlSceneTest, ThePipelinesArePreparedOneAFrameAfterTheFirstWithoutChangingWhatShows) {
  Segment(Material::Create("red", Color(1, 0, 0), ShaderKind::Unlit), 0, 360);
  Segment(Material::Create("glass", Color(0, 0, 1, 0.5f), ShaderKind::UnlitTransparent), 90, 60);
  DrawOneFrame();
  EXPECT_FALSE(renderer->pipelinesPrepared()) << "the first frame builds only what it draws";
  const std::vector<std::uint8_t> first = pixels;
  const int drawCalls = renderer->lastStats().drawCalls;
  for (int frame = 0; frame < 20 && !renderer->pipelinesPrepared(); ++frame) {
    DrawOneFrame();
    ASSERT_EQ(pixels, first) << "frame " << frame + 2;
    ASSERT_EQ(renderer->lastStats().drawCalls, drawCalls);
  }
  EXPECT_TRUE(renderer->pipelinesPrepared());
  DrawOneFrame();
  EXPECT_EQ(pixels, first);
}

TEST_F(GlSceneTest, WithoutAMainCameraTheFrameIsTheNeutralClear) {
  camera->gameObject()->SetActive(false);
  DrawOneFrame();
  ExpectPixel(Pixel({5, 5}), FrameRenderer::neutral);
  EXPECT_EQ(renderer->lastStats().drawCalls, 0);
}

TEST_F(GlSceneTest, VertexColoursMultiplyTheMaterialColour) {
  // Two quads in front of the camera in one mesh: the left one's vertices red, the right one's white.
  MeshData data;
  data.positions = {{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  data.normals.assign(8, {0, 0, -1});
  data.uvs.assign(8, {0, 0});
  data.colors.assign(4, Color::red());
  data.colors.resize(8, Color::white());
  data.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  GameObject* quad = GameObject::Create("quad");
  quad->transform().SetPosition({0, 0, -4});
  quad->AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(data)),
                                   Material::Create("yellow", Color(1, 1, 0), ShaderKind::Unlit));
  camera->transform().SetPosition({0, 0, -8});
  camera->transform().SetLocalEulerAngles({0, 0, 0});
  DrawOneFrame();
  ExpectPixel(Pixel(OnScreen({-0.9f, 0, -4})), Color(1, 0, 0));  // red times yellow
  ExpectPixel(Pixel(OnScreen({0.9f, 0, -4})), Color(1, 1, 0));   // white times yellow
}

TEST_F(GlSceneTest, APictureIsDrawnAwayFromTheScreenTopRowFirstOnAClearBackground) {
  // A red block over a blue one, shot from the front.
  auto block = [](const char* name, glm::vec3 at, Color color) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(at);
    return object->AddComponent<MeshRenderer>(MeshCache::Shared().Get(CubeShape{{1.6f, 0.8f, 0.5f}}),
                                              Material::Create(name, color, ShaderKind::Unlit));
  };
  Renderer* parts[] = {block("top", {0, 0.4f, 0}, Color(1, 0, 0)), block("bottom", {0, -0.4f, 0}, Color(0, 0, 1))};
  PictureShot shot;
  shot.radius = 1;
  RenderFrame frame;
  CollectPicture(parts, shot, frame);
  GLint viewport[4];
  const std::vector<std::uint8_t> picture = renderer->DrawPicture(frame, {40, 40});
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], size.x) << "the screen's viewport is put back";
  ASSERT_EQ(picture.size(), 40u * 40 * 4);
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 40 + x) * 4;
    return glm::ivec4(picture[i], picture[i + 1], picture[i + 2], picture[i + 3]);
  };
  EXPECT_EQ(at(20, 14), glm::ivec4(255, 0, 0, 255));  // upper half: the red block
  EXPECT_EQ(at(20, 26), glm::ivec4(0, 0, 255, 255));  // lower half: the blue one
  EXPECT_EQ(at(1, 1).a, 0);
  EXPECT_EQ(at(38, 38).a, 0);
  // The screen's frame is untouched by it: the next frame is the scene as before.
  DrawOneFrame();
  ExpectPixel(Pixel({2, 2}), background);
}

// A window without any font would show a game with no score and no labels: the
// renderer refuses, and the game with it, naming what is missing.
TEST_F(GlSceneTest, WithoutAnyFontTheRendererRefusesWithTheReason) {
  const FontSources none{
      .askFontconfig = false, .cjkRegular = "", .cjkBold = "", .fallbackRegular = "", .fallbackBold = ""};
  std::string error;
  EXPECT_EQ(GlRenderer::Create(window->shaderVersionLine(), SystemLanguage::English, error, none), nullptr);
  EXPECT_EQ(error, "fonts: neither Noto Sans CJK nor DejaVu Sans is installed");
}

}  // namespace
