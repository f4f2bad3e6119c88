/*
 * Runs the command-line parser and the device-language lookup directly, without starting the game.
 * The option tests go through one helper that turns a list of words into an argc/argv pair, then
 * check both the returned options and the status code the parser writes through its reference
 * argument. Accepted lines give options and status 0; refused ones give no options and status 2,
 * and one test also compares the whole text on stderr. The language test needs no command line and
 * calls the platform functions itself.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace {

// Takes the words by value because it puts the program's name in front, the slot a real argv fills
// with it. The argv pointers refer to this local copy, so they are good only until the function
// returns.
std::optional<torre::LaunchOptions> Parse(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), "torre");
  std::vector<char*> argv;
  // The loop must bind by reference: data() of a copied string would dangle as soon as the
  // iteration ended.
  for (auto& a : args) argv.push_back(a.data());
  return torre::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), code);
}

}  // namespace

TEST(LaunchOptions, AcceptsTheContract) {
  // Starts at -1, which is neither 0 nor 2, so the check below passes only if the parser itself
  // wrote the status.
  int code = -1;
  auto o = Parse(
      {"--headless", "--data-dir", "/tmp/x", "--lang", "zh-Hant", "--seed", "7", "--frames", "10", "--attempts", "3"},
      code);
  ASSERT_TRUE(o);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->language, platform::SystemLanguage::ChineseTraditional);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->frames, 10);
  EXPECT_EQ(o->attempts, 3);
}

TEST(LaunchOptions, TheBotsSkillAndSeed) {
  int code = -1;
  const auto o = Parse({"--autoplay", "--seed", "9", "--bot-reaction", "0.5", "--bot-aim-error", "12.5"}, code);
  ASSERT_TRUE(o);
  EXPECT_FLOAT_EQ(o->bot.reactionSeconds, 0.5f);
  EXPECT_FLOAT_EQ(o->bot.aimErrorDegrees, 12.5f);
  // One --seed feeds two fields: the run's own seed, checked in the test above, and the bot's.
  EXPECT_EQ(o->bot.seed, 9u);
  const auto defaults = Parse({"--autoplay"}, code);
  ASSERT_TRUE(defaults);
  // Compared with a fresh BotSkill rather than with literal numbers, so retuning the defaults does
  // not break this test.
  EXPECT_FLOAT_EQ(defaults->bot.reactionSeconds, torre::BotSkill{}.reactionSeconds);
  EXPECT_FLOAT_EQ(defaults->bot.aimErrorDegrees, torre::BotSkill{}.aimErrorDegrees);
}

TEST(LaunchOptions, RefusesBadValuesWithStatusTwo) {
  // Some rows are wrong only as a combination: --screenshot is refused without --frames, and
  // refused with it when the run is also --headless. The bot's rows lie just outside or well
  // beyond what is accepted: 0.5 passes above, while -0.1 and 3 do not.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--lang", "xx"},
                                             {"--ads", "sometimes"},
                                             {"--frames", "0"},
                                             {"--screenshot", "a.png"},
                                             {"--bogus"},
                                             {"--headless", "--frames", "5", "--screenshot", "a.png"},
                                             {"--bot-reaction", "-0.1"},
                                             {"--bot-reaction", "3"},
                                             {"--bot-aim-error", "91"},
                                             {"--bot-aim-error", "x"}}) {
    int code = -1;
    EXPECT_FALSE(Parse(bad, code)) << bad[0];
    EXPECT_EQ(code, 2) << bad[0];
  }
}

// Values that once slipped through (read as hexadecimal, wrapped, saturated, or taken
// as "use the default"): each is refused in one line on stderr.
TEST(LaunchOptions, RefusesEmptyTextsAndNumbersThatAreNotPlainDecimals) {
  // The line is the whole expected stderr, final newline included, so a second message or a
  // changed word fails the row.
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {{"--data-dir", ""}, "torre: --data-dir: the folder name is empty\n"},
           {{"--lang", ""}, "torre: --lang: the language is empty\n"},
           {{"--attempts", "0x2"}, "torre: --attempts: '0x2' is not a whole number from 1 to 1073741824\n"},
           {{"--attempts", "+3"}, "torre: --attempts: '+3' is not a whole number from 1 to 1073741824\n"},
           {{"--frames", "2e3"}, "torre: --frames: '2e3' is not a whole number from 1 to 1073741824\n"},
           {{"--seed", "-5"}, "torre: --seed: '-5' is not a whole number from 0 to 18446744073709551615\n"},
           {{"--seed", "12345678901234567890123"},
            "torre: --seed: '12345678901234567890123' is not a whole number from 0 to 18446744073709551615\n"},
           {{"--replay", "run.torrereplay", "--seed", "3"},
            "torre: --replay plays the run as it was recorded: drop --seed\n"},
           {{"--replay", "run.torrereplay", "--autoplay"},
            "torre: --replay plays the run as it was recorded: drop --autoplay\n"},
           {{"--record", "a", "--replay", "b"}, "torre: --record and --replay do not go together\n"},
           {{"--replay-from-attempt", "2"}, "torre: --replay-from-attempt needs --replay FILE\n"},
           {{"--replay", "r", "--headless", "--replay-from-attempt", "2"},
            "torre: --replay-from-attempt shows the attempt in a window: drop --headless\n"},
           {{"--replay", "r", "--replay-from-attempt", "0"},
            "torre: --replay-from-attempt: '0' is not a whole number from 1 to 1073741824\n"},
       }) {
    int code = -1;
    ::testing::internal::CaptureStderr();
    // The failure label reads args[1], so each row needs at least two words; a lone flag belongs
    // in the table of the test above.
    EXPECT_FALSE(Parse(c.args, code)) << c.args[0] << " " << c.args[1];
    // Fetching the text also ends the capture, which has to happen before the next row starts
    // another: GoogleTest allows one stderr capture at a time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(code, 2);
  }
  int code = -1;
  // The accepted side of the same rules: "010" must give 10, where an octal reading would give 8,
  // and the seed is the largest 64-bit value, 2^64 - 1, the upper end named in the refusals above.
  const auto o = Parse({"--attempts", "010", "--seed", "18446744073709551615"}, code);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->attempts, 10) << "leading zeros are still decimal";
  EXPECT_EQ(o->seed, UINT64_MAX);
  const auto skip = Parse({"--replay", "run.torrereplay", "--replay-from-attempt", "68"}, code);
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->replayFromAttempt, 68);
}

TEST(DeviceLanguage, LocalesAndCodesMapToTheStringTableLanguages) {
  struct Case {
    const char* text;
    int language;
  };
  using namespace platform::SystemLanguage;
  // Covers three spellings: a bare code, a locale with region and encoding, and a number in
  // digits, so "34" gives Spanish. For Chinese the script or region picks the variant: zh_CN is
  // simplified, zh_TW traditional, and plain zh stays the general Chinese.
  for (const Case& c :
       {Case{"en", English}, Case{"es_ES.UTF-8", Spanish}, Case{"pt_BR", Portuguese}, Case{"id_ID.UTF-8", Indonesian},
        Case{"ru", Russian}, Case{"ko_KR.UTF-8", Korean}, Case{"zh-Hans", ChineseSimplified},
        Case{"zh_CN.UTF-8", ChineseSimplified}, Case{"zh_TW", ChineseTraditional}, Case{"zh", Chinese},
        Case{"34", Spanish}, Case{"fr_FR", 14}}) {
    EXPECT_EQ(platform::Device::ParseLanguage(c.text), c.language) << c.text;
  }
  // "C" names no language and 99 is no known language number, so both are refused; the locale
  // lookup instead answers Unknown for "C.UTF-8".
  EXPECT_FALSE(platform::Device::ParseLanguage("C"));
  EXPECT_FALSE(platform::Device::ParseLanguage("99"));
  EXPECT_EQ(platform::Device::LanguageOfLocale("C.UTF-8"), Unknown);
}

TEST(LaunchOptions, DebugKeepsTheLogOnlyWhenAsked) {
  int code = -1;
  // An empty list still passes the program's name, so this is a launch with argc 1, and it must
  // parse.
  EXPECT_FALSE(Parse({}, code)->debug);
  EXPECT_TRUE(Parse({"--debug"}, code)->debug);
  EXPECT_EQ(code, 0);
}
