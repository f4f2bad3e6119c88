// The in-run skill buttons, the shield's countdown, the skills bar and the run's star counter.
#include <gtest/gtest.h>

#include "platform/storage/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "store/boost_button_controller.h"
#include "store/buy_skills_button_controller.h"
#include "store/estrellas_actuales_controller.h"
#include "store/shield_button_controller.h"
#include "store/shield_radial_controller.h"
#include "store/skills_hud_controller.h"
#include "store/store_fixture.h"
#include "store/store_sections_controller.h"

namespace torre {
namespace {

using platform::PlayerPrefs;

// Each builder wires a skill button by hand to the fixture's FakeRun, so a test reads the effect
// of a press from the run's counters and flags and from PlayerPrefs. No store is built here, so
// the inherited `store` stays null and helpers such as ItemNamed or Click must not be called.
class SkillsTest : public StoreTest {
 protected:
  BoostButtonController* Boost() {
    platform::GameObject* holder = platform::CreateUIObject("botonSkillBoostUI");
    auto* boost = holder->AddComponent<BoostButtonController>();
    boost->gm = run;
    boost->button = holder->AddComponent<platform::Button>();
    boost->text = platform::CreateUIObject("cantidad", &holder->transform())->AddComponent<platform::Text>();
    // The lambda copies the pointer, which stays good as long as the button does, since both
    // components sit on the same object.
    boost->button->onClick.AddListener([boost] { boost->ActivarBoost(); });  // as the scene binds it
    return boost;
  }
  ShieldButtonController* Shield(float duration) {
    platform::GameObject* holder = platform::CreateUIObject("botonSkillShieldUI");
    auto* shield = holder->AddComponent<ShieldButtonController>();
    shield->gm = run;
    shield->button = holder->AddComponent<platform::Button>();
    shield->image = platform::CreateUIObject("relleno", &holder->transform())->AddComponent<platform::Image>();
    shield->text = platform::CreateUIObject("cantidad", &holder->transform())->AddComponent<platform::Text>();
    shield->shield = platform::GameObject::Create("escudo");
    // The shield object starts hidden, so finding it active later proves that the press showed it.
    shield->shield->SetActive(false);
    shield->duration = duration;
    shield->button->onClick.AddListener([shield] { shield->ActivarEscudo(); });
    return shield;
  }
};

TEST_F(SkillsTest, TheBoostButtonNeedsAnOwnedBoostAndServesOnceAnAttempt) {
  BoostButtonController* boost = Boost();
  // Enabling has to come after this frame, because the button is unusable once its first frame has
  // run.
  Step();
  EXPECT_FALSE(boost->button->interactable());  // unusable from its first frame
  boost->ActivarBoton();
  EXPECT_FALSE(boost->button->interactable()) << "no boost owned";
  // A direct call goes round the disabled button, which shows that the method itself refuses when
  // no boost is owned.
  boost->ActivarBoost();
  EXPECT_EQ(run->boostsStarted, 0);

  // Two are owned so that one is left after the press. The refusal at the end can then come only
  // from the run's used flag, not from an empty stock.
  PlayerPrefs::SetInt("skill_boost", 2);
  boost->ActivarBoton();
  ASSERT_TRUE(boost->button->interactable());
  boost->button->Press();
  EXPECT_EQ(run->boostsStarted, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("skill_boost"), 1);
  EXPECT_EQ(boost->text->text, "1");
  EXPECT_FALSE(boost->button->interactable());
  EXPECT_EQ(run->clicks, 1);
  // A second chance enables the buttons again: this attempt's boost is spent.
  boost->ActivarBoton();
  EXPECT_FALSE(boost->button->interactable());
}

TEST_F(SkillsTest, TheShieldLastsItsDurationAndEmptiesItsImage) {
  PlayerPrefs::SetInt("skill_shield", 1);
  ShieldButtonController* shield = Shield(5);
  Step();
  shield->ActivarBoton();
  shield->button->Press();
  EXPECT_TRUE(run->shieldUp);
  EXPECT_TRUE(shield->shield->activeSelf());
  EXPECT_EQ(shield->text->text, "0");
  EXPECT_FALSE(shield->button->interactable());
  // 25 frames of 0.1 s are 2.5 s of the 5, so half the image is left. The tolerance of 0.03 is
  // wider than the 0.02 that one frame takes away.
  Steps(25, 0.1f);
  EXPECT_NEAR(shield->image->fillAmount(), 0.5f, 0.03f);
  EXPECT_TRUE(run->shieldUp);
  // 26 more frames bring the total to 5.1 s. The frame beyond 5 s keeps rounding in the summed
  // steps from leaving the shield up.
  Steps(26, 0.1f);
  EXPECT_FALSE(run->shieldUp);
  EXPECT_FALSE(shield->shield->activeSelf());
  EXPECT_FALSE(shield->unfill);
  EXPECT_FLOAT_EQ(shield->image->fillAmount(), 0);
  // The countdown value is back at 1 although the image stays empty, so the two must not be taken
  // for the same number after the end.
  EXPECT_FLOAT_EQ(shield->time, 1);
  // Once used, not again this attempt, and none is left anyway.
  shield->ActivarBoton();
  EXPECT_FALSE(shield->button->interactable());
}

TEST_F(SkillsTest, TheRadialDisplayEmptiesOnceAndStaysEmpty) {
  auto* radial = platform::CreateUIObject("radial")->AddComponent<ShieldRadialController>();
  radial->image = radial->gameObject()->AddComponent<platform::Image>();
  radial->duration = 2;
  // One second passes, which would have emptied half of the image if the countdown ran by itself.
  Steps(10, 0.1f);
  EXPECT_FLOAT_EQ(radial->image->fillAmount(), 1) << "it waits to be started";
  radial->StartUnfilling();
  Steps(10, 0.1f);
  EXPECT_NEAR(radial->image->fillAmount(), 0.5f, 0.01f);
  // These frames reach 3 s for a duration of 2, so the fill has to stop at 0 and not go below it
  // or start over.
  Steps(20, 0.1f);
  EXPECT_FLOAT_EQ(radial->image->fillAmount(), 0);
  // Unlike the shield button's flag, this one stays set after the image is empty.
  EXPECT_TRUE(radial->unfill);
}

TEST_F(SkillsTest, TheSkillsBarEasesToItsRunHeightAndHidesTheStoreButton) {
  platform::GameObject* bar = platform::CreateUIObject("skillsHUDUI");
  auto* skills = bar->AddComponent<SkillsHUDController>();
  skills->rect = bar->GetComponent<platform::RectTransform>();
  // The x of 30 is there to show at the end that moving the bar changes its height alone.
  skills->rect->SetAnchoredPosition({30, 200});
  skills->finalY = 200;
  skills->buySkillsButton = platform::CreateUIObject("buySkills", &bar->transform());
  Step();
  EXPECT_FLOAT_EQ(skills->currentY, 200);
  skills->Mover(-50);
  // The store button goes at once, before any frame has moved the bar.
  EXPECT_FALSE(skills->buySkillsButton->activeSelf());
  Step(0.05f);
  // A frame of 0.05 s covers half of the 250 between 200 and -50, which puts the bar at 75.
  EXPECT_NEAR(skills->rect->anchoredPosition().y, 200 - 250 * 0.5f, 0.01f);
  // With the distance halved each frame, the remaining 125 shrinks below what a float can tell
  // apart from -50, so the exact comparison holds.
  Steps(60, 0.05f);
  EXPECT_FLOAT_EQ(skills->rect->anchoredPosition().y, -50);
  EXPECT_FLOAT_EQ(skills->rect->anchoredPosition().x, 30);
}

TEST_F(SkillsTest, TheRunStarCounterAppearsAtZeroAndKeepsItsNumberWhenShown) {
  platform::GameObject* holder = platform::CreateUIObject("estrellasActualesUI");
  auto* counter = holder->AddComponent<EstrellasActualesController>();
  counter->texto = holder->AddComponent<platform::Text>();
  counter->texto->text = "old";
  holder->SetActive(false);
  counter->Habilitar();
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(counter->texto->text, "0");
  counter->SetCantidad(14);
  // The counter is already visible here, and enabling it again must not put it back to 0.
  counter->Habilitar();
  EXPECT_EQ(counter->texto->text, "14");
  counter->Deshabilitar();
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(SkillsTest, TheBuySkillsButtonOpensTheStoreOnTheSkillsSection) {
  platform::GameObject* screen = platform::CreateUIObject("starStoreUI");
  auto* sections = screen->AddComponent<StoreSectionsController>();
  sections->gm = run;
  sections->sectionBalls = platform::CreateUIObject("balls", &screen->transform());
  sections->sectionSkills = platform::CreateUIObject("skills", &screen->transform());
  auto* button = platform::CreateUIObject("buySkills")->AddComponent<BuySkillsButtonController>();
  button->gm = run;
  button->ssc = sections;
  // The click comes before the sections have had a frame. It therefore has to switch the sections
  // now and also clear the flag for their start, or the choice could be lost in the Step below.
  button->OnClick();
  EXPECT_EQ(run->storeToggles, 1);
  EXPECT_FALSE(sections->mostrarBolasOnStart);
  EXPECT_FALSE(sections->sectionBalls->activeSelf());
  EXPECT_TRUE(sections->sectionSkills->activeSelf());
  EXPECT_FLOAT_EQ(sections->fillerIzqSize, 0.5f);
  EXPECT_FLOAT_EQ(sections->fillerDerSize, 0);
  // The sections' first frame keeps the skills.
  Step();
  EXPECT_TRUE(sections->sectionSkills->activeSelf());
}

}  // namespace
}  // namespace torre
