// The daily window of stars for an advertisement: its reset and the countdown.
#include <gtest/gtest.h>

#include "platform/storage/player_prefs.h"
#include "progress/date_text.h"
#include "store/more_stars_button_controller.h"
#include "store/store_fixture.h"
#include "store/store_keys.h"

namespace torre {
namespace {

using platform::LocalDateTime;
using platform::PlayerPrefs;

const LocalDateTime kNoon{2026, 3, 10, 12, 0, 0};

// Runs the reset at noon against a stored count and a stored time of the latest reward, and looks
// at what is left in the preferences.
TEST_F(StoreTest, TheWindowClosesADayAfterItsLatestRewardWhateverItsCount) {
  struct Case {
    int calls;
    int hoursAgo;
    int callsAfter;
  };
  // The last case sits on the limit: exactly 24 hours is not over yet, so its 2 rewards stay. One
  // reward expires after 25 hours just as three do.
  for (const Case c : {Case{1, 25, 0}, Case{3, 25, 0}, Case{3, 23, 3}, Case{2, 24, 2}}) {
    SCOPED_TRACE(std::to_string(c.calls) + " rewards, " + std::to_string(c.hoursAgo) + " h ago");
    PlayerPrefs::SetInt("store_more_stars_calls", c.calls);
    PlayerPrefs::SetString("store_more_stars_last_call", FormatDateText(kNoon.AddSeconds(-3600LL * c.hoursAgo)));
    store_keys::ResetMoreStarsWindowIfOver(kNoon);
    EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls"), c.callsAfter);
    // Count and time go together: the time is emptied when the count returns to 0 and kept
    // otherwise.
    EXPECT_EQ(PlayerPrefs::GetString("store_more_stars_last_call").empty(), c.callsAfter == 0);
  }
  // With no keys at all the reset still writes a count of 0; the default of -1 below tells a
  // stored 0 from a missing key.
  PlayerPrefs::DeleteAll();
  store_keys::ResetMoreStarsWindowIfOver(kNoon);
  EXPECT_TRUE(PlayerPrefs::HasKey("store_more_stars_calls"));
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls", -1), 0);
}

class CountdownTest : public StoreTest {
 protected:
  // Wires a button to the fixture's run, with a container and a countdown text as its children.
  // The countdown starts hidden, so finding it active later proves that the controller showed it.
  MoreStarsButtonController* Button() {
    platform::GameObject* holder = platform::CreateUIObject("botonMoreStarsUI");
    auto* button = holder->AddComponent<MoreStarsButtonController>();
    button->gm = run;
    button->container = platform::CreateUIObject("container", &holder->transform());
    button->countdown = platform::CreateUIObject("countdown", &holder->transform())->AddComponent<platform::Text>();
    button->countdown->gameObject()->SetActive(false);
    return button;
  }
};

TEST_F(CountdownTest, TheThirdRewardStartsADayLongCountdownThatReopensTheButton) {
  clock->SetNow(kNoon);
  // All three rewards carry the time the clock shows, so the countdown begins with the whole day
  // ahead.
  for (int i = 0; i < 3; ++i) store_keys::RecordMoreStarsCall(kNoon);
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls"), 3);
  MoreStarsButtonController* button = Button();
  button->mostrarCuentaAtras();
  button->hacerCalculos();
  EXPECT_FALSE(button->container->activeSelf());
  EXPECT_TRUE(button->countdown->gameObject()->activeSelf());
  // The first text is already one second short of 24 hours, which keeps the hours within 23.
  EXPECT_EQ(button->countdown->text, "23:59:59");
  // About once a second while shown.
  Steps(90, 1.0f / 60);
  // 90 steps of 1/60 s make 1.5 s, in which the text has moved on by one second only.
  EXPECT_EQ(button->countdown->text, "23:59:58");
  // One long frame jumps past the end of the day; the short steps after it give the controller
  // further updates in which to notice.
  Step(24 * 3600.0f);
  Steps(5, 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls", -1), 0);
  // The default "x" would show if the key were missing, so this proves that an empty text is
  // stored.
  EXPECT_EQ(PlayerPrefs::GetString("store_more_stars_last_call", "x"), "");
  EXPECT_TRUE(button->container->activeSelf());
  EXPECT_FALSE(button->countdown->gameObject()->activeSelf());
  // Reopening prepares once, not again on each later step.
  EXPECT_EQ(run->preparations, 1);
}

// With a count of 3 and a time that cannot be read there is no end to count down to. The two calls
// alone, without a step, have to clear the count and prepare once, as when a day runs out.
TEST_F(CountdownTest, AnUnreadableRewardTimeReopensTheButtonInsteadOfLockingIt) {
  clock->SetNow(kNoon);
  PlayerPrefs::SetInt("store_more_stars_calls", 3);
  PlayerPrefs::SetString("store_more_stars_last_call", "not a time");
  MoreStarsButtonController* button = Button();
  button->mostrarCuentaAtras();
  button->hacerCalculos();
  EXPECT_EQ(PlayerPrefs::GetInt("store_more_stars_calls"), 0);
  EXPECT_EQ(run->preparations, 1);
}

TEST(FormatCountdown, TwoDigitsEach) {
  EXPECT_EQ(FormatCountdown(86399), "23:59:59");
  // 3661 is 3600 + 60 + 1, one of each unit, so swapped or unpadded fields would show.
  EXPECT_EQ(FormatCountdown(3661), "01:01:01");
  EXPECT_EQ(FormatCountdown(5), "00:00:05");
}

}  // namespace
}  // namespace torre
