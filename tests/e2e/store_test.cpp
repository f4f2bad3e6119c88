// The store in the whole game: the start screen's button and the back button and key
// open and close it, a bought ball plays in the next scene, skills bought there are
// used once an attempt (also across a second chance), coins show the run's stars, and
// rewarded advertisements pay stars three times a day.
#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "e2e/run_helpers.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "localisation/strings.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "progress/date_text.h"
#include "store/boost_button_controller.h"
#include "store/estrellas_actuales_controller.h"
#include "store/shield_button_controller.h"
#include "store/skills_hud_controller.h"
#include "store/store_controller.h"
#include "store/store_sections_controller.h"

namespace {

using platform::GameObject;
using platform::PlayerPrefs;
using testing_support::GameTest;

glm::vec2 CentreOf(const GameObject& object) {
  return object.GetComponent<platform::RectTransform>()->screenRect().center();
}

// An unset reference counts as not shown, and so does a button that is active itself but sits
// under a hidden parent.
bool Shown(const platform::Ref<platform::Button>& button) {
  return button && button->gameObject()->activeInHierarchy();
}

class Store : public GameTest {
 protected:
  // A returning player whose first level's achievement is paid, so no pop-up shows.
  void BootWith(int estrellas, platform::AdNetworkSettings ads = {}) {
    SeedSave([estrellas] {
      torre::Data::estrellas = estrellas;
      torre::Data::vecesAbierto = 2;
    });
    Boot(ads);
    ASSERT_TRUE(PlayUntil([this] { return !gm().mostrandoLogros; }, 0.1));
  }

  void Open() {
    TapAt(CentreOf(*gm().botonEstrellasUI->gameObject()));
    ASSERT_TRUE(gm().starStoreUI->activeSelf());
  }

  void PressBackKey() {
    // Key down and key up each get a frame of their own; fed within one frame, the press could be
    // over before the game looked at it.
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(1);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    PlayFrames(1);
  }

  // Looked up afresh on each call, so it stays right after a restart has built a new scene.
  torre::StoreController& store() { return *gm().starStoreUI->GetComponent<torre::StoreController>(); }
  // Gives nullptr for a name that is not in the list. The list is empty until the store is first
  // shown, so tests call Open before they use the result.
  GameObject* Item(std::string_view name) {
    for (const auto& item : store().items) {
      if (item->name == name) return item.get();
    }
    return nullptr;
  }
};

TEST_F(Store, TheStoreButtonOpensItAndTheBackButtonAndKeyCloseIt) {
  BootWith(0);
  torre::GameManager& run = gm();
  // The free ball counts as owned: with nothing bought the count is 1 of 45.
  EXPECT_EQ(run.progresoTiendaUI->text, "1/45");
  Open();
  EXPECT_TRUE(torre::GameManager::isMenuAbierto);
  EXPECT_FALSE(run.menuUI->activeSelf());
  EXPECT_FALSE(run.hudUI->activeSelf());
  EXPECT_FALSE(run.skillsHUDUI->gameObject()->activeSelf());
  EXPECT_EQ(run.storeTitleUI->text, "Shop");
  TapAt(CentreOf(*run.botonEstrellasVolverUI->gameObject()));
  EXPECT_FALSE(run.starStoreUI->activeSelf());
  EXPECT_TRUE(run.menuUI->activeSelf());
  EXPECT_TRUE(run.skillsHUDUI->gameObject()->activeSelf());
  EXPECT_FALSE(torre::GameManager::isMenuAbierto);
  Open();
  // The button appears only once an advertisement has loaded, so the test waits for it, a little
  // longer than the three seconds after which the store gives up.
  ASSERT_TRUE(PlayUntil([&] { return Shown(run.botonMoreStarsUI); }, 3.5));
  TapAt(CentreOf(*run.botonMoreStarsUI->gameObject()));
  ASSERT_TRUE(run.youSureRewardedUI->activeInHierarchy());
  PressBackKey();
  EXPECT_FALSE(run.starStoreUI->activeSelf());
  EXPECT_FALSE(run.youSureRewardedUI->activeInHierarchy()) << "the confirmation goes with the store";
  EXPECT_FALSE(run.playerOrbit->enabled()) << "closing the store starts no run";
  Open();
  // Being hidden in the hierarchy could come from a closed parent alone. Only reopening the store
  // tells whether the confirmation itself was switched off.
  EXPECT_FALSE(run.youSureRewardedUI->activeInHierarchy()) << "and is not asked again unasked";
}

// A press on the balls tab that slides onto the skills tab before the next frame is a
// press on the balls tab: the skills section does not open under the release.
TEST_F(Store, APressStartsWhereItWentDownEvenWhenItMovesWithinTheFrame) {
  BootWith(0);
  Open();
  auto* sections = gm().starStoreUI->GetComponent<torre::StoreSectionsController>();
  ASSERT_TRUE(sections->sectionBalls->activeSelf());
  loop->Press(CentreOf(*GameObject::Find("tabBolas")));
  loop->MoveTo(CentreOf(*GameObject::Find("tabSkills")));
  PlayFrames(1);
  // The finger is over the skills tab by now, so a section chosen by the place of release would
  // show up in the two frames that follow.
  loop->Release();
  PlayFrames(2);
  EXPECT_TRUE(sections->sectionBalls->activeSelf());
  EXPECT_FALSE(sections->sectionSkills->activeSelf()) << "the tab under the release was not pressed";
}

TEST_F(Store, EveryPaidBallHasAPriceAndTheFreeOneComesFirst) {
  BootWith(0);
  EXPECT_TRUE(store().items.empty()) << "a scene start builds no items: the store builds them when first shown";
  EXPECT_EQ(gm().progresoTiendaUI->text, "1/45");
  Open();
  ASSERT_EQ(store().items.size(), 45u);
  EXPECT_EQ(store().items[0]->name, "Sphere");
  for (std::size_t i = 1; i < store().items.size(); ++i) {
    const GameObject& item = *store().items[i];
    // An item's parts are found by their position among its children: 1 is the picture, 2 the lock
    // with the price text as its first child, 3 the mark of the chosen ball. A change of that
    // order has to be followed here and in the tests below.
    const auto& price = *item.transform().GetChild(2)->GetChild(0)->gameObject()->GetComponent<platform::Text>();
    const std::optional<int> stars = torre::ParsePrice(price.text);
    ASSERT_TRUE(stars.has_value()) << item.name << ": " << price.text;
    EXPECT_GT(*stars, 0) << item.name;
  }
}

// The ball models register the pictures; an item whose picture nobody registered shows
// no picture at all rather than a plain patch.
TEST_F(Store, AnItemShowsItsBallsPictureOnlyWhenOneIsRegistered) {
  // Registered before the store is opened, because the items are built then. Cube is left
  // unregistered for the comparison.
  platform::UISprites::Register("ball_Apple", {2, 2}, {255, 255, 255, 255});
  BootWith(0);
  Open();
  const auto picture = [this](std::string_view ball) {
    return Item(ball)->transform().GetChild(1)->gameObject()->GetComponent<platform::Image>();
  };
  EXPECT_TRUE(picture("Apple")->enabled());
  EXPECT_EQ(picture("Apple")->sprite, "ball_Apple");
  EXPECT_FALSE(picture("Cube")->enabled());
}

TEST_F(Store, ABallBoughtInTheStoreIsTheBallOfTheNextScene) {
  // The models shown, each with the meshes it is drawn with (hidden ones have none yet).
  const auto shownModels = [this] {
    // A missing mesh is written into the name, so the entry would read "Capsule without a mesh"
    // and fail the comparison with its reason. Comparing the whole list also proves that no second
    // model is left active.
    std::vector<std::string> shown;
    for (const platform::Transform* child : store().playerForma->transform().children()) {
      const platform::GameObject& model = *child->gameObject();
      if (!model.activeSelf()) continue;
      const auto* body = model.GetComponent<platform::MeshRenderer>();
      shown.push_back(model.name + (body && body->mesh ? "" : " without a mesh"));
    }
    return shown;
  };
  BootWith(10000);
  Open();
  // One tap both buys the ball and selects it. Heart, further down, is pressed through its button
  // component instead, which does not depend on where the item stands on the screen.
  TapAt(CentreOf(*Item("Capsule")));  // on the first page
  EXPECT_EQ(PlayerPrefs::GetString("selected_ball"), "Capsule");
  EXPECT_EQ(shownModels(), std::vector<std::string>{"Capsule"});
  EXPECT_EQ(gm().progresoTiendaUI->text, "2/45");
  EXPECT_EQ(gm().estrellasUI->text, std::to_string(torre::Data::estrellas));
  EXPECT_LT(torre::Data::estrellas, 10000);
  // Heart takes its own colour, in this scene and the next.
  Item("Heart")->GetComponent<platform::Button>()->Press();
  const platform::Color heart{0.735849f, 0, 0, 1};
  EXPECT_NEAR(gm().playerCollision->playerMat->color.r, heart.r, 1e-4f);
  // The purchases must outlive the scene. From here on everything is reached through gm() and
  // store() again, since objects looked up before belong to the old scene.
  gm().Restart();
  Play(1.0);
  EXPECT_NEAR(gm().playerCollision->playerMat->color.r, heart.r, 1e-4f);
  EXPECT_EQ(shownModels(), std::vector<std::string>{"Heart"});
  Open();
  // Items built in the new scene show the stored state: bought ones unlocked, one marked.
  const auto part = [this](std::string_view ball, int index) {
    return Item(ball)->transform().GetChild(index)->gameObject()->activeSelf();
  };
  // Heart was bought last and has taken the mark from Capsule. Cube was never bought and keeps its
  // lock.
  EXPECT_TRUE(part("Heart", 3));
  EXPECT_FALSE(part("Capsule", 3));
  EXPECT_FALSE(part("Capsule", 2)) << "bought: no lock";
  EXPECT_TRUE(part("Cube", 2));
  EXPECT_EQ(gm().progresoTiendaUI->text, "3/45");
}

TEST_F(Store, TheSkillsBarsStoreButtonOpensTheSkillsSection) {
  BootWith(0);
  torre::GameManager& run = gm();
  TapAt(CentreOf(*run.skillsHUDUI->buySkillsButton));
  ASSERT_TRUE(run.starStoreUI->activeSelf());
  PlayFrames(2);
  auto* sections = run.starStoreUI->GetComponent<torre::StoreSectionsController>();
  EXPECT_TRUE(sections->sectionSkills->activeSelf());
  EXPECT_FALSE(sections->sectionBalls->activeSelf());
  EXPECT_FLOAT_EQ(sections->fillerIzqSize, 0.5f);
}

TEST_F(Store, SkillsServeOnceAnAttemptAlsoAcrossASecondChance) {
  PlayerPrefs::SetInt("skill_boost", 3);
  PlayerPrefs::SetInt("skill_shield", 3);
  BootWith(0);
  torre::GameManager& run = gm();
  EXPECT_EQ(run.skillBoostAmountUI->text, "3");
  EXPECT_FALSE(run.botonSkillBoostUI->button->interactable()) << "unusable on the start screen";
  TapAt(Centre());
  ASSERT_TRUE(run.playerOrbit->enabled());
  EXPECT_TRUE(run.botonSkillBoostUI->button->interactable());
  EXPECT_FALSE(run.skillsHUDUI->buySkillsButton->activeSelf());
  run.botonSkillShieldUI->button->Press();
  EXPECT_TRUE(run.playerCollision->tieneEscudo);
  EXPECT_TRUE(run.usoSkillShield);
  EXPECT_EQ(PlayerPrefs::GetInt("skill_shield"), 2);
  // Five seconds and a little more. The shield has to be over before the landing below, as a
  // shielded ball survives a deadly segment.
  Play(5.2);
  EXPECT_FALSE(run.playerCollision->tieneEscudo) << "the shield lasts its five seconds";
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 3));
  EXPECT_FALSE(run.botonSkillBoostUI->button->interactable());
  ASSERT_TRUE(PlayUntil([&] { return Shown(run.botonSegundaChanceUI); }, 4));
  TapAt(CentreOf(*run.botonSegundaChanceUI->gameObject()));
  ASSERT_TRUE(PlayUntil([&] { return !run.playerCollision->isDead; }, 12)) << "revived after the rewarded ad";
  // Two shields are still in stock, so what bars that button is the use already made in this
  // attempt, which the revival does not clear. The boost was not used and stays available.
  EXPECT_TRUE(run.botonSkillBoostUI->button->interactable()) << "the boost is still unspent";
  EXPECT_FALSE(run.botonSkillShieldUI->button->interactable()) << "the shield was spent this attempt";
  run.botonSkillBoostUI->button->Press();
  EXPECT_TRUE(run.usoSkillBoost);
  EXPECT_EQ(PlayerPrefs::GetInt("skill_boost"), 2);
}

TEST_F(Store, ACoinShowsTheRunsStarsAndADeathLosesThem) {
  BootWith(0);
  torre::GameManager& run = gm();
  torre::EstrellasActualesController& counter = *run.estrellasActualesUI;
  EXPECT_FALSE(counter.gameObject()->activeSelf()) << "hidden until a coin is taken";
  TapAt(Centre());
  // The coin's trigger is handed to the ball by the test itself, so the result does not depend on
  // where the ball happens to fall.
  GameObject* coin = platform::Instantiate(run.moneda, {0, 0, 0}, {}, nullptr);
  auto* trigger = coin->GetComponentInChildren<platform::Collider>(true);
  ASSERT_NE(trigger, nullptr);
  run.playerCollision->detectCollision = true;
  run.playerCollision->OnTriggerEnter(*trigger);
  EXPECT_TRUE(counter.gameObject()->activeSelf());
  EXPECT_EQ(counter.texto->text, "7");
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 3));
  EXPECT_EQ(counter.texto->text, "0");
}

TEST_F(Store, RewardedAdvertisementsPayStarsThreeTimesADay) {
  BootWith(0);
  torre::GameManager& run = gm();
  Open();
  ASSERT_TRUE(PlayUntil([&] { return Shown(run.botonMoreStarsUI); }, 3.5)) << "an advertisement loads";
  // The label counts the calls left, while store_more_stars_calls counts those used: 0 stored
  // reads as 3/3.
  EXPECT_EQ(run.storeMoreStarsCallsCountUI->text, "3/3");
  for (int reward = 1; reward <= 3; ++reward) {
    SCOPED_TRACE(reward);
    ASSERT_TRUE(PlayUntil([&] { return Shown(run.botonMoreStarsUI) && run.botonMoreStarsUI->interactable(); }, 4));
    TapAt(CentreOf(*run.botonMoreStarsUI->gameObject()));
    ASSERT_TRUE(run.youSureRewardedUI->activeSelf());
    TapAt(CentreOf(*run.botonMoreStars_OkUI->gameObject()));
    // The balance began at 0, so it must read 15, 30 and then 45. The long limit leaves room for
    // the advertisement to play to its end.
    ASSERT_TRUE(PlayUntil([&] { return torre::Data::estrellas == 15 * reward; }, 40)) << "the reward is paid";
    EXPECT_EQ(store().infoText->text, "You've received 15 stars!");
    EXPECT_EQ(run.storeStarTexUI->text, std::to_string(15 * reward));
  }
  // This is as long as the loop above gives the button to come back, so a button still off now is
  // held by the day's limit and not by a loading advertisement.
  Play(4);
  EXPECT_FALSE(run.botonMoreStarsUI->interactable());
  const auto& countdown = *run.botonMoreStarsUI->gameObject()->transform().GetChild(1)->gameObject();
  ASSERT_TRUE(countdown.activeSelf());
  const std::string left = countdown.GetComponent<platform::Text>()->text;
  // A little of the 24 hours has passed, so the hours read 23. Minutes and seconds are left out
  // because they depend on how long the steps above took.
  EXPECT_EQ(left.substr(0, 3), "23:") << left;
  // The next day the window opens again.
  clock->Advance(24 * 3600.0);
  // The clock has moved, but the game needs some frames to notice it; the stored count must then
  // be back to 0.
  Play(3);
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls"), 0);
  ASSERT_TRUE(PlayUntil([&] { return run.botonMoreStarsUI->interactable(); }, 4));
  EXPECT_EQ(run.storeMoreStarsCallsCountUI->text, "3/3");
}

TEST_F(Store, WithoutAdvertisementsTheButtonWaitsThreeSecondsAndGivesUp) {
  BootWith(0, {platform::AdFill::NoFill});
  torre::GameManager& run = gm();
  Open();
  EXPECT_EQ(run.storeMoreStarsPleaseWaitUI->text, "PLEASE WAIT...");
  EXPECT_FALSE(Shown(run.botonMoreStarsUI));
  // Playing 2.9 seconds and then 0.2 more puts the checks at 2.9 and 3.1 seconds, one on each side
  // of the three-second limit.
  Play(2.9);
  EXPECT_EQ(run.storeMoreStarsPleaseWaitUI->text, "PLEASE WAIT...");
  Play(0.2);
  EXPECT_EQ(run.storeMoreStarsPleaseWaitUI->text, torre::Strings::TRY_AGAIN_LATER_UI);
  EXPECT_EQ(run.storeMoreStarsPleaseWaitUI->color, platform::Color::red());
  EXPECT_FALSE(Shown(run.botonMoreStarsUI));
}

TEST_F(Store, ASingleRewardExpiresADayLater) {
  PlayerPrefs::SetInt("store_more_stars_calls", 1);
  // 25 hours is 90000 seconds, one hour past the day. Only one of three calls was used, so the
  // expiry must also work for a window that never reached its limit.
  PlayerPrefs::SetString("store_more_stars_last_call", torre::FormatDateText(clock->Now().AddSeconds(-25 * 3600)));
  BootWith(0);
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls"), 0);
  Open();
  ASSERT_TRUE(PlayUntil([&] { return Shown(gm().botonMoreStarsUI); }, 3.5));
  EXPECT_EQ(gm().storeMoreStarsCallsCountUI->text, "3/3");
}

}  // namespace
