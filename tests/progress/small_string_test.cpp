#include "progress/small_string.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace torre {
namespace {

// Lengths around the inline capacity, and a long non-ASCII text.
std::vector<std::string> Texts() {
  std::string unicode;
  while (unicode.size() < 300) unicode += "Juega 3 días seguidos ✓ ";
  return {"", "a", std::string(SmallString::kInlineCapacity, 'x'), std::string(SmallString::kInlineCapacity + 1, 'y'),
          unicode};
}

TEST(SmallString, HoldsTextsOfEveryLengthThroughCopiesAndMoves) {
  for (const std::string& text : Texts()) {
    SCOPED_TRACE(text.size());
    SmallString s(text);
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(s.size(), text.size());
    SmallString copy = s;
    EXPECT_EQ(copy, text);
    SmallString moved = std::move(copy);
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
    for (const std::string& other : Texts()) {
      SmallString target(other);
      target = s;
      EXPECT_EQ(target, text);
      target = SmallString(other);
      EXPECT_EQ(target, other);
    }
    SmallString& self = s;
    s = self;  // assigning a text to itself keeps it
    EXPECT_EQ(s, text);
    s = s.view().substr(s.size() / 2);
    EXPECT_EQ(s, text.substr(text.size() / 2));
  }
}

TEST(SmallString, ComparesWithEveryKindOfText) {
  SmallString s("Salta 100 veces");
  EXPECT_EQ(s, "Salta 100 veces");
  EXPECT_EQ("Salta 100 veces", s);
  EXPECT_EQ(s, std::string("Salta 100 veces"));
  EXPECT_EQ(s, SmallString("Salta 100 veces"));
  EXPECT_NE(s, "Salta 100 vece");
  // A record keeps no text apart from an empty one.
  std::optional<SmallString> none, empty = SmallString("");
  EXPECT_NE(none, empty);
  EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace torre
