/*
 * Checks how styled text becomes placed glyphs: line breaks, alignment, colours and sizes, raster
 * scale and reuse of the atlas. Before each test the fixture opens the English fonts; Lay sends
 * one white span through LayOutText with them and the fixture's atlas, and Extent reduces the
 * resulting glyph rectangles to a range along one axis. Most expectations compare a layout with
 * another one or with its box, within a tolerance, instead of naming exact glyph positions. The
 * UTF-8 decoder is tested last, without the fixture.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/device.h"
#include "platform/text/utf8.h"

namespace {

using platform::LayOutText;
using platform::TextLayoutOptions;
using platform::TextSpan;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Opens the fonts here and not in a constructor, since a fatal assertion needs a function
  // returning void. When it fails, GoogleTest skips the test body, so the tests can dereference
  // `fonts` without a check.
  void SetUp() override {
    std::string error;
    fonts = platform::FontSet::Open(platform::SystemLanguage::English, error);
    ASSERT_NE(fonts, nullptr) << error;
  }

  platform::TextLayoutResult Lay(const std::string& text, TextLayoutOptions options, float size = 20) {
    return LayOutText({{text, glm::vec4(1.0f), false, size}}, options, *fonts, atlas);
  }

  // Axis 0 is x and 1 is y. Without glyphs the range comes back inverted, {1e9, -1e9}, so it means
  // something only for a layout that drew something.
  static std::pair<float, float> Extent(const platform::TextLayoutResult& laid, int axis) {
    float low = 1e9f, high = -1e9f;
    for (const auto& g : laid.glyphs) {
      low = std::min(low, g.min[axis]);
      high = std::max(high, g.max[axis]);
    }
    return {low, high};
  }

  std::unique_ptr<platform::FontSet> fonts;
  platform::GlyphAtlas atlas;
};

TEST_F(TextLayoutTest, NewlinesAndWrappingMakeLines) {
  const auto one = Lay("Torre", {{1000, 200}});
  const auto two = Lay("Torre\nTorre", {{1000, 200}});
  EXPECT_FLOAT_EQ(two.size.y, 2 * one.size.y);
  EXPECT_FLOAT_EQ(two.size.x, one.size.x);

  // Words move to the next line instead of leaving a narrow box.
  const auto wrapped = Lay("one two three four five six", {{90, 400}});
  // Heights grow by whole lines, so more than 2.5 lines means at least three.
  EXPECT_GT(wrapped.size.y, 2.5f * one.size.y);
  EXPECT_LE(wrapped.size.x, 90.0f);
  EXPECT_LE(Extent(wrapped, 0).second, 91.0f);

  // Chinese breaks between characters; a single long word still breaks somewhere.
  const auto chinese = Lay("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", {{45, 400}});
  // Six characters about 20 wide in a box of 45 go two to a line (40 fits, 60 does not), which
  // makes three lines.
  EXPECT_GE(chinese.size.y, 2.5f * one.size.y);
  const auto word = Lay("abcdefghijklmnopqrstuvwxyz", {{60, 400}});
  EXPECT_LE(word.size.x, 60.0f);

  // Not wrapping keeps one line.
  TextLayoutOptions noWrap{{90, 400}};
  noWrap.wrap = false;
  EXPECT_FLOAT_EQ(Lay("one two three four five six", noWrap).size.y, one.size.y);
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
  const glm::vec2 box{400, 300};
  const auto centred = Lay("Hola", {box, 0.5f, 0.5f});
  const auto [left, right] = Extent(centred, 0);
  EXPECT_NEAR(left, box.x - right, 3.0f);
  const auto [bottom, top] = Extent(centred, 1);
  // The tolerance is wider here because the line is centred, not its ink: "Hola" rises above the
  // baseline but has nothing hanging below it.
  EXPECT_NEAR((bottom + top) / 2, box.y / 2, 4.0f);

  // Alignment 0 is left and top, 1 is right and bottom, while y grows upwards: text at the top has
  // its upper edge near 300, text at the bottom its lower edge near 0.
  const auto upperLeft = Lay("Hola", {box, 0, 0});
  EXPECT_NEAR(Extent(upperLeft, 0).first, 1.0f, 2.0f);
  EXPECT_GT(Extent(upperLeft, 1).second, box.y - 10);
  const auto lowerRight = Lay("Hola", {box, 1, 1});
  EXPECT_GT(Extent(lowerRight, 0).second, box.x - 3);
  EXPECT_LT(Extent(lowerRight, 1).first, 10.0f);
}

TEST_F(TextLayoutTest, LinesAlignWithinTheBlockApartFromIt) {
  // The block at the box's right edge, its lines flush left inside it (3D texts).
  TextLayoutOptions options{{400, 300}, 1, 0};
  options.lineAlignment = 0.0f;
  const auto laid = Lay("W\nWWWW", options);
  // The newline yields no glyph: index 0 is the lone W of the first line, index 1 the first W of
  // the second.
  ASSERT_EQ(laid.glyphs.size(), 5u);
  EXPECT_NEAR(laid.glyphs[0].min.x, laid.glyphs[1].min.x, 0.5f) << "both lines start together";
  EXPECT_NEAR(Extent(laid, 0).second, 400.0f, 3.0f) << "the longest line ends at the box's edge";
}

TEST_F(TextLayoutTest, SpansKeepTheirStyle) {
  const auto laid =
      LayOutText({{"A", {1, 0, 0, 1}, false, 20}, {"A", {0, 0, 1, 1}, true, 40}}, {{500, 100}}, *fonts, atlas);
  ASSERT_EQ(laid.glyphs.size(), 2u);
  EXPECT_EQ(laid.glyphs[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(laid.glyphs[1].color, glm::vec4(0, 0, 1, 1));
  const float small = laid.glyphs[0].max.y - laid.glyphs[0].min.y;
  const float large = laid.glyphs[1].max.y - laid.glyphs[1].min.y;
  EXPECT_NEAR(large / small, 2.0f, 0.25f);
}

TEST_F(TextLayoutTest, ScaledLayoutRastersAtScreenPixels) {
  // Canvas units with three pixels each: the glyph is rasterised three times larger
  // but laid out at the same size.
  TextLayoutOptions options{{500, 100}};
  const auto plain = Lay("M", options);
  // A third of a unit per pixel is three pixels per unit.
  options.unitsPerPixel = 1.0f / 3.0f;
  const auto scaled = Lay("M", options);
  ASSERT_EQ(plain.glyphs.size(), 1u);
  ASSERT_EQ(scaled.glyphs.size(), 1u);
  const glm::vec2 plainUv = plain.glyphs[0].uvMax - plain.glyphs[0].uvMin;
  const glm::vec2 scaledUv = scaled.glyphs[0].uvMax - scaled.glyphs[0].uvMin;
  // The UVs count atlas pixels, so they show the raster's size, while min and max below show the
  // size in the layout.
  EXPECT_NEAR(scaledUv.y / plainUv.y, 3.0f, 0.3f);
  EXPECT_NEAR(scaled.glyphs[0].max.y - scaled.glyphs[0].min.y, plain.glyphs[0].max.y - plain.glyphs[0].min.y, 1.0f);
}

TEST_F(TextLayoutTest, AFullAtlasStartsOverAndTheLayoutStaysValid) {
  platform::GlyphAtlas small(128);
  const std::uint32_t before = small.generation();
  // Each text fits the atlas on its own; together they overflow it.
  platform::TextLayoutResult laid;
  // Each size needs its own rasters, so thirteen sizes fill the small atlas. Only the last result
  // is kept: starting over may have reused the places that earlier ones point to.
  for (int size = 24; size <= 36; ++size) {
    laid = LayOutText({{"ABCDEFGH", glm::vec4(1.0f), false, static_cast<float>(size)}}, {{4000, 100}}, *fonts, small);
  }
  // Without a restart the check below would prove nothing about one.
  EXPECT_GT(small.generation(), before);
  // Every glyph of the last layout is in the atlas as it is now.
  for (const auto& g : laid.glyphs) {
    const int x = static_cast<int>(g.uvMin.x), y = static_cast<int>(g.uvMin.y);
    const int w = static_cast<int>(g.uvMax.x) - x, h = static_cast<int>(g.uvMax.y) - y;
    int ink = 0;
    for (int row = y; row < y + h; ++row) {
      // The atlas is 128 pixels wide, so a pixel's index is row * 128 + column.
      for (int col = x; col < x + w; ++col) ink += small.pixels()[static_cast<std::size_t>(row) * 128 + col];
    }
    EXPECT_GT(ink, 0) << "a glyph points at an empty part of the atlas";
  }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  EXPECT_EQ(platform::DecodeUtf8("a\xC3\xB1\xE4\xBD\xA0\xF0\x9F\x98\x80"),
            (std::vector<char32_t>{U'a', U'\u00F1', U'\u4F60', U'\U0001F600'}));
  // Each stray byte becomes one U+FFFD: C3 lacks its second byte and gives one, the a after it
  // survives, and E4 BD lacks its third byte and gives two.
  EXPECT_EQ(platform::DecodeUtf8("\xC3"
                                 "a\xE4\xBD"),
            (std::vector<char32_t>{U'\uFFFD', U'a', U'\uFFFD', U'\uFFFD'}));
}

}  // namespace
