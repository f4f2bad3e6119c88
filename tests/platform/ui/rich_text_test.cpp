/*
 * Checks how marked-up text becomes runs of one style each. The first test feeds a table of
 * strings to the parser with a fixed base style and compares whole run lists; the second goes
 * through a label, whose own colour and size act as the base, and switches parsing off between two
 * reads.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/text.h"

namespace {

using platform::Color;
using platform::TextRun;
using platform::TextStyle;

// Half transparent, so that a tag's alpha has something to multiply: hex 80 gives 128/255 * 0.5,
// about 0.25.
const TextStyle kBase{Color(1, 1, 1, 0.5f), false, 40};

TextStyle With(Color color, bool bold, float size) {
  return {color, bold, size};
}

TEST(RichTextTest, SplitsTextIntoStyledRuns) {
  const Color orange(1, 128 / 255.0f, 0, 0.5f);  // the tag's alpha (ff) times the label's
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Bold, colour and size close independently: in the crossed case the end of bold leaves the
  // colour open, so "b" stays orange but loses its weight. Closing size 20 returns to 60, and
  // closing that to the base 40.
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"", {}},
      {"12 <b>34</b> 5", {{"12 ", kBase}, {"34", With(kBase.color, true, 40)}, {" 5", kBase}}},
      {"<color=#FF8000>x</color>y", {{"x", With(orange, false, 40)}, {"y", kBase}}},
      {"<color=#ff800080>x", {{"x", With(Color(1, 128 / 255.0f, 0, 128 / 255.0f * 0.5f), false, 40)}}},
      {"<size=60><b>big</b> <size=20>small</size></size>!",
       {{"big", With(kBase.color, true, 60)},
        {" ", With(kBase.color, false, 60)},
        {"small", With(kBase.color, false, 20)},
        {"!", kBase}}},
      {"<b><color=#ff8000>a</b>b</color>", {{"a", With(orange, true, 40)}, {"b", With(orange, false, 40)}}},
      // Not tags: shown as written.
      {"a < b > c", {{"a < b > c", kBase}}},
      {"<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
      {"<color=#zz8000>x", {{"<color=#zz8000>x", kBase}}},
      {"<size=0>x</size><size=big>", {{"<size=0>x</size><size=big>", kBase}}},
      {"</b>x<i>", {{"</b>x<i>", kBase}}},
      {"<b>open", {{"open", With(kBase.color, true, 40)}}},
      {"<b></b>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParseRichText(c.text, kBase), c.runs) << c.text;
}

TEST(RichTextTest, LabelsParseOnlyWithRichTextOn) {
  platform::Text label;
  label.text = "<b>9</b>";
  label.fontSize = 30;
  label.color = Color::red();
  EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"9", With(Color::red(), true, 30)}}));
  label.richText = false;
  EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"<b>9</b>", With(Color::red(), false, 30)}}));
}

}  // namespace
