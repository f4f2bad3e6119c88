/*
 * Checks that the ball and skill shop keeps the saved preferences, the star balance and what the
 * scene shows in step. A test seeds PlayerPrefs and Data::estrellas, builds a store with MakeStore
 * and calls ActualizarStore to bring the items in line with the saved keys. It then clicks an item
 * or presses a button and reads back the keys, stars, texts and models. Seeding has to come before
 * the refresh, because the refresh is what turns saved values into locks, marks and counts.
 */
#include "store/store_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/player_prefs.h"
#include "store/store_fixture.h"

namespace torre {
namespace {

using platform::PlayerPrefs;

TEST_F(StoreTest, FirstRefreshOfANewInstallationSelectsTheFreeBallAndCreatesEveryKey) {
  MakeStore()->ActualizarStore();
  EXPECT_EQ(PlayerPrefs::GetString("selected_ball"), "Sphere");
  EXPECT_EQ(PlayerPrefs::GetInt("store_ball_Sphere"), 1);
  for (const auto& ball : BallCatalogue()) {
    const std::string key = "store_ball_" + std::string(ball.name);
    ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The default of -1 is neither of the two expected values, so a missing key could not pass for
    // a ball that is not bought.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), ball.name == "Sphere" ? 1 : 0) << key;
  }
  EXPECT_EQ(store->itemsComprados, 1);
  EXPECT_EQ(store->items.size(), 45u);
  EXPECT_TRUE(Model("Sphere")->activeSelf());
  EXPECT_TRUE(Marked(ItemNamed("Sphere")));
  EXPECT_FALSE(Locked(ItemNamed("Sphere")));
  EXPECT_TRUE(Locked(ItemNamed("Apple")));
  // A ball not bought is drawn at half alpha as well as locked; the next test sees full alpha on a
  // bought one.
  EXPECT_FLOAT_EQ(PictureAlpha(ItemNamed("Apple")), 0.5f);
  for (const char* key : {"skill_boost", "skill_shield", "store_more_stars_calls"}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  }
  // The stand-in model goes at the end of the frame.
  Step();
  EXPECT_EQ(store->playerForma->transform().childCount(), 45);
}

// Owned means exactly 1, not just non-zero: Apple's 2 leaves it locked, dimmed and uncounted, so
// the total is Sphere and Cube, 2.
TEST_F(StoreTest, ARefreshCountsOnlyTheValueOneAsBought) {
  PlayerPrefs::SetString("selected_ball", "Sphere");
  PlayerPrefs::SetInt("store_ball_Sphere", 1);
  PlayerPrefs::SetInt("store_ball_Cube", 1);
  PlayerPrefs::SetInt("store_ball_Apple", 2);
  MakeStore()->ActualizarStore();
  EXPECT_EQ(store->itemsComprados, 2);
  EXPECT_FALSE(Locked(ItemNamed("Cube")));
  EXPECT_FLOAT_EQ(PictureAlpha(ItemNamed("Cube")), 1.0f);
  EXPECT_TRUE(Locked(ItemNamed("Apple")));
  EXPECT_FLOAT_EQ(PictureAlpha(ItemNamed("Apple")), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("store_ball_Apple"), 2);  // left as it was
}

// The price check includes equality: 100 stars against a price of 100 leave 0 and the ball is
// sold. A purchase also selects, so the mark, the frame and the visible model all move from Sphere
// to Cube without a second click.
TEST_F(StoreTest, BuyingWithExactlyThePriceSelectsTheNewBallAtOnce) {
  Data::estrellas = 100;
  MakeStore(100)->ActualizarStore();
  // Zeroed after the refresh, so the counts below come from the clicks on the item alone.
  run->clicks = 0;
  Click("Cube");
  EXPECT_EQ(Data::estrellas, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("store_ball_Cube"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("selected_ball"), "Cube");
  EXPECT_EQ(store->itemsComprados, 2);
  // Balls owned over balls in the catalogue: the free one and Cube, of 45.
  EXPECT_EQ(run->shopCount, "2/45");
  EXPECT_EQ(run->menuStars, "0");
  EXPECT_EQ(store->starsText->text, "0");
  EXPECT_FLOAT_EQ(FrameAlpha(ItemNamed("Cube")), 0.75f);
  EXPECT_FLOAT_EQ(FrameAlpha(ItemNamed("Sphere")), 0.4f);
  EXPECT_TRUE(Marked(ItemNamed("Cube")));
  EXPECT_FALSE(Marked(ItemNamed("Sphere")));
  EXPECT_FALSE(Locked(ItemNamed("Cube")));
  EXPECT_TRUE(Model("Cube")->activeSelf());
  EXPECT_FALSE(Model("Sphere")->activeSelf());
  EXPECT_EQ(store->infoText->text, "Cubic selected!");
  EXPECT_EQ(run->clicks, 2);  // the purchase's and the selection's
  // The item now selects instead of buying: a second click neither charges nor speaks.
  Data::estrellas = 100;
  // Emptied because the purchase left its message there; only then does an empty text prove that
  // the second click said nothing.
  store->infoText->text.clear();
  Click("Cube");
  EXPECT_EQ(Data::estrellas, 100);
  EXPECT_EQ(store->infoText->text, "");
  EXPECT_EQ(run->clicks, 3);
}

// The other side of the boundary: 99 stars against 100. A refusal for lack of stars still counts
// one click, where a purchase counts two, and it tells the player why.
TEST_F(StoreTest, OneStarShortOfThePriceBuysNothing) {
  Data::estrellas = 99;
  MakeStore(100)->ActualizarStore();
  run->clicks = 0;
  Click("Cube");
  EXPECT_EQ(Data::estrellas, 99);
  EXPECT_EQ(PlayerPrefs::GetInt("store_ball_Cube"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("selected_ball"), "Sphere");
  EXPECT_TRUE(Locked(ItemNamed("Cube")));
  EXPECT_EQ(store->infoText->text, "You don't have enough stars!");
  EXPECT_EQ(run->clicks, 1);
}

// A price is a positive decimal integer: anything else sells nothing, and a negative one
// would pay the player for the ball.
TEST_F(StoreTest, APriceThatIsNotAPositiveDecimalIntegerStopsThePurchaseSilently) {
  // Several of these would get past a looser parser: "12a" and "1.5" begin with a valid number,
  // "99999999999" does not fit in 32 bits, and "1O0" has a letter O in the middle. Unlike a lack
  // of stars, a bad price gives neither a message nor a click.
  for (const char* price : {"12a", "", "1.5", "abc", "99999999999", "1O0", "-50", "+-5", "+5", "0", "-0", "5 0"}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(ParsePrice(price), std::nullopt);
    // Enough for the small numbers hidden in the bad texts, such as 12 or 5, so a sale at one of
    // them would show up as a changed balance.
    Data::estrellas = 1000;
    // Reset on each pass: had an earlier price sold the ball, this click would merely select it
    // and the check would prove nothing.
    PlayerPrefs::SetInt("store_ball_Cube", 0);
    MakeStore()->ActualizarStore();
    // The bad text goes in after the refresh, so the test relies on the price being read at the
    // click.
    PartOf(PartOf(ItemNamed("Cube"), 2), 0)->GetComponent<platform::Text>()->text = price;
    run->clicks = 0;
    Click("Cube");
    EXPECT_EQ(Data::estrellas, 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("store_ball_Cube"), 0);
    EXPECT_EQ(store->infoText->text, "");
    EXPECT_EQ(run->clicks, 0);
  }
  // Blanks around the number and leading zeros are accepted, while the blank inside "5 0" above is
  // not.
  EXPECT_EQ(ParsePrice(" 250 "), 250);
  EXPECT_EQ(ParsePrice("007"), 7);
}

TEST_F(StoreTest, ABallWithItsOwnColourPaintsItAndTheNextOneGivesThePatternBack) {
  Data::estrellas = 200;
  MakeStore(100)->ActualizarStore();
  Click("Heart");
  Click("Sphere");
  // Exactly two entries: the refresh with Sphere selected records nothing, buying Heart records
  // its name once, and going back to Sphere records an empty name, which hands the colour back to
  // the pattern.
  EXPECT_EQ(run->colours, (std::vector<std::string>{"Heart", ""}));
  // Starts non-empty to show that a false answer also clears the name passed in.
  std::string nombre = "x";
  EXPECT_FALSE(store->BolaSelecionadaEsCustomColor(nombre));
  EXPECT_EQ(nombre, "");
  Click("Heart");
  EXPECT_TRUE(store->BolaSelecionadaEsCustomColor(nombre));
  EXPECT_EQ(nombre, "Heart");
}

TEST_F(StoreTest, TheSelectionSurvivesTheNextScene) {
  PlayerPrefs::SetString("selected_ball", "Heart");
  PlayerPrefs::SetInt("store_ball_Heart", 1);
  MakeStore()->ActualizarStore();
  EXPECT_TRUE(Model("Heart")->activeSelf());
  EXPECT_TRUE(Marked(ItemNamed("Heart")));
  EXPECT_FALSE(Marked(ItemNamed("Sphere")));
  std::string nombre;
  EXPECT_TRUE(store->BolaSelecionadaEsCustomColor(nombre));
  EXPECT_EQ(nombre, "Heart");
  // A selection naming no model has no colour of its own.
  PlayerPrefs::SetString("selected_ball", "Nothing");
  // The stored name is looked up at the call: there was no refresh since it changed, yet Heart is
  // no longer reported.
  EXPECT_FALSE(store->BolaSelecionadaEsCustomColor(nombre));
}

TEST_F(StoreTest, TheSceneStartShowsOnlyTheSelectedModelAndKeepsTheFreeBallForAnUnknownOne) {
  // The scene starts with the free ball shown; a stored name that is no ball (a damaged
  // save, the stand-in's name, a path) leaves it, so there is always a ball.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Heart", "Heart"}, {"Nothing", "Sphere"}, {"", "Sphere"}, {"BolaEditor", "Sphere"}, {"Heart/x", "Sphere"}};
  for (const auto& [selected, shown] : cases) {
    SCOPED_TRACE(selected);
    PlayerPrefs::SetString("selected_ball", selected);
    MakeStore();
    Model("Sphere")->SetActive(true);
    store->ActualizarStore();
    std::vector<std::string> active;
    // Gathers the active models over the whole catalogue, so two balls shown at once fail just as
    // none would.
    for (const auto& ball : BallCatalogue()) {
      if (Model(ball.name)->activeSelf()) active.emplace_back(ball.name);
    }
    EXPECT_EQ(active, std::vector<std::string>{shown});
  }
}

// The lookup is case-sensitive and answers an unknown name with an empty string.
TEST_F(StoreTest, TranslatedNamesMatchTheCatalogueExactly) {
  EXPECT_EQ(StoreController::GetTranslatedObjectName("Stack"), "Stacked");
  EXPECT_EQ(StoreController::GetTranslatedObjectName("stack"), "");
  EXPECT_EQ(StoreController::GetTranslatedObjectName(""), "");
}

// One balance tries both sides of the boundary: 60 stars buy the boost at 60, and the same 60 are
// one short of the shield at 61.
TEST_F(StoreTest, BuyingASkillWithExactlyItsPrice) {
  Data::estrellas = 60;
  MakeStore();
  const auto text = [this](const char* name) {
    return platform::CreateUIObject(name, &store->transform())->AddComponent<platform::Text>();
  };
  store->skillsBoostBtn = platform::CreateUIObject("boost", &store->transform())->AddComponent<platform::Button>();
  store->skillsShieldBtn = platform::CreateUIObject("shield", &store->transform())->AddComponent<platform::Button>();
  store->skillsBoostPrice = text("boostPrice");
  store->skillsBoostPrice->text = "60";
  store->skillsShieldPrice = text("shieldPrice");
  store->skillsShieldPrice->text = "61";
  store->skillsBoostYouHave = text("boostYouHave");
  store->skillsShieldYouHave = text("shieldYouHave");
  store->boostUIAmountText = text("boostAmount");
  store->shieldUIAmountText = text("shieldAmount");
  // Comes after the widgets are attached, since the refresh fills in the "You have" text checked
  // next.
  store->ActualizarStore();
  EXPECT_EQ(store->skillsBoostYouHave->text, "You have: 0");
  store->skillsBoostBtn->Press();
  EXPECT_EQ(Data::estrellas, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("skill_boost"), 1);
  EXPECT_EQ(store->skillsBoostYouHave->text, "You have: 1");
  EXPECT_EQ(store->boostUIAmountText->text, "1");
  EXPECT_EQ(run->menuStars, "0");
  EXPECT_EQ(store->infoText->text, "Boost bought!");
  Data::estrellas = 60;
  store->skillsShieldBtn->Press();
  EXPECT_EQ(Data::estrellas, 60);
  EXPECT_EQ(PlayerPrefs::GetInt("skill_shield"), 0);
  EXPECT_EQ(store->infoText->text, "You don't have enough stars!");
}

// At the largest count the store holds, one more would wrap round to a negative count:
// the purchase is refused and the stars stay; one below it, the last one is sold.
TEST_F(StoreTest, ASkillCountAtItsLargestIsNotBoughtAgain) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t owned;
    std::int32_t after;
    int stars;
  };
  // With 2147483647 owned, the count and the 100 stars stay as they are. With 2147483646 owned,
  // one more still fits: the count reaches 2147483647 and 100 - 60 leaves 40 stars.
  for (const Case& c : {Case{kLargest, kLargest, 100}, Case{kLargest - 1, kLargest, 40}}) {
    SCOPED_TRACE(c.owned);
    Data::estrellas = 100;
    PlayerPrefs::SetInt("skill_boost", c.owned);
    MakeStore();
    store->skillsBoostBtn = platform::CreateUIObject("boost", &store->transform())->AddComponent<platform::Button>();
    store->skillsBoostPrice = platform::CreateUIObject("price", &store->transform())->AddComponent<platform::Text>();
    store->skillsBoostPrice->text = "60";
    store->ActualizarStore();
    store->skillsBoostBtn->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("skill_boost"), c.after);
    EXPECT_EQ(Data::estrellas, c.stars);
  }
}

}  // namespace
}  // namespace torre
