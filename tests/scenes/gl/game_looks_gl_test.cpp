// The game's own looks as the GL renderer draws them.
//
// Deadly segments must read as deadly to a player who cannot tell their colour from the
// safe one. In all 14 patterns, as rendered and as seen under simulated protanopia and
// deuteranopia (Machado et al. 2009, severity 1.0, see colour_vision.h), the deadly
// material's stripes differ from its own colour by at least 20 CIE76 delta E (a
// difference plainly visible side by side), and safe segments carry no stripes. The
// marking does not depend on the two colours differing, which in some patterns they
// hardly do for these viewers: that difference is printed for each pattern, not required.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "colour_vision.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/game_templates.h"
#include "shared/tags.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace {

using namespace platform;
using testing_support::ColourVision;
using testing_support::Vision;

constexpr float kMinMarkDeltaE = 20;

// A camera 5 units in front of the origin, under plain ambient light so a pixel shows
// the material's colour, with the game's templates and materials.
class GameLooksTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = AddMainCamera({0, 0, -5}, Color(0, 0, 0));
    ambient = RenderSettings::ambientLight;
    RenderSettings::ambientLight = Color::white();
    templates = torre::MakeGameTemplates();
  }
  void TearDown() override {
    RenderSettings::ambientLight = ambient;
    GlTest::TearDown();
  }

  void Square(const std::shared_ptr<Material>& material, float x) {
    GameObject* square = GameObject::Create(material->name);
    square->transform().SetPosition({x, 0, 0});
    square->transform().SetLocalScale({2, 2, 2});
    square->AddComponent<MeshRenderer>(MeshCache::Shared().Get(QuadShape{}), material);
  }

  // The pixels along a line across the square at `x`.
  [[nodiscard]] std::vector<glm::ivec3> Across(float x) const {
    std::vector<glm::ivec3> line;
    for (float dx = -0.8f; dx <= 0.8f; dx += 0.02f) {
      line.emplace_back(Pixel(glm::vec2(camera->WorldToScreenPoint({x + dx, 0.1f, 0}))));
    }
    return line;
  }

  Color ambient;
  Camera* camera = nullptr;
  torre::GameTemplates templates;
};

glm::ivec3 Bytes(const Color& c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

bool Near(glm::ivec3 a, glm::ivec3 b) {
  const glm::ivec3 d = glm::abs(a - b);
  return d.r <= 3 && d.g <= 3 && d.b <= 3;
}

TEST_F(GameLooksTest, InEveryPatternDeadlyStripesStandOutForProtanAndDeutanViewersAndSafeOnesHaveNone) {
  Square(templates.safeMaterial, -1.2f);
  Square(templates.deadlyMaterial, 1.2f);
  std::printf("pattern | delta E safe/deadly: normal protan deutan | delta E deadly/stripe: normal protan deutan\n");
  for (std::size_t i = 0; i < torre::Settings::patterns.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "pattern " << i);
    const torre::ColorPattern& pattern = *torre::Settings::patterns[i];
    templates.safeMaterial->color = torre::colorPlataforma(pattern);
    templates.deadlyMaterial->color = torre::colorMuerte(pattern);
    DrawOneFrame();
    const glm::ivec3 safe = Bytes(templates.safeMaterial->color);
    const glm::ivec3 deadly = Bytes(templates.deadlyMaterial->color);
    for (const glm::ivec3 p : Across(-1.2f)) ASSERT_TRUE(Near(p, safe)) << "a safe segment shows a mark";
    // The stripe is the pixel that differs most from the deadly colour.
    int plain = 0;
    glm::ivec3 stripe = deadly;
    float furthest = 0;
    for (const glm::ivec3 p : Across(1.2f)) {
      if (Near(p, deadly)) ++plain;
      const float d = ColourVision::DeltaE(glm::vec3(p) / 255.0f, glm::vec3(deadly) / 255.0f);
      if (d > furthest) {
        furthest = d;
        stripe = p;
      }
    }
    EXPECT_GT(plain, 10) << "the deadly colour itself hardly shows";
    float apart[3], marked[3];
    for (const Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia}) {
      const glm::vec3 seenDeadly = ColourVision::Seen(deadly, vision);
      const auto v = static_cast<int>(vision);
      apart[v] = ColourVision::DeltaE(ColourVision::Seen(safe, vision), seenDeadly);
      marked[v] = ColourVision::DeltaE(ColourVision::Seen(stripe, vision), seenDeadly);
      EXPECT_GE(marked[v], kMinMarkDeltaE) << "vision " << v;
    }
    std::printf("%7zu | %6.1f %6.1f %6.1f | %6.1f %6.1f %6.1f\n", i, apart[0], apart[1], apart[2], marked[0], marked[1],
                marked[2]);
  }
}

// Every ring the game can build, the moving ones included.
void ForEachSegment(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
  for (Transform* child : object.transform().children()) {
    visit(*child->gameObject());
    ForEachSegment(*child->gameObject(), visit);
  }
}

TEST_F(GameLooksTest, EveryDeadlySegmentOfEveryRingIsStripedAndNoSafeOneIs) {
  int deadlySegments = 0;
  for (const auto* set : {&templates.facil, &templates.medio, &templates.dificil}) {
    for (const Template& ring : *set) {
      GameObject* made = Instantiate(ring);
      ForEachSegment(*made, [&](const GameObject& segment) {
        const auto* mesh = segment.GetComponent<MeshRenderer>();
        if (!mesh) return;
        if (segment.CompareTag(torre::tags::kMuerte)) {
          ++deadlySegments;
          EXPECT_EQ(mesh->sharedMaterial()->shader, ShaderKind::LitStriped) << ring.name;
        } else {
          EXPECT_NE(mesh->sharedMaterial()->shader, ShaderKind::LitStriped) << ring.name;
        }
      });
      Destroy(made);
    }
  }
  EXPECT_GT(deadlySegments, 0);
}

// A coin reads as a gold coin: a gold face inside a darker gold rim. A boost is its
// capsule with chevrons under it, all in the power-up colour.
TEST_F(GameLooksTest, ACoinIsAGoldFaceInADarkerRimAndABoostHasChevronsUnderIt) {
  const auto gold = [](glm::ivec3 p) { return p.r > p.g && p.g > p.b && p.b < p.g * 0.6f && p.r > 150; };
  GameObject* coin = Instantiate(templates.moneda);
  // Straight in front of the camera, whatever the coin's own offset in its ring.
  coin->transform().SetPosition(-coin->transform().Find("Mover/Escala/Giro/Forma")->position() + glm::vec3(-1, 0, 0));
  templates.powerUpMaterial->color = Color(0.2f, 0.4f, 1);
  GameObject* boost = Instantiate(templates.boost);
  boost->transform().SetPosition({1, 0.5f, 0});
  DrawOneFrame();
  const auto at = [&](glm::vec3 world) { return glm::ivec3(Pixel(glm::vec2(camera->WorldToScreenPoint(world)))); };
  const glm::ivec3 face = at({-1, 0, 0});
  const glm::ivec3 rim = at({-1.22f, 0, 0});
  EXPECT_TRUE(gold(face)) << face.r << "," << face.g << "," << face.b;
  EXPECT_TRUE(gold(rim)) << rim.r << "," << rim.g << "," << rim.b;
  EXPECT_GT(face.r + face.g + face.b, rim.r + rim.g + rim.b + 60) << "the face stands out of its rim";
  const auto powerUp = [](glm::ivec3 p) { return p.b > 200 && p.r < 80; };
  EXPECT_TRUE(powerUp(at({1, 0.5f, 0}))) << "the capsule";
  // Under it, each chevron's two strokes rise from the middle to either side: a V.
  for (const float below : {0.55f, 0.8f}) {
    SCOPED_TRACE(testing::Message() << "chevron " << below << " under it");
    const float bottom = 0.5f - below;
    for (const float side : {-0.17f, 0.17f}) {
      EXPECT_TRUE(powerUp(at({1 + side, bottom + 0.14f, 0}))) << "a stroke ends high at the side";
      EXPECT_FALSE(powerUp(at({1 + side, bottom + 0.02f, 0}))) << "a stroke ends low at the side: it points up";
    }
  }
}

}  // namespace
