// The screens around a run as the GL renderer draws them at two phone shapes (9:16 and
// 9:20): the pause screen and the settings over it, the level-complete celebration, the ad's card, the start screen's
// prompt clear of the ball, the skill buttons' two looks and the store's skill cards. Saved for a look with
// TORRE_SHOT_DIR.
#include <gtest/gtest.h>

#include "app/ad_panel_view.h"
#include "ball/orbit.h"
#include "e2e/gl/gl_game_fixture.h"
#include "game/pause_controller.h"
#include "localisation/strings.h"
#include "platform/adsdk/ads.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "scenes/ball_pictures.h"
#include "scenes/scenes.h"
#include "scenes/store_prices.h"
#include "scenes/tuning.h"
#include "store/boost_button_controller.h"
#include "store/skill_button_look.h"
#include "store/skills_hud_controller.h"
#include "store/store_sections_controller.h"

namespace {

using platform::GameObject;

template <int Width, int Height>
class PolishGlTest : public testing_support::GameScreensGlTest {
 protected:
  void SetUp() override {
    windowSize = {Width, Height};
    GameScreensGlTest::SetUp();
  }
  void TapOn(const GameObject& object) { TapAt(object.GetComponent<platform::RectTransform>()->screenRect().center()); }
  void PressEscape() {
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(1);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    PlayFrames(1);
  }
  [[nodiscard]] static torre::PauseController& Pause() {
    return *GameObject::Find("Canvas")->GetComponent<torre::PauseController>();
  }

  void PauseScreen() {
    BootAndDraw();
    if (HasFatalFailure()) return;
    TapAt(Centre());
    Play(0.4);
    PressEscape();
    ASSERT_TRUE(Pause().paused());
    Shot("pause");
    const platform::Text& title = *Pause().title;
    EXPECT_FALSE(title.text.empty());
    EXPECT_GE(TextContrast(title), 4.5f) << title.text;
    TapOn(*Pause().settings->gameObject());
    ASSERT_TRUE(gm().configUI->activeInHierarchy());
    Shot("pause-settings");
    // The panel lies over the pause, whole on the screen with its close button.
    const platform::Rect panel = gm().configUI->template GetComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(panel.min().x, 0);
    EXPECT_LE(panel.max().x, static_cast<float>(size.x) + 0.5f);
    TapOn(*gm().configUI->transform().Find("configCerrar")->gameObject());
    EXPECT_FALSE(gm().configUI->activeInHierarchy());
    EXPECT_TRUE(Pause().paused());
  }

  // The prompt's lines and the best score hold no part of the bouncing ball at any height of its bounce.
  void PromptClearOfTheBall() {
    BootAndDraw();
    if (HasFatalFailure()) return;
    Play(1.5);  // the ball's first fall onto the ring, then its steady bounce
    const platform::Camera& camera = *platform::Camera::main();
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      PlayFrames(1);
      const glm::vec3 ball = gm().player->transform().position();
      const glm::vec3 up{0, torre::tuning::kBallRadius * 1.3f, 0};  // with the stretch of the bounce
      lowest = std::min(lowest, camera.WorldToScreenPoint(ball - up).y);
      highest = std::max(highest, camera.WorldToScreenPoint(ball + up).y);
    }
    Shot("start");
    for (const platform::Text* line : {gm().tapUI.get(), gm().toStartUI.get(), gm().bestScoreUI.get()}) {
      const platform::Rect r = line->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
      EXPECT_TRUE(r.min().y > highest || r.max().y < lowest)
          << line->text << " at " << r.min().y << ".." << r.max().y << ", the ball " << lowest << ".." << highest;
      EXPECT_LE(r.max().y, static_cast<float>(size.y));
    }
  }

  // Unusable on the start screen and without any owned; usable in a run with one.
  void SkillButtonsLooks() {
    platform::PlayerPrefs::SetInt("skill_boost", 2);
    BootAndDraw();
    if (HasFatalFailure()) return;
    auto* look = gm().botonSkillBoostUI->gameObject()->template GetComponent<torre::SkillButtonLook>();
    ASSERT_NE(look, nullptr);
    Shot("skills-start");
    EXPECT_FALSE(look->showsUsable());
    const glm::ivec3 unusable = Pixel(OnScreen(*look, {0.5f, 0.12f}));
    EXPECT_TRUE(Near(unusable, torre::SkillButtonLook::kUnusableFace, 14)) << "opaque grey face";
    TapAt(Centre());
    Play(0.3);
    Shot("skills-run");
    EXPECT_TRUE(look->showsUsable());
    EXPECT_TRUE(Near(Pixel(OnScreen(*look, {0.5f, 0.12f})), look->usableFace, 14)) << "opaque in the skill's colour";
  }

  void StoreSkills() {
    BootAndDraw();
    if (HasFatalFailure()) return;
    TapOn(*gm().skillsHUDUI->buySkillsButton);
    ASSERT_TRUE(gm().starStoreUI->activeSelf());
    PlayFrames(2);
    Shot("store-skills");
    GameObject* section =
        gm().starStoreUI->template GetComponent<torre::StoreSectionsController>()->sectionSkills.get();
    int lines = 0;
    for (platform::Text* text : section->GetComponentsInChildren<platform::Text>()) {
      if (text->gameObject()->name != "descripcion") continue;
      ++lines;
      EXPECT_FALSE(text->text.empty());
      EXPECT_GE(TextContrast(*text), 4.5f) << text->text;
    }
    EXPECT_EQ(lines, 2) << "one line for Boost, one for Shield";
  }

  // The finish: confetti over the view, then the panel with the title, the score, the
  // stars, the challenges done and the next level, each reading on it and on the screen.
  void LevelComplete() {
    BootAndDraw({}, 1);
    if (HasFatalFailure()) return;
    TapAt(Centre());
    torre::GameManager& run = gm();
    run.monedasAgarradas = 4;
    run.plataformasAct = run.totalPlataformas;
    const float finishHeight = run.alturaPlataforma;
    run.NuevaPlataforma();
    glm::vec3 at = run.player->transform().position();
    at.y = finishHeight + 1.0f;
    run.player->transform().SetPosition(at);
    run.playerRigidbody->SetVelocity(glm::vec3(0));
    ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0));
    Play(0.35);
    Shot("complete-confetti");
    Play(1.2);
    Shot("complete-rewards");
    for (const platform::Text* line : {run.winScreen_LevelUI.get(), run.completeScoreUI.get(),
                                       run.winScreen_ChallengesUI.get(), run.winScreen_NextLevelUI.get()}) {
      ASSERT_TRUE(line->gameObject()->activeInHierarchy()) << line->gameObject()->name;
      EXPECT_GE(TextContrast(*line), 4.5f) << line->text;
      const platform::Rect r = line->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
      EXPECT_GE(r.min().x, 0) << line->text;
      EXPECT_LE(r.max().x, static_cast<float>(size.x)) << line->text;
    }
  }

  // The simulated ad as a card of the game's own: a store ball and its price under the
  // ad's kind, the seconds the close button waits for or that it may be closed; the next ad, the next ball.
  void AdCard() {
    BootAndDraw();
    if (HasFatalFailure()) return;
    // The ball pictures are drawn in a scene that starts with the GL backend on.
    platform::SceneManager::Get().LoadScene(torre::kGameScene);
    Play(2.5);
    const torre::AdPanelView& view = *torre::AdPanelView::Create();
    platform::RewardedAd rewarded("rewarded-unit");
    rewarded.LoadAd(platform::AdRequest::Builder().Build());
    ASSERT_TRUE(PlayUntil([&] { return rewarded.IsLoaded(); }, 3.0));
    rewarded.Show();
    Play(0.5);
    platform::FullScreenAdPanel& panel = platform::AdNetwork::Current()->panel();
    ASSERT_TRUE(panel.covering());
    Shot("ad-rewarded");
    const platform::Transform& card = *GameObject::Find("AdPanel")->transform().Find("pagina")->Find("tarjeta");
    auto text = [&](const char* name) -> const platform::Text& {
      return *card.Find(name)->gameObject()->GetComponent<platform::Text>();
    };
    EXPECT_EQ(text("tipo").text, torre::Strings::AD_UI_REWARDED);
    EXPECT_EQ(text("titular").text, torre::Strings::AD_UI_IN_THE_STORE);
    EXPECT_GT(std::stoi(text("cuenta").text), 0) << "the countdown";
    const std::string firstBall(view.ball());
    EXPECT_EQ(text("precio").text, std::to_string(torre::store_prices::PriceOf(firstBall)));
    EXPECT_GT(torre::store_prices::PriceOf(firstBall), 0) << "a ball of the store, with a price";
    const std::string& picture = card.Find("imagen")->gameObject()->GetComponent<platform::Image>()->sprite;
    EXPECT_EQ(picture, torre::BallPictureName(firstBall));
    EXPECT_NE(platform::UISprites::Find(picture), nullptr) << "the ball's picture is drawn";
    for (const char* name : {"tipo", "titular", "precio", "cuenta"}) EXPECT_GE(TextContrast(text(name)), 4.5f) << name;

    panel.Dismiss();
    Play(0.2);
    ASSERT_FALSE(panel.covering());

    platform::InterstitialAd interstitial("interstitial-unit");
    interstitial.LoadAd(platform::AdRequest::Builder().Build());
    ASSERT_TRUE(PlayUntil([&] { return interstitial.IsLoaded(); }, 3.0));
    interstitial.Show();
    Play(0.2);
    ASSERT_TRUE(panel.covering());
    Shot("ad-interstitial");
    EXPECT_EQ(text("tipo").text, torre::Strings::AD_UI_ADVERTISEMENT);
    EXPECT_EQ(text("cuenta").text, torre::Strings::AD_UI_CLOSE_WHEN_READY) << "an interstitial closes at once";
    EXPECT_NE(view.ball(), firstBall) << "each ad shows the next ball";
    panel.Dismiss();
  }
};

using Polish9x16 = PolishGlTest<540, 960>;
using Polish9x20 = PolishGlTest<450, 1000>;

TEST_P(Polish9x16, ThePauseScreenAndTheSettingsOverIt) {
  PauseScreen();
}
TEST_P(Polish9x20, ThePauseScreenAndTheSettingsOverIt) {
  PauseScreen();
}
TEST_P(Polish9x16, TheStartPromptIsClearOfTheBall) {
  PromptClearOfTheBall();
}
TEST_P(Polish9x20, TheStartPromptIsClearOfTheBall) {
  PromptClearOfTheBall();
}
TEST_P(Polish9x16, SkillButtonsAreOpaqueAndShowWhetherTheyCanBeUsed) {
  SkillButtonsLooks();
}
TEST_P(Polish9x20, SkillButtonsAreOpaqueAndShowWhetherTheyCanBeUsed) {
  SkillButtonsLooks();
}
TEST_P(Polish9x16, LevelCompleteCelebratesWhatWasEarned) {
  LevelComplete();
}
TEST_P(Polish9x20, LevelCompleteCelebratesWhatWasEarned) {
  LevelComplete();
}
TEST_P(Polish9x16, TheAdIsACardWithAStoreBall) {
  AdCard();
}
TEST_P(Polish9x20, TheAdIsACardWithAStoreBall) {
  AdCard();
}
TEST_P(Polish9x16, TheStoreSaysWhatEachSkillDoes) {
  StoreSkills();
}
TEST_P(Polish9x20, TheStoreSaysWhatEachSkillDoes) {
  StoreSkills();
}

INSTANTIATE_TEST_SUITE_P(Patterns, Polish9x16, testing::Values(1, 13));
INSTANTIATE_TEST_SUITE_P(Patterns, Polish9x20, testing::Values(1, 13));

}  // namespace
