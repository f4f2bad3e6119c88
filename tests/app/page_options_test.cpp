#include "app/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch_options.h"
#include "platform/device/device.h"

namespace {

using Strings = std::vector<std::string>;

struct QueryCase {
  const char* query;
  Strings arguments;  // after the program's name
  Strings refused;
};

class PageQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(PageQuery, BecomesTheCommandLine) {
  const QueryCase& c = GetParam();
  const torre::PageArguments page = torre::ArgumentsFromPageQuery(c.query);
  ASSERT_FALSE(page.arguments.empty());
  EXPECT_EQ(page.arguments.front(), "torre");
  EXPECT_EQ(Strings(page.arguments.begin() + 1, page.arguments.end()), c.arguments);
  EXPECT_EQ(page.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PageQuery,
    testing::Values(QueryCase{"", {}, {}},
                    QueryCase{"autoplay=1&seed=5&attempts=3&ads=fill&lang=ko",
                              {"--autoplay", "--seed=5", "--attempts=3", "--ads=fill", "--lang=ko"},
                              {}},
                    // Flags alone, spelled out, or switched off.
                    QueryCase{"autoplay&debug=true", {"--autoplay", "--debug"}, {}},
                    QueryCase{"autoplay=0&debug=no", {}, {}}, QueryCase{"autoplay=maybe", {}, {"autoplay=maybe"}},
                    // Percent-escapes and "+"; a broken escape stays as typed.
                    QueryCase{"lang=zh%2DHant&ads=%zz+x", {"--lang=zh-Hant", "--ads=%zz x"}, {}},
                    // A value that looks like an option stays the option's value.
                    QueryCase{"seed=--headless", {"--seed=--headless"}, {}},
                    // What a page must not be told from its address: its files and the headless run.
                    QueryCase{"data-dir=/etc&replay=run.tape&screenshot=a.png&headless&seed",
                              {},
                              {"data-dir", "replay", "screenshot", "headless", "seed"}},
                    QueryCase{"&&lang=es&", {"--lang=es"}, {}}));

// The arguments read as the program's own command line does.
TEST(PageQuery, ParsesAsLaunchOptions) {
  torre::PageArguments page = torre::ArgumentsFromPageQuery("autoplay=1&seed=5&attempts=3&ads=nofill&lang=ko");
  std::vector<char*> argv;
  for (std::string& argument : page.arguments) argv.push_back(argument.data());
  int code = -1;
  const auto options = torre::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), code);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->autoplay);
  EXPECT_EQ(options->seed, 5u);
  EXPECT_EQ(options->attempts, 3);
  EXPECT_EQ(options->ads, "nofill");
  EXPECT_EQ(options->language, platform::SystemLanguage::Korean);
  EXPECT_FALSE(options->headless);
}

}  // namespace
