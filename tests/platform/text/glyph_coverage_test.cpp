// Every text of the string table, in each of its languages, must draw with real
// glyphs: a missing one shows as an empty box to the player.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "localisation/strings.h"
#include "platform/device/device.h"
#include "platform/text/font_set.h"
#include "platform/text/text_layout.h"
#include "platform/text/utf8.h"

namespace {

using torre::Strings;

// Turns a column of the string table into the language number that FontSet::Open and the font
// sources take. The return after the switch is reached only by a value outside the listed columns,
// and gives English.
int LanguageOf(Strings::Column column) {
  switch (column) {
    case Strings::Column::English: return platform::SystemLanguage::English;
    case Strings::Column::Spanish: return platform::SystemLanguage::Spanish;
    case Strings::Column::Portuguese: return platform::SystemLanguage::Portuguese;
    case Strings::Column::Indonesian: return platform::SystemLanguage::Indonesian;
    case Strings::Column::Russian: return platform::SystemLanguage::Russian;
    case Strings::Column::Korean: return platform::SystemLanguage::Korean;
    case Strings::Column::SimplifiedChinese: return platform::SystemLanguage::ChineseSimplified;
    case Strings::Column::TraditionalChinese: return platform::SystemLanguage::ChineseTraditional;
  }
  return platform::SystemLanguage::English;
}

// Pads to at least four digits and never cuts longer ones: 0xE000 gives U+E000, 0x1F600 gives
// U+1F600. Even eight digits with the prefix and the terminator take 11 of the 16 bytes.
std::string Hex(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

// Lays out every string of every language with the faces `sourcesFor` gives it.
void ExpectEveryStringDrawn(const std::function<platform::FontSources(int language)>& sourcesFor) {
  for (const Strings::Column column : Strings::kColumns) {
    std::string error;
    const auto fonts = platform::FontSet::Open(LanguageOf(column), error, sourcesFor(LanguageOf(column)));
    // A fatal assertion leaves only this function: the languages after the failing one are not
    // tried, but the calling test goes on.
    ASSERT_NE(fonts, nullptr) << error;
    platform::GlyphAtlas atlas;
    for (const Strings::Entry& entry : Strings::ColumnValues(column)) {
      // Both weights are laid out because regular and bold come from separate faces, and either
      // could lack a glyph the other has.
      for (const bool bold : {false, true}) {
        const auto laid = platform::LayOutText({{std::string(entry.value), glm::vec4(1.0f), bold, 40}},
                                               {{600, 400}, 0.5f, 0.5f, true, 1}, *fonts, atlas);
        // These failures do not stop the loop, so one run names each missing character of each
        // text, with its column, key and weight.
        for (const char32_t code : laid.missing) {
          ADD_FAILURE() << "column " << static_cast<int>(column) << ", " << entry.key << (bold ? " (bold)" : "")
                        << ": no glyph for " << Hex(code) << " in " << fonts->description();
        }
        // Something visible for every text that is not blank.
        bool blank = true;
        // Only spaces and newlines count as blank. An empty text never enters the loop and stays
        // blank too, so neither is asked for glyphs. The check on `missing` alone would not notice
        // a text that came out with no glyphs and no report.
        for (const char32_t code : platform::DecodeUtf8(entry.value)) blank = blank && (code == U' ' || code == U'\n');
        if (!blank) {
          EXPECT_FALSE(laid.glyphs.empty()) << entry.key;
        }
      }
    }
  }
}

TEST(GlyphCoverage, EveryStringOfEveryLanguageHasItsGlyphs) {
  // Default sources for each language, so the fonts are looked up as they are when a caller names
  // none.
  ExpectEveryStringDrawn([](int) { return platform::FontSources{}; });
}

// The browser page's subsets (the build makes them as it does for the page): every text
// still draws, in the language's own face.
TEST(PageFonts, EveryStringOfEveryLanguageHasItsGlyphs) {
  const std::string folder = TORRE_PAGE_FONTS;
  ExpectEveryStringDrawn([folder](int language) { return platform::BundledFontSources(folder, language); });
  std::string error;
  const auto korean = platform::FontSet::Open(platform::SystemLanguage::Korean, error,
                                              platform::BundledFontSources(folder, platform::SystemLanguage::Korean));
  ASSERT_NE(korean, nullptr) << error;
  // Pins the files and face numbers that were opened: regular and bold CJK, then the two
  // fallbacks. The Korean subset is face 0 of its own file, while in the installed collection
  // Korean is face 1.
  EXPECT_EQ(korean->description(),
            "NotoSansCJK-Regular-1.otf#0, NotoSansCJK-Bold-1.otf#0, DejaVuSans.ttf#0, DejaVuSans-Bold.ttf#0");
}

TEST(GlyphCoverage, CjkFaceFollowsTheLanguage) {
  EXPECT_EQ(platform::CjkFaceIndexForLanguage(platform::SystemLanguage::Korean), 1);
  EXPECT_EQ(platform::CjkFaceIndexForLanguage(platform::SystemLanguage::ChineseSimplified), 2);
  EXPECT_EQ(platform::CjkFaceIndexForLanguage(platform::SystemLanguage::ChineseTraditional), 3);
  // English has no CJK face of its own and shares face 2 with Simplified Chinese.
  EXPECT_EQ(platform::CjkFaceIndexForLanguage(platform::SystemLanguage::English), 2);
  std::string error;
  const auto korean = platform::FontSet::Open(platform::SystemLanguage::Korean, error);
  ASSERT_NE(korean, nullptr) << error;
  // Only the CJK part of the description is searched for, so the fallback faces may be others
  // here.
  EXPECT_NE(korean->description().find("NotoSansCJK-Regular.ttc#1"), std::string::npos) << korean->description();
  EXPECT_NE(korean->description().find("NotoSansCJK-Bold.ttc#1"), std::string::npos) << korean->description();
}

TEST(GlyphCoverage, UnknownCharactersAreReportedNotHidden) {
  std::string error;
  const auto fonts = platform::FontSet::Open(platform::SystemLanguage::English, error);
  ASSERT_NE(fonts, nullptr) << error;
  platform::GlyphAtlas atlas;
  // A private-use character no font has.
  const auto laid = platform::LayOutText({{"a\xEE\x80\x80"
                                           "b",
                                           glm::vec4(1.0f), false, 20}},
                                         {{500, 100}}, *fonts, atlas);
  // The bytes EE 80 80 are U+E000 in UTF-8. Exactly one entry also shows that the letters around
  // it were found. The literal is split before the b because a hex escape takes in every hex digit
  // that follows, and b is one.
  ASSERT_EQ(laid.missing.size(), 1u);
  EXPECT_EQ(laid.missing[0], U'\uE000');
}

// The lookup without fontconfig, from the given files only: what each set of
// installed fonts gives.
TEST(GlyphCoverage, FontsOpenFromWhatIsInstalledOrRefuseWithTheReason) {
  const platform::FontSources installed{.askFontconfig = false};
  // `hasHangul` is read only for the cases that open.
  struct Case {
    const char* name;
    platform::FontSources sources;
    bool opens;
    bool hasHangul;
  };
  const Case cases[] = {
      {"both", installed, true, true},
      {"DejaVu only",
       {.askFontconfig = false, .cjkRegular = "/nonexistent/a.ttc", .cjkBold = "/nonexistent/b.ttc"},
       true,
       false},
      {"Noto only", {.askFontconfig = false, .fallbackRegular = "", .fallbackBold = ""}, true, true},
      {"none",
       {.askFontconfig = false, .cjkRegular = "", .cjkBold = "", .fallbackRegular = "", .fallbackBold = ""},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto fonts = platform::FontSet::Open(platform::SystemLanguage::Korean, error, c.sources);
    // Checks both ways: a set that should be refused must not open either. After it, a null
    // `fonts` is the expected refusal, and only its message is left to compare.
    ASSERT_EQ(fonts != nullptr, c.opens);
    if (!fonts) {
      EXPECT_EQ(error, "fonts: neither Noto Sans CJK nor DejaVu Sans is installed");
      continue;
    }
    // Glyph index 0 is a font's "missing glyph", so any other index means a real one.
    EXPECT_NE(fonts->Resolve(U'A', false).index, 0u);
    // U+D55C is a Hangul syllable. With DejaVu only, the set still opens but this resolves to
    // index 0.
    EXPECT_EQ(fonts->Resolve(U'\uD55C', false).index != 0, c.hasHangul);
  }
}

}  // namespace
