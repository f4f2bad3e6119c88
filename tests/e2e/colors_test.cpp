// The colour pattern across scenes: each completed level paints the next scene in the
// next pattern; a ball with a colour of its own keeps it in its trail through a boost.
#include <gtest/gtest.h>

#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/storage/player_prefs.h"
#include "run_helpers.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace {

using platform::Color;
using testing_support::GameTest;

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_TRUE(torre::SameColor(actual, expected))
      << what << ": (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") is not ("
      << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// The colour a ring's segment of `tag` is drawn with: a hard ring, which has both kinds,
// made from the scene's own template.
Color SegmentColor(torre::GameManager& run, const char* tag) {
  platform::GameObject* ring = platform::Instantiate(run.plataformas_dificil.at(0));
  Color color;
  bool found = false;
  for (platform::Transform* child : ring->transform().children()) {
    auto* mesh = child->gameObject()->GetComponent<platform::MeshRenderer>();
    if (!found && mesh && child->gameObject()->CompareTag(tag)) {
      color = mesh->sharedMaterial()->color;
      found = true;
    }
  }
  platform::Destroy(ring);
  EXPECT_TRUE(found) << "no drawn segment tagged " << tag;
  return color;
}

// The scene looks like the pattern: background, rings, deadly segments, the ball.
void ExpectScenePainted(torre::GameManager& run, const torre::ColorPattern& p) {
  ExpectColor(platform::Camera::main()->backgroundColor, torre::colorGradienteMax(p), "background");
  ExpectColor(SegmentColor(run, "Plataforma"), torre::colorPlataforma(p), "ring");
  ExpectColor(SegmentColor(run, "Muerte"), torre::colorMuerte(p), "deadly segment");
}

class ColorsTest : public GameTest {
 protected:
  std::shared_ptr<torre::ColorPattern> FileCurrent() {
    auto file = torre::ReadSaveFile<torre::GameSettings>(torre::Settings::kFileName);
    EXPECT_TRUE(file.has_value());
    return file ? file->currentPattern : nullptr;
  }
};

TEST_F(ColorsTest, ACompletedLevelStartsTheNextSceneInTheNextPatternAndADeathDoesNot) {
  Boot();
  const std::shared_ptr<torre::ColorPattern> first = FileCurrent();
  ASSERT_TRUE(first) << "the launch writes the first-run settings file";
  EXPECT_TRUE(torre::SamePattern(*first, *torre::Settings::patterns[0]));
  ExpectScenePainted(gm(), *torre::Settings::patterns[0]);
  std::vector<torre::ColorPattern> seen{*torre::Settings::patterns[0]};
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    const platform::Ref<torre::GameManager> before(&gm());
    TapAt(Centre());
    gm().CompleteLevel();
    Play(gm().restartDelay - 0.2);
    EXPECT_TRUE(torre::SamePattern(*FileCurrent(), seen.back())) << "no new pattern before the scene ends";
    ASSERT_TRUE(PlayUntil([&] { return !before && gm().levelStartUI; }, 2)) << "the next scene";
    Play(0.1);  // its first frame builds the rings
    const std::shared_ptr<torre::ColorPattern> next = FileCurrent();
    for (const auto& earlier : seen) EXPECT_FALSE(torre::SamePattern(*next, earlier));
    ExpectScenePainted(gm(), *next);
    seen.push_back(*next);
    Play(2.0);
  }

  // A death and a restart keep the pattern.
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(gm()); }, 2));
  Play(2.1);
  const platform::Ref<torre::GameManager> dead(&gm());
  gm().RestartLevel();
  ASSERT_TRUE(PlayUntil([&] { return !dead && gm().levelStartUI; }, 2));
  Play(0.1);
  EXPECT_TRUE(torre::SamePattern(*FileCurrent(), seen.back()));
  ExpectScenePainted(gm(), seen.back());
}

TEST_F(ColorsTest, ABallWithItsOwnColourKeepsItInItsTrailThroughABoost) {
  platform::PlayerPrefs::SetString("selected_ball", "Heart");
  Boot();
  const Color heart{0.735849f, 0, 0, 1};
  torre::PlayerCollision& ball = *gm().playerCollision;
  const torre::ColorPattern& pattern = *torre::Settings::currentPattern;
  ExpectColor(ball.playerMat->color, heart, "the ball");
  ExpectColor(ball.colorBola, heart, "its splashes");
  ExpectColor(ball.playerTrail->colorGradient.Evaluate(0), {heart.r, heart.g, heart.b, 0.63f}, "its trail");
  ExpectColor(SegmentColor(gm(), "Plataforma"), torre::colorPlataforma(pattern), "the rings keep the pattern's colour");

  TapAt(Centre());
  ball.EntroBoost(true);
  ExpectColor(ball.playerMat->color, Color::red(), "fire");
  ExpectColor(ball.playerTrail->colorGradient.Evaluate(0), {1, 0, 0, 0.63f}, "fire trail");

  // The next contact ends the boost: the pattern's ball colour on the ball, the saved
  // gradients of the ball's own colour on its trail and particles.
  testing_support::Trap trap = testing_support::MakeTrap(gm(), 0.5f);
  trap.segment->tag = "Plataforma";
  ball.detectCollision = true;
  ball.OnCollisionEnter(testing_support::ContactWith(*trap.segment));
  ExpectColor(ball.playerMat->color, torre::colorPlayer(pattern), "the ball after the boost");
  ExpectColor(ball.destruccionPlataformaMat->color, torre::colorPlataforma(pattern), "debris after the boost");
  ExpectColor(ball.playerTrail->colorGradient.Evaluate(0), {heart.r, heart.g, heart.b, 0.63f},
              "the trail after the boost");
}

// The colours of the moment, not of the scene start: what a pass and a coin show follows
// the pattern when it changes.
TEST_F(ColorsTest, FloatingScoresAndCoinTextsTakeTheCurrentPatternsColours) {
  Boot();
  torre::GameManager& run = gm();
  TapAt(Centre());
  torre::Settings::currentPattern = torre::Settings::patterns[11];
  const torre::ColorPattern& now = *torre::Settings::currentPattern;
  torre::PlayerCollision& ball = *run.playerCollision;

  platform::GameObject* ring = run.plataformasActivas.front().get();
  platform::Collider* pass = nullptr;
  for (platform::Collider* c : ring->GetComponentsInChildren<platform::Collider>()) {
    if (c->isTrigger() && c->gameObject()->CompareTag("Plataforma")) pass = c;
  }
  ASSERT_NE(pass, nullptr);
  ball.detectCollision = true;
  ball.OnTriggerEnter(*pass);
  platform::Text* plus = nullptr;
  for (platform::Text* label : ball.canvas_HUD->GetComponentsInChildren<platform::Text>()) {
    if (label->text.starts_with("+")) plus = label;
  }
  ASSERT_NE(plus, nullptr) << "a floating score";
  ExpectColor(plus->color, torre::colorPlataforma(now), "the floating score");

  platform::GameObject* coin = platform::Instantiate(run.moneda);
  ball.detectCollision = true;
  ball.OnTriggerEnter(*coin->GetComponent<platform::Collider>());
  auto* text = coin->GetComponentInChildren<platform::TextMesh>();
  EXPECT_EQ(text->text, "+" + std::to_string(run.valorMoneda));
  ExpectColor(text->GetColor(), torre::colorPlayer(now), "the coin's total");
}

}  // namespace
