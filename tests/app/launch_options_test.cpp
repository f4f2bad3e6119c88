#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch_options.h"
#include "platform/device/device.h"

namespace {

std::optional<torre::LaunchOptions> Parse(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), "torre");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return torre::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), code);
}

}  // namespace

TEST(LaunchOptions, AcceptsTheContract) {
  int code = -1;
  auto o = Parse({"--headless", "--data-dir", "/tmp/x", "--lang", "zh-Hant", "--seed", "7", "--frames", "10",
                  "--attempts", "3"},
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

TEST(LaunchOptions, RefusesBadValuesWithStatusTwo) {
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--lang", "xx"}, {"--ads", "sometimes"}, {"--frames", "0"}, {"--screenshot", "a.png"}, {"--bogus"},
           {"--headless", "--frames", "5", "--screenshot", "a.png"}}) {
    int code = -1;
    EXPECT_FALSE(Parse(bad, code)) << bad[0];
    EXPECT_EQ(code, 2) << bad[0];
  }
}

TEST(DeviceLanguage, LocalesAndCodesMapToTheStringTableLanguages) {
  struct Case {
    const char* text;
    int language;
  };
  using namespace platform::SystemLanguage;
  for (const Case& c : {Case{"en", English}, Case{"es_ES.UTF-8", Spanish}, Case{"pt_BR", Portuguese},
                        Case{"id_ID.UTF-8", Indonesian}, Case{"ru", Russian}, Case{"ko_KR.UTF-8", Korean},
                        Case{"zh-Hans", ChineseSimplified}, Case{"zh_CN.UTF-8", ChineseSimplified},
                        Case{"zh_TW", ChineseTraditional}, Case{"zh", Chinese}, Case{"34", Spanish},
                        Case{"fr_FR", 14}}) {
    EXPECT_EQ(platform::Device::ParseLanguage(c.text), c.language) << c.text;
  }
  EXPECT_FALSE(platform::Device::ParseLanguage("C"));
  EXPECT_FALSE(platform::Device::ParseLanguage("99"));
  EXPECT_EQ(platform::Device::LanguageOfLocale("C.UTF-8"), Unknown);
}

TEST(LaunchOptions, DebugKeepsTheLogOnlyWhenAsked) {
  int code = -1;
  EXPECT_FALSE(Parse({}, code)->debug);
  EXPECT_TRUE(Parse({"--debug"}, code)->debug);
  EXPECT_EQ(code, 0);
}
