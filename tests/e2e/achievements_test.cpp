// The achievement check at a scene start and its completion pop-ups, in the whole game:
// what a completed level shows at the next start, and how taps skip the pop-ups.
#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "game/game_manager.h"
#include "game_fixture.h"
#include "localisation/strings.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/achievement_completed_controller.h"
#include "scenes/achievement_pop_ups.h"

namespace {

using testing_support::GameTest;
namespace timing = torre::achievement_pop_ups;

class AchievementPopUps : public GameTest {
 protected:
  void TearDown() override {
    platform::Device::SetLanguageOverride(std::nullopt);
    GameTest::TearDown();
  }

  // A returning player with a level completed and 260 jumps: three entries to show,
  // "Complete 1 level", "Jump 100 times", "Jump 250 times". The game scene has just
  // started and the background is fading in.
  void LaunchWithThreeToShow() {
    SeedSave([] {
      torre::Data::level = 2;
      torre::Data::saltosHechos = 260;
    });
    Launch();
    ASSERT_TRUE(gm().mostrandoLogros);
    ASSERT_TRUE(gm().hudUI_BackgroundLogros->activeSelf());
    ASSERT_FALSE(PopUpShown()) << "still fading in";
  }

  [[nodiscard]] torre::AchievementCompletedController& PopUp() const {
    return *gm().achievementCompletedUI->GetComponent<torre::AchievementCompletedController>();
  }
  [[nodiscard]] bool PopUpShown() const { return gm().achievementCompletedUI->activeSelf(); }
  [[nodiscard]] std::string Showing() const { return PopUpShown() ? PopUp().desc->text : "(none)"; }

  // The sequence ended: the pop-up hidden, the background faded out, the touches back.
  void ExpectOver() {
    EXPECT_FALSE(PopUpShown());
    ASSERT_TRUE(PlayUntil([&] { return !gm().mostrandoLogros; }, timing::kFadeOutSeconds + 0.1));
    EXPECT_FALSE(gm().hudUI_BackgroundLogros->activeSelf());
  }

  // Two fingers down in one frame, then up.
  void TwoFingerTap() {
    loop->Press(Centre(), 0);
    loop->Press(Centre() + glm::vec2(200, 0), 1);
    PlayFrames(1);
    loop->Release(0);
    loop->Release(1);
    PlayFrames(1);
  }
};

class FirstLevel : public AchievementPopUps, public ::testing::WithParamInterface<int> {};

TEST_P(FirstLevel, AFreshPlayerWhoCompletesLevelOneSeesItsPopUpAtTheNextSceneStart) {
  const int language = GetParam();
  platform::Device::SetLanguageOverride(language);
  Boot();
  torre::GameManager& run = gm();
  EXPECT_FALSE(run.mostrandoLogros) << "nothing completed yet";
  EXPECT_FALSE(run.hudUI_BackgroundLogros->activeSelf());
  TapAt(Centre());
  ASSERT_TRUE(run.playerOrbit->enabled());
  run.CompleteLevel();
  const platform::Ref<torre::GameManager> before(&run);
  ASSERT_TRUE(PlayUntil([&] { return !before; }, run.restartDelay + 0.1)) << "the next level loaded";

  torre::GameManager& next = gm();
  // The caption belongs to the achievements screen, which this scene does not build here.
  next.progresoAchievementsUI = platform::CreateUIObject("progresoAchievementsUI")->AddComponent<platform::Text>();
  PlayFrames(1);
  EXPECT_TRUE(next.mostrandoLogros);
  EXPECT_TRUE(next.hudUI_BackgroundLogros->activeSelf());
  EXPECT_EQ(torre::Data::estrellas, 1);
  EXPECT_EQ(SavedData().estrellas, 1) << "the reward is saved before it is shown";
  EXPECT_EQ(next.progresoAchievementsUI->text, "1/98");
  EXPECT_EQ(next.achievementsTapToSkipUI->text, ">\u00A0" + torre::Strings::TAP_TO_SKIP_UI + "\u00A0<");

  ASSERT_TRUE(PlayUntil([&] { return PopUpShown(); }, timing::kFadeInSeconds + 0.1)) << "shown when the fade-in ends";
  EXPECT_EQ(PopUp().desc->text,
            language == platform::SystemLanguage::Spanish ? "Completa 1 nivel" : "Complete 1 level");
  EXPECT_EQ(PopUp().progressAmount->text, "1/1");
  EXPECT_EQ(PopUp().progressPercent->text, "100%");
  EXPECT_EQ(PopUp().slider->value(), 1.0f);
  EXPECT_EQ(PopUp().stars->text, "1");
  EXPECT_FALSE(PopUp().audio_coinPickup->isPlaying());
  ASSERT_TRUE(PlayUntil([&] { return PopUp().audio_coinPickup->isPlaying(); }, timing::kSoundAtSeconds + 0.1))
      << "the chime sounds with the reward";

  // Played out, the one pop-up gives way to the fade-out, and then a tap starts the run.
  ASSERT_TRUE(PlayUntil([&] { return !PopUpShown(); }, timing::kPopUpSeconds));
  ASSERT_NO_FATAL_FAILURE(ExpectOver());
  TapAt(Centre());
  EXPECT_TRUE(next.playerOrbit->enabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstLevel,
                         ::testing::Values(platform::SystemLanguage::English, platform::SystemLanguage::Spanish));

TEST_F(AchievementPopUps, UntouchedEachPopUpPlaysOutAndCallsTheNext) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithThreeToShow());
  ASSERT_TRUE(PlayUntil([&] { return PopUpShown(); }, timing::kFadeInSeconds + 0.1));
  for (const char* entry : {"Complete 1 level", "Jump 100 times", "Jump 250 times"}) {
    EXPECT_EQ(Showing(), entry);
    Play(timing::kPopUpSeconds - 0.1);
    EXPECT_EQ(Showing(), entry) << "a pop-up holds for its whole animation";
    ASSERT_TRUE(PlayUntil([&] { return Showing() != entry; }, 0.3));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectOver());
}

TEST_F(AchievementPopUps, ATapDuringTheFadeInShowsTheFirstAtOnceAndTheFadeInsEndTheSecond) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithThreeToShow());
  TapAt(Centre());
  EXPECT_EQ(Showing(), "Complete 1 level");
  ASSERT_TRUE(PlayUntil([&] { return Showing() == "Jump 100 times"; }, timing::kFadeInSeconds))
      << "the first pop-up is cut short when the fade-in ends";
  TapAt(Centre());
  EXPECT_EQ(Showing(), "Jump 250 times");
  // A pop-up shown by a skip plays out as any other.
  Play(timing::kPopUpSeconds - 0.2);
  EXPECT_EQ(Showing(), "Jump 250 times");
  ASSERT_TRUE(PlayUntil([&] { return !PopUpShown(); }, 0.3));
  ASSERT_NO_FATAL_FAILURE(ExpectOver());
  EXPECT_EQ(torre::Data::estrellas, 1 + 5 + 10);
  EXPECT_FALSE(gm().playerOrbit->enabled()) << "the skipping taps started no run";
}

TEST_F(AchievementPopUps, TwoTouchesInOneFrameSkipTwoAndATapDuringTheLastEndsTheSequenceAtOnce) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithThreeToShow());
  ASSERT_TRUE(PlayUntil([&] { return PopUpShown(); }, timing::kFadeInSeconds + 0.1));
  TwoFingerTap();
  EXPECT_EQ(Showing(), "Jump 250 times");
  // On a button of the start screen: the tap goes to the pop-ups, not to the button below.
  const platform::RectTransform& config = *gm().botonConfigUI->gameObject()->GetComponent<platform::RectTransform>();
  TapAt(config.screenRect().center());
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(gm().mostrandoLogros) << "fading out";
  EXPECT_FALSE(gm().configUI->activeSelf()) << "the settings button never saw the tap";
  ASSERT_NO_FATAL_FAILURE(ExpectOver());
}

}  // namespace
