// The game as the player sees it, drawn by the GL renderer: the whole game scene booted
// headless in a real GL context, each screen probed for the pattern's colours where they
// belong (background, rings, deadly segments, the ball, the finish), in two patterns.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "app/platform_services.h"
#include "ball/moneda_controller.h"
#include "ball/orbit.h"
#include "debug/console.h"
#include "e2e/game_fixture.h"
#include "e2e/gl/gl_game_fixture.h"
#include "e2e/run_helpers.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "game/plus_score_controller.h"
#include "localisation/strings.h"
#include "platform/core/scene_manager.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/screenshot.h"
#include "platform/device/device.h"
#include "platform/headless/headless_loop.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shared/tags.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace {

using platform::Color;
using testing_support::GameScreensGlTest;

TEST_P(GameScreensGlTest, TheStartScreenShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  // The prompts' outlined letters lie over the few deadly tops in view: taken away for
  // this shot (whether they read is the contrast test's).
  gm().tapToStartUI->SetActive(false);
  gm().bestScoreUI->gameObject()->SetActive(false);
  Shot();
  ExpectPainted();
}

TEST_P(GameScreensGlTest, PlayShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  Play(0.5);
  Shot("play");
  ExpectPainted();
}

TEST_P(GameScreensGlTest, TheLostScreenKeepsThePatternBehindIt) {
  // At level 26 the tower opens with rest rings, whose thin spikes hide behind the lost
  // screen's panel; level 13's first rings show their deadly arcs past it.
  BootAndDraw({}, 13);
  if (HasFatalFailure()) return;
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  Play(1.0);
  ASSERT_TRUE(gm().youDiedUI->activeInHierarchy());
  Shot("lost");
  ExpectBackground();
  // Under the lost screen's panel little of the tower's deadly segments shows.
  ExpectRingsAndDeadly(1);
}

// The ball put just above the finish, so the level completes in a moment rather than a
// whole tower; the rings left above it are the ones in view.
TEST_P(GameScreensGlTest, TheFinishBurstsInTheDeadlyColourThenShowsTheFinishInTheBallColour) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  torre::GameManager& run = gm();
  run.plataformasAct = run.totalPlataformas;
  const float finishHeight = run.alturaPlataforma;
  run.NuevaPlataforma();
  platform::GameObject* finish = platform::GameObject::FindWithTag(torre::tags::kPlataformaFin);
  ASSERT_NE(finish, nullptr);
  glm::vec3 at = run.player->transform().position();
  at.y = finishHeight + 1.0f;
  run.player->transform().SetPosition(at);
  run.playerRigidbody->SetVelocity(glm::vec3(0));
  ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0)) << "the ball reached the finish";
  // The finish's burst fills the view in the deadly colour...
  Play(0.3);
  const platform::Ref<platform::GameObject> splash = run.playerCollision->salpicaduraFinalCamara;
  ASSERT_TRUE(splash && splash->activeInHierarchy()) << "the finish's burst is in front of the camera";
  const auto* burst = splash->GetComponent<platform::ParticleSystem>();
  ASSERT_GT(burst->particleCount(), 50u);
  Shot("confetti");
  const Color deadly = torre::colorMuerte(*pattern);
  for (const platform::Particle& p : burst->particles()) {
    ASSERT_NEAR(glm::distance(glm::vec4(p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a),
                              glm::vec4(deadly.r, deadly.g, deadly.b, deadly.a)),
                0.0f, 1e-4f)
        << "every piece in the deadly colour";
  }
  // ...and has faded before the scene restarts; the camera has zoomed in and the next
  // pattern is not chosen yet.
  Play(1.5);
  ASSERT_EQ(burst->particleCount(), 0u);
  Shot("complete");
  covered.push_back(
      platform::GameObject::Find("completeBackdrop")->GetComponent<platform::RectTransform>()->screenRect());
  ExpectBackground(0.92f);  // the zoomed-in rings reach the edges lower down
  // Zoomed in on the finish, few deadly tops are in view: the rings give the light.
  const float light = ExpectRings();
  int painted = 0;
  for (const glm::ivec3 px : TopsOf(torre::tags::kPlataformaFin, finish->transform())) {
    painted += LitBy(px, torre::colorPlayer(*pattern), light);
  }
  EXPECT_GE(painted, 3) << "the finish in the ball colour";
}

// The splash: the title in white on night blue, the bar filling over the three seconds,
// and the game scene after them, not before.
TEST_P(GameScreensGlTest, TheSplashShowsTheTitleAndKeepsItsTime) {
  services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
  loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
  torre::RegisterScenes(platform::SceneManager::Get());
  platform::SceneManager::Get().LoadNow(0);
  services->render.SetBackend(renderer.get());
  Play(1.0);
  Shot("splash");
  const Color night{0.09f, 0.10f, 0.20f, 1};
  EXPECT_TRUE(Near(Pixel({2, 2}), night, 3)) << "the night blue behind";
  EXPECT_TRUE(Near(Pixel({size.x - 3.0f, size.y - 3.0f}), night, 3));
  int white = 0, outside = 0;
  for (int y = static_cast<int>(size.y * 0.21f); y < static_cast<int>(size.y * 0.29f); ++y) {
    for (int x = 0; x < size.x; ++x) {
      const bool lit = glm::all(glm::greaterThan(Pixel({x, y}), glm::ivec3(235)));
      (x > size.x * 0.1f && x < size.x * 0.9f ? white : outside) += lit;
    }
  }
  EXPECT_GT(white, size.x * size.y / 400) << "the title's letters";
  EXPECT_EQ(outside, 0) << "the title stays inside the screen";
  // A third of the bar is filled after one of the three seconds.
  const float unit = static_cast<float>(size.x) / 1080.0f;
  const Color fill{0.98f, 0.55f, 0.2f, 1};
  EXPECT_TRUE(Near(Pixel({size.x / 2.0f - 200 * unit, size.y * 0.13f}), fill, 20)) << "filled";
  EXPECT_FALSE(Near(Pixel({size.x / 2.0f + 200 * unit, size.y * 0.13f}), fill, 40)) << "still to fill";
  Play(1.8);
  EXPECT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kIntroScene) << "the splash keeps its time";
  Play(0.3);
  EXPECT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kGameScene);
}

// The shadow is a soft dark blob on the ring below the ball, and there is none while
// no surface is in reach.
TEST_P(GameScreensGlTest, TheBallsShadowIsADarkBlobOnTheRingBelow) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  platform::GameObject* shadow = platform::GameObject::Find("Sombra");
  ASSERT_NE(shadow, nullptr);
  auto* decal = shadow->GetComponent<platform::ShadowDecal>();
  const platform::Camera& camera = *platform::Camera::main();
  // On the start screen the ball bounces on the first ring: catch it low over a safe top.
  const auto overSafeTop = [&] {
    const glm::vec3 ball = gm().player->transform().position();
    const auto hit = platform::PhysicsWorld::Current().Raycast(ball, {0, -1, 0}, 0.6f);
    return hit && hit->collider && hit->collider->gameObject()->CompareTag(torre::tags::kPlataforma);
  };
  ASSERT_TRUE(PlayUntil(overSafeTop, 3.0)) << "the ball comes down on a safe segment";
  Shot("shadow");
  ASSERT_TRUE(decal->enabled());
  const float light = ExpectRings();
  const glm::vec3 centre = shadow->transform().position();
  const glm::ivec3 ring = glm::ivec3(glm::vec3(torre::colorPlataforma(*pattern).r, torre::colorPlataforma(*pattern).g,
                                               torre::colorPlataforma(*pattern).b) *
                                     (255.0f * light));
  // Beside the ball, half way to the blob's rim: darker than the lit ring, and no white.
  for (const float side : {-0.22f, 0.22f}) {
    const glm::ivec3 px = Pixel(glm::vec2(camera.WorldToScreenPoint(centre + glm::vec3(side, 0, 0))));
    EXPECT_LT(Luminance(px), Luminance(ring) * 0.85f) << "shadow at " << side;
    EXPECT_LT(Luminance(px), 0.8f) << "no white square";
  }
}

// The lost screen with the offer: the button stands out on its dark disc with its ring,
// the ball is not covered, and every text reads on its backdrop.
TEST_P(GameScreensGlTest, TheLostScreenOffersASecondChanceThatStandsOut) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  LieOnTheSurface();
  ASSERT_TRUE(PlayUntil([this] { return gm().botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  Play(0.5);
  Shot("lost-offer");
  torre::GameManager& run = gm();
  const platform::Camera& camera = *platform::Camera::main();
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  const platform::Rect button =
      run.botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(glm::distance(button.center(), ball), button.size.y * 0.5f + size.y * 0.03f) << "clear of the ball";
  const platform::Rect texts =
      platform::GameObject::Find("lostBackdrop")->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(texts.min().y, ball.y + size.y * 0.05f) << "the texts' panel is above the ball";
  EXPECT_TRUE(Near(Pixel(button.center() + glm::vec2(button.size.x * 0.26f, 0)), {0.98f, 0.55f, 0.2f, 1}, 12))
      << "the button's orange face";
  // The ring drains from the top, clockwise: after half a second of four, the start of
  // the sweep is gone and the rest is still there.
  const glm::vec2 c = button.center();
  const float r = button.size.x * 0.5f * 244.0f / 280.0f * 0.9f;
  EXPECT_TRUE(Near(Pixel(c + glm::vec2(-r, 0)), Color::white(), 30)) << "the ring still left";
  EXPECT_FALSE(Near(Pixel(c + glm::vec2(-r * 0.38f, r * 0.92f)), Color::white(), 30)) << "the ring drained";
  EXPECT_TRUE(Near(Pixel(c + glm::vec2(r * 0.38f, r * 0.92f)), Color::white(), 30)) << "the ring drains from the top";
  for (const platform::Text* label : {run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.finalScoreUI.get(),
                                      run.secondChanceUI.get(), run.tapToRestartUI.get()}) {
    EXPECT_GE(TextContrast(*label), 4.5f) << label->text;
  }
}

// Every text of the start, lost and complete screens against what is behind its glyphs,
// in every pattern.
class TextContrastGlTest : public GameScreensGlTest {
 protected:
  void ExpectReadable(std::initializer_list<const platform::Text*> labels, const char* screen) {
    for (const platform::Text* label : labels) {
      if (!label || label->text.empty() || !label->gameObject()->activeInHierarchy()) continue;
      const float contrast = TextContrast(*label);
      lowest = std::min(lowest, contrast);
      EXPECT_GE(contrast, 4.5f) << screen << ": " << label->text;
    }
  }
  float lowest = 21;
};

TEST_P(TextContrastGlTest, EveryTextReadsOnEveryPattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  Shot("contrast-start");
  ExpectReadable({run.scoreUI.get(), run.tapUI.get(), run.toStartUI.get(), run.bestScoreUI.get(), run.estrellasUI.get(),
                  run.currentLevelUI.get(), run.nextLevelUI.get()},
                 "start");
  TapAt(Centre());
  // A "+N" in the ring colour, as a pass scores it, on whatever the pattern puts behind it.
  platform::GameObject* label =
      platform::Instantiate(run.playerCollision->plusScoreUI, &run.playerCollision->canvas_HUD->transform());
  ASSERT_NE(label, nullptr);
  label->GetComponent<torre::PlusScoreController>()->Show(12, torre::colorPlataforma(*pattern));
  Shot("contrast-plus");
  ExpectReadable({label->GetComponent<platform::Text>()}, "play");
  label->SetActive(false);
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  Shot("contrast-lost");
  ExpectReadable({run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.finalScoreUI.get(),
                  run.secondChanceUI.get(), run.tapToRestartUI.get()},
                 "lost");
  std::printf("contrast pattern %d: lowest %.1f:1\n", GetParam(), lowest);
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, TextContrastGlTest, testing::Range(0, 14));

// Other window shapes, 4:3 landscape and 9:21 portrait: the start and lost screens keep
// their texts on the screen, readable, and the pattern behind them.
template <int Width, int Height>
class WindowShapeGlTest : public TextContrastGlTest {
 protected:
  void SetUp() override {
    windowSize = {Width, Height};
    TextContrastGlTest::SetUp();
  }
  void ExpectShapeHolds() {
    if (HasFatalFailure()) return;
    torre::GameManager& run = gm();
    Shot("shape-start");
    ExpectBackground(0.75f);
    ExpectReadable({run.scoreUI.get(), run.tapUI.get(), run.toStartUI.get(), run.bestScoreUI.get(),
                    run.estrellasUI.get(), run.currentLevelUI.get()},
                   "start");
    TapAt(Centre());
    ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
    ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
    Shot("shape-lost");
    ExpectReadable(
        {run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.secondChanceUI.get(), run.tapToRestartUI.get()},
        "lost");
    const platform::Rect button =
        run.botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(button.min().y, 0);
    EXPECT_LE(button.max().y, size.y);
  }
};
using Landscape4x3GlTest = WindowShapeGlTest<640, 480>;
using Portrait9x21GlTest = WindowShapeGlTest<270, 630>;

TEST_P(Landscape4x3GlTest, TheScreensHold) {
  BootAndDraw();
  ExpectShapeHolds();
}
TEST_P(Portrait9x21GlTest, TheScreensHold) {
  BootAndDraw();
  ExpectShapeHolds();
}
INSTANTIATE_TEST_SUITE_P(Patterns, Landscape4x3GlTest, testing::Values(1, 11));
INSTANTIATE_TEST_SUITE_P(Patterns, Portrait9x21GlTest, testing::Values(1, 11));

// A window one pixel square (a minimised window on some desktops): the game draws and
// plays a run to its end without a GL error, a crash or a stray value in the layout.
class TinyWindowGlTest : public GameScreensGlTest {
 protected:
  void SetUp() override {
    windowSize = {1, 1};
    GameScreensGlTest::SetUp();
  }
};

TEST_P(TinyWindowGlTest, TheGameDrawsAndPlaysInAOnePixelWindow) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  ASSERT_EQ(size, glm::ivec2(1, 1));
  Shot();
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([this] { return gm().youDiedUI->activeInHierarchy(); }, 4.0));
  Shot();
  const platform::Rect offer =
      gm().botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(std::isfinite(offer.size.x) && std::isfinite(offer.size.y) && offer.size.x > 0);
}
INSTANTIATE_TEST_SUITE_P(Patterns, TinyWindowGlTest, testing::Values(1));

// Revived: play is back, with no lost-coins text hanging over it, and a smash after a
// long fall shows the ring's pieces.
TEST_P(GameScreensGlTest, TheRevivalReturnsToACleanPlayScreen) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  run.monedasAgarradas = 2;  // a loss to show at the death
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  run.usarSegundaChance();
  Play(0.5);
  Shot("revival");
  EXPECT_FALSE(run.youDiedUI->activeInHierarchy());
  const auto* coins = run.monedasPierdeObj->GetComponent<platform::TextMesh>();
  EXPECT_TRUE(!run.monedasPierdeObj->activeInHierarchy() || coins->text.empty())
      << "the lost coins are not said again over play: " << coins->text;
  const platform::Camera& camera = *platform::Camera::main();
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball, uncovered";
  EXPECT_GE(TextContrast(*run.scoreUI), 4.5f);

  run.playerCollision->combo = 4;  // a long fall: the next ring is smashed
  ASSERT_TRUE(PlayUntil([&] { return run.playerCollision->combo == 0; }, 3.0)) << "the ball met a ring";
  Play(0.1);
  Shot("smash");
}

// The coin texts: a pickup's "+N" sits above the ball, on the screen; the coins lost at a
// death rise between the ball and the lost screen's panel, clear of the prompt.
TEST_P(GameScreensGlTest, TheCoinTextsStayClearOfTheBallAndThePrompts) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  const platform::Camera& camera = *platform::Camera::main();
  // A coin where the ball is on its way down (where coins are met), taken.
  ASSERT_TRUE(PlayUntil([&] { return run.playerRigidbody->velocity().y < -2; }, 2.0));
  const glm::vec3 at = run.player->transform().position();
  platform::GameObject* coin = torre::ObjectPooler::Instance->SpawnFromPool(
      "Moneda", glm::vec3(0, at.y - 0.9f, 0), glm::quat(1, 0, 0, 0), &run.orbit_World->transform());
  ASSERT_NE(coin, nullptr);
  coin->GetComponent<torre::MonedaController>()->Agarrada(140);
  PlayFrames(2);
  Shot("coin-pickup");
  const platform::TextMesh& plus = *coin->GetComponentInChildren<platform::TextMesh>();
  EXPECT_EQ(plus.text, "+140");
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  const glm::vec2 text(camera.WorldToScreenPoint(plus.transform().position()));
  EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball shows through";
  EXPECT_GT(text.y, ball.y) << "above the ball";
  EXPECT_GT(text.x, size.x * 0.2f) << "clear of the screen's edge";
  EXPECT_LT(text.x, size.x * 0.8f) << "clear of the screen's edge";

  run.monedasAgarradas = 2;
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  LieOnTheSurface();
  Play(0.5);
  Shot("coins-lost");
  const auto& lost = *run.monedasPierdeObj->GetComponent<platform::TextMesh>();
  ASSERT_TRUE(run.monedasPierdeObj->activeInHierarchy());
  EXPECT_EQ(lost.text, "-14");
  const glm::vec2 dead(camera.WorldToScreenPoint(run.player->transform().position()));
  const glm::vec2 minus(camera.WorldToScreenPoint(lost.transform().position()));
  EXPECT_GT(minus.y, dead.y) << "above the ball";
  const platform::Rect prompt = run.tapToRestartUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(minus.y, prompt.max().y) << "clear of the prompt";
  const platform::Rect panel =
      platform::GameObject::Find("lostBackdrop")->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(minus.y < panel.min().y || minus.y > panel.max().y) << "not on the lost screen's texts";
}

// With no ad to offer, the lost screen says to try again later in its red, readable on
// the panel.
TEST_P(GameScreensGlTest, TryAgainLaterReadsOnTheLostScreen) {
  platform::AdNetworkSettings noAds;
  noAds.fill = platform::AdFill::NoFill;
  BootAndDraw(noAds);
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.pleasewaitUI->text == torre::Strings::TRY_AGAIN_LATER_UI; }, 4.0));
  Shot("try-again-later");
  EXPECT_GE(TextContrast(*run.pleasewaitUI), 4.5f);
}

// Pattern 1: orange rings, white deadly segments, a dark axis on a pale background;
// pattern 11: blue rings, dark blue deadly segments, a crimson ball on orange.
TEST_P(GameScreensGlTest, TheConsoleDrawsOverTheGameAndLeavesTheRestAsTheGameDrewIt) {
  if (window->api() != platform::GraphicsApi::DesktopGL) GTEST_SKIP() << "ImGui draws on desktop GL only";
  BootAndDraw();
  if (HasFatalFailure()) return;
  std::string error;
  auto gui = platform::ImGuiLayer::Create(*window, error);
  ASSERT_NE(gui, nullptr) << error;
  platform::GameObject* aids = platform::GameObject::Find("DebugAids");
  ASSERT_NE(aids, nullptr);
  auto* console = aids->GetComponent<torre::Console>();
  console->show = true;
  platform::Debug::LogError("a red line");
  PlayFrames(1);

  // The same game state drawn twice, the second time with the GUI pass over it.
  auto draw = [&](bool withGui) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->DrawFrame(size);
    if (withGui) {
      gui->Begin();
      engine->SendGUI();
      gui->End();
    }
    std::vector<std::uint8_t> read(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    return read;
  };
  draw(true);  // ImGui lays a new window out on its first pass
  const std::vector<std::uint8_t> game = draw(false);
  const std::vector<std::uint8_t> over = draw(true);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const platform::Rect area = console->windowRect;  // top-left origin, as ImGui's
  int changedInside = 0;
  int changedOutside = 0;
  bool redText = false;
  for (int row = 0; row < size.y; ++row) {
    for (int x = 0; x < size.x; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * size.x + x) * 4;
      const bool changed = !std::equal(&game[at], &game[at] + 3, &over[at]);
      const bool inside = area.Contains({static_cast<float>(x), static_cast<float>(size.y - 1 - row)});
      if (!changed) continue;
      ++(inside ? changedInside : changedOutside);
      redText = redText || (inside && over[at] > 200 && over[at + 1] < 60 && over[at + 2] < 60);
    }
  }
  EXPECT_EQ(changedOutside, 0) << "the game beneath the console is as the game drew it";
  EXPECT_GT(changedInside, static_cast<int>(area.width() * area.height()) / 2) << "the console covers its rect";
  EXPECT_TRUE(redText) << "the error line in red";
}

INSTANTIATE_TEST_SUITE_P(Patterns, GameScreensGlTest, testing::Values(1, 11));

}  // namespace
