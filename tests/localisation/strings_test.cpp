/*
 * Checks the game's text table: which column of translations a language code selects, whether the
 * static fields, the list from All and the columns from ColumnValues agree, and how Format fills
 * placeholders. Prepare sets the static language code and then loads the texts into the fields.
 * Those fields are shared by the whole process and keep the last language loaded, so a test that
 * reads translated fields calls Prepare first. The hand-written kFields pairs each key with the
 * address of its field and serves as the independent list against which the table's own keys are
 * checked.
 */
#include "localisation/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace torre {
namespace {

using Column = Strings::Column;

// These are the test's own copies of the numbers given to Strings::idioma, so a code changed in
// the game fails here instead of being followed silently.
constexpr std::int32_t kEnglish = 10;
constexpr std::int32_t kSpanish = 34;
constexpr std::int32_t kPortuguese = 28;
constexpr std::int32_t kIndonesian = 20;
constexpr std::int32_t kRussian = 30;
constexpr std::int32_t kKorean = 23;
// A third code for Chinese beside 40 and 41. It has no column of its own and shares the
// traditional one.
constexpr std::int32_t kChinese = 6;
constexpr std::int32_t kSimplifiedChinese = 40;
constexpr std::int32_t kTraditionalChinese = 41;
// A language without a column, used to check the fallback to English.
constexpr std::int32_t kFrench = 14;

// Every field by name, written out here so a key that names the wrong field, or a
// field missing from the table, shows up.
struct Field {
  // Made by the macro below from the member's own name, so within one row the key and the field
  // cannot disagree.
  std::string_view key;
  // Points at the static string itself, so after another Prepare the same row reads the new
  // language's text and the list never needs rebuilding.
  const std::string* field;
};
// clang-format off
#define TORRE_FIELD(name) {#name, &Strings::name}
// A text added to Strings needs a row here too, because EveryKeyNamesItsOwnField demands exactly
// Strings::kKeyCount rows. The order of the rows is free, since they are looked up by key. Only
// addresses are taken here, so it does not matter whether the Strings fields are constructed
// before or after this list.
const std::vector<Field> kFields = {
    TORRE_FIELD(COMPLETE_SCORE_UI), TORRE_FIELD(FINAL_SCORE_UI_FINAL_SCORE), TORRE_FIELD(FINAL_SCORE_UI_NEW_RECORD),
    TORRE_FIELD(BEST_SCORE_UI), TORRE_FIELD(TAP_UI), TORRE_FIELD(TO_START_UI), TORRE_FIELD(BONUS_LEVEL_UI),
    TORRE_FIELD(WIN_SCREEN_UI_LEVEL), TORRE_FIELD(WIN_SCREEN_UI_COMPLETE), TORRE_FIELD(LOST_SCREEN_UI_YOU),
    TORRE_FIELD(LOST_SCREEN_UI_LOSE), TORRE_FIELD(TAP_TO_RESTART_UI), TORRE_FIELD(SECOND_CHANCE_UI),
    TORRE_FIELD(PLEASE_WAIT_UI), TORRE_FIELD(TRY_AGAIN_LATER_UI), TORRE_FIELD(ACHIEVEMENTS_TITLE_UI),
    TORRE_FIELD(TAP_TO_SKIP_UI), TORRE_FIELD(STORE_TITLE_UI), TORRE_FIELD(STORE_UI_SECTION_BALLS),
    TORRE_FIELD(STORE_UI_SECTION_SKILLS), TORRE_FIELD(STORE_UI_PAGE_SHAPES), TORRE_FIELD(STORE_UI_PAGE_FRUITS),
    TORRE_FIELD(STORE_UI_PAGE_OBJECTS), TORRE_FIELD(STORE_UI_PAGE_EMOJIS), TORRE_FIELD(STORE_UI_PAGE_PLANETAS),
    TORRE_FIELD(STORE_UI_SELECTED), TORRE_FIELD(STORE_UI_BOUGHT), TORRE_FIELD(STORE_UI_CANT_BUY),
    TORRE_FIELD(STORE_UI_BALL_SPHERE), TORRE_FIELD(STORE_UI_BALL_CAPSULE), TORRE_FIELD(STORE_UI_BALL_CUBE),
    TORRE_FIELD(STORE_UI_BALL_ASTERISK), TORRE_FIELD(STORE_UI_BALL_STACK), TORRE_FIELD(STORE_UI_BALL_WEIRD),
    TORRE_FIELD(STORE_UI_BALL_COOLSPHERE), TORRE_FIELD(STORE_UI_BALL_CORE), TORRE_FIELD(STORE_UI_BALL_GRATEDSPHERE),
    TORRE_FIELD(STORE_UI_BALL_APPLE), TORRE_FIELD(STORE_UI_BALL_PEACH), TORRE_FIELD(STORE_UI_BALL_ORANGE),
    TORRE_FIELD(STORE_UI_BALL_LEMON), TORRE_FIELD(STORE_UI_BALL_PEAR), TORRE_FIELD(STORE_UI_BALL_KIWIHALF),
    TORRE_FIELD(STORE_UI_BALL_BANANA), TORRE_FIELD(STORE_UI_BALL_AVOCADOHALF), TORRE_FIELD(STORE_UI_BALL_STRAWBERRY),
    TORRE_FIELD(STORE_UI_BALL_HEART), TORRE_FIELD(STORE_UI_BALL_CHEST), TORRE_FIELD(STORE_UI_BALL_DIAMOND),
    TORRE_FIELD(STORE_UI_BALL_POTION), TORRE_FIELD(STORE_UI_BALL_STAR), TORRE_FIELD(STORE_UI_BALL_DICE),
    TORRE_FIELD(STORE_UI_BALL_TENNISBALL), TORRE_FIELD(STORE_UI_BALL_FOOTBALL), TORRE_FIELD(STORE_UI_BALL_BASKETBALL),
    TORRE_FIELD(STORE_UI_BALL_EMOJI_SONRIENDO), TORRE_FIELD(STORE_UI_BALL_EMOJI_TRISTE),
    TORRE_FIELD(STORE_UI_BALL_EMOJI_ANTEOJOS), TORRE_FIELD(STORE_UI_BALL_EMOJI_ENAMORADO),
    TORRE_FIELD(STORE_UI_BALL_EMOJI_DURMIENDO), TORRE_FIELD(STORE_UI_BALL_EMOJI_ENOJADO),
    TORRE_FIELD(STORE_UI_BALL_EMOJI_ESTRELLAS), TORRE_FIELD(STORE_UI_BALL_EMOJI_PENSANDO),
    TORRE_FIELD(STORE_UI_BALL_EMOJI_RIENDO), TORRE_FIELD(STORE_UI_BALL_PLANETA_TIERRA),
    TORRE_FIELD(STORE_UI_BALL_PLANETA_MARTE), TORRE_FIELD(STORE_UI_BALL_PLANETA_LUNA),
    TORRE_FIELD(STORE_UI_BALL_PLANETA_SOL), TORRE_FIELD(STORE_UI_BALL_PLANETA_VENUS),
    TORRE_FIELD(STORE_UI_BALL_PLANETA_JUPITER), TORRE_FIELD(STORE_UI_BALL_PLANETA_NEPTUNO),
    TORRE_FIELD(STORE_UI_BALL_PLANETA_SATURNO), TORRE_FIELD(STORE_UI_BALL_PLANETA_URANO),
    TORRE_FIELD(STORE_UI_SKILLS_YOU_HAVE), TORRE_FIELD(STORE_UI_SKILL_BOOST), TORRE_FIELD(STORE_UI_SKILL_SHIELD),
    TORRE_FIELD(STORE_UI_STARS_GAINED), TORRE_FIELD(STORE_ARE_YOU_SURE_UI), TORRE_FIELD(CONFIG_TITLE_UI),
    TORRE_FIELD(CONFIG_VOLUME_UI), TORRE_FIELD(CONFIG_SENSITIVITY_UI), TORRE_FIELD(LINK_NOT_OPENED_UI), TORRE_FIELD(SAVE_FAILED_UI),
    TORRE_FIELD(SAVE_KEPT_ASIDE_UI),
    TORRE_FIELD(PAUSED_UI), TORRE_FIELD(STORE_UI_SKILL_BOOST_ABOUT), TORRE_FIELD(STORE_UI_SKILL_SHIELD_ABOUT), TORRE_FIELD(WIN_SCREEN_UI_NEXT_LEVEL), TORRE_FIELD(WIN_SCREEN_UI_CHALLENGES), TORRE_FIELD(AD_UI_ADVERTISEMENT), TORRE_FIELD(AD_UI_REWARDED), TORRE_FIELD(AD_UI_CLOSE_WHEN_READY), TORRE_FIELD(AD_UI_IN_THE_STORE),
};
#undef TORRE_FIELD
// clang-format on

void Prepare(std::int32_t code) {
  // The code must be set first: prepararStrings takes no argument and goes by idioma. Nothing
  // restores the old language afterwards.
  Strings::idioma = code;
  Strings::prepararStrings();
}

// Walks the entries in order and returns the first match. For entries from All the result is a
// view of the static field's own text, so it must be used before the next Prepare.
[[nodiscard]] std::string_view ValueIn(const Strings::Entries& entries, std::string_view key) {
  for (const Strings::Entry& entry : entries) {
    if (entry.key == key) return entry.value;
  }
  // ADD_FAILURE marks the test as failed and carries on. FAIL could not be used, because it
  // returns without a value and this function has to return a view.
  ADD_FAILURE() << "no key " << key;
  return {};
}

TEST(Strings, CustomColourTag) {
  // No Prepare is needed: the tag is not one of the translated texts and has no row in kFields.
  EXPECT_EQ(Strings::CUSTOM_COLOR_TAG, "BolaCustomColor");
}

// Texts copied by hand per language: line breaks, placeholders, trailing spaces and
// texts that differ from language to language.
TEST(Strings, SpotValuesOfEveryColumn) {
  struct Case {
    std::int32_t code;
    Column column;
    std::string_view key;
    const std::string* field;
    std::string_view expected;
  };
  // Each row gives the code and the column separately because they drive different reads: the code
  // fills the fields through Prepare, while the column is read directly. A row where the two
  // disagree fails one of the checks.
  const std::vector<Case> cases = {
      {kEnglish, Column::English, "COMPLETE_SCORE_UI", &Strings::COMPLETE_SCORE_UI, "SCORE: "},
      {kEnglish, Column::English, "BEST_SCORE_UI", &Strings::BEST_SCORE_UI, "BEST SCORE: "},
      {kEnglish, Column::English, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "LAST\nCHANCE"},
      {kEnglish, Column::English, "STORE_UI_SELECTED", &Strings::STORE_UI_SELECTED, "{} selected!"},
      {kEnglish, Column::English, "STORE_UI_BALL_TENNISBALL", &Strings::STORE_UI_BALL_TENNISBALL, "Tenis Ball"},
      {kSpanish, Column::Spanish, "COMPLETE_SCORE_UI", &Strings::COMPLETE_SCORE_UI, "PUNTAJE: "},
      {kSpanish, Column::Spanish, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "ÚLTIMO\nINTENTO"},
      {kSpanish, Column::Spanish, "STORE_UI_STARS_GAINED", &Strings::STORE_UI_STARS_GAINED,
       "¡Has recibido {} estrellas!"},
      {kSpanish, Column::Spanish, "STORE_UI_BALL_AVOCADOHALF", &Strings::STORE_UI_BALL_AVOCADOHALF, "Palta"},
      {kPortuguese, Column::Portuguese, "FINAL_SCORE_UI_FINAL_SCORE", &Strings::FINAL_SCORE_UI_FINAL_SCORE,
       "PONTUAÇÃO FINAL: "},
      {kPortuguese, Column::Portuguese, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "ÚLTIMA\nCHANCE"},
      {kPortuguese, Column::Portuguese, "STORE_UI_SKILLS_YOU_HAVE", &Strings::STORE_UI_SKILLS_YOU_HAVE, "Você tem: {}"},
      {kPortuguese, Column::Portuguese, "STORE_UI_BALL_PEACH", &Strings::STORE_UI_BALL_PEACH, "Pêssego"},
      {kIndonesian, Column::Indonesian, "BEST_SCORE_UI", &Strings::BEST_SCORE_UI, "SKOR TERBAIK: "},
      {kIndonesian, Column::Indonesian, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "KESEMPATAN\nTERAKHIR"},
      {kIndonesian, Column::Indonesian, "STORE_UI_BOUGHT", &Strings::STORE_UI_BOUGHT, "{} dibeli!"},
      {kIndonesian, Column::Indonesian, "TAP_TO_SKIP_UI", &Strings::TAP_TO_SKIP_UI, "TKETUK UNTUK LEWATI"},
      {kRussian, Column::Russian, "COMPLETE_SCORE_UI", &Strings::COMPLETE_SCORE_UI, "СЧЕТ: "},
      {kRussian, Column::Russian, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "ПОСЛЕДНИЙ\nШАНС"},
      {kRussian, Column::Russian, "STORE_UI_SELECTED", &Strings::STORE_UI_SELECTED, "{} выбран!"},
      {kRussian, Column::Russian, "STORE_UI_PAGE_FRUITS", &Strings::STORE_UI_PAGE_FRUITS, "фрукты"},
      {kKorean, Column::Korean, "BEST_SCORE_UI", &Strings::BEST_SCORE_UI, "최고 점수: "},
      {kKorean, Column::Korean, "TAP_TO_RESTART_UI", &Strings::TAP_TO_RESTART_UI, "탭하여 다시 시작"},
      {kKorean, Column::Korean, "TAP_TO_SKIP_UI", &Strings::TAP_TO_SKIP_UI, "건너뛰려면 탭하세요"},
      {kKorean, Column::Korean, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "마지막 기회"},
      {kKorean, Column::Korean, "STORE_UI_STARS_GAINED", &Strings::STORE_UI_STARS_GAINED, "별 {} 개를 받았습니다!"},
      {kSimplifiedChinese, Column::SimplifiedChinese, "FINAL_SCORE_UI_FINAL_SCORE",
       &Strings::FINAL_SCORE_UI_FINAL_SCORE, "最终分数: "},
      {kSimplifiedChinese, Column::SimplifiedChinese, "STORE_UI_SELECTED", &Strings::STORE_UI_SELECTED, "选择{}！"},
      {kSimplifiedChinese, Column::SimplifiedChinese, "STORE_UI_SKILLS_YOU_HAVE", &Strings::STORE_UI_SKILLS_YOU_HAVE,
       "你有： {}"},
      {kSimplifiedChinese, Column::SimplifiedChinese, "STORE_ARE_YOU_SURE_UI", &Strings::STORE_ARE_YOU_SURE_UI,
       "您想观看广告以获得 15 颗星吗？"},
      {kTraditionalChinese, Column::TraditionalChinese, "COMPLETE_SCORE_UI", &Strings::COMPLETE_SCORE_UI, "得分: "},
      {kTraditionalChinese, Column::TraditionalChinese, "SECOND_CHANCE_UI", &Strings::SECOND_CHANCE_UI, "最後的機會"},
      {kTraditionalChinese, Column::TraditionalChinese, "STORE_UI_BOUGHT", &Strings::STORE_UI_BOUGHT, "{}買了！"},
      {kTraditionalChinese, Column::TraditionalChinese, "STORE_UI_BALL_KIWIHALF", &Strings::STORE_UI_BALL_KIWIHALF,
       "獼猴桃"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.key);
    Prepare(c.code);
    EXPECT_EQ(*c.field, c.expected);
    // The same text by way of its key, which catches a list that does not follow the language just
    // prepared.
    EXPECT_EQ(ValueIn(Strings::All(), c.key), c.expected);
    // Loads another language before the column is read: Korean for the English rows, English for
    // the rest. If ColumnValues merely returned the current fields, it would now give the wrong
    // language and fail.
    Prepare(kEnglish == c.code ? kKorean : kEnglish);
    EXPECT_EQ(ValueIn(Strings::ColumnValues(c.column), c.key), c.expected) << "read without switching language";
  }
}

TEST(Strings, CodeSelectsColumn) {
  struct Case {
    std::int32_t code;
    Column column;
    std::string_view completeScore;  // differs in every column
  };
  // The untranslated codes sit at the edges of the translated ones: 5 and 7 around 6, 33 and 35
  // around 34, 39 and 42 around the pair 40 and 41. A comparison that is off by one would give one
  // of them a translated column. The values -1 and the two limits of the type would fall outside
  // an array indexed by code, so they check that such codes reach the fallback as well.
  const std::vector<Case> cases = {
      {kEnglish, Column::English, "SCORE: "},
      {kSpanish, Column::Spanish, "PUNTAJE: "},
      {kPortuguese, Column::Portuguese, "PONTUAÇÃO: "},
      {kIndonesian, Column::Indonesian, "SKOR: "},
      {kRussian, Column::Russian, "СЧЕТ: "},
      {kKorean, Column::Korean, "점수: "},
      {kSimplifiedChinese, Column::SimplifiedChinese, "分数: "},
      {kTraditionalChinese, Column::TraditionalChinese, "得分: "},
      {kChinese, Column::TraditionalChinese, "得分: "},
      // Everything else falls back to English, neighbours of the translated codes included.
      {kFrench, Column::English, "SCORE: "},
      {0, Column::English, "SCORE: "},
      {5, Column::English, "SCORE: "},
      {7, Column::English, "SCORE: "},
      {21, Column::English, "SCORE: "},
      {33, Column::English, "SCORE: "},
      {35, Column::English, "SCORE: "},
      {39, Column::English, "SCORE: "},
      {42, Column::English, "SCORE: "},
      {-1, Column::English, "SCORE: "},
      {std::numeric_limits<std::int32_t>::max(), Column::English, "SCORE: "},
      {std::numeric_limits<std::int32_t>::min(), Column::English, "SCORE: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    // Checks the mapping by itself first, then the text that was loaded, so a failure shows
    // whether ColumnOf is wrong or prepararStrings does not follow it.
    EXPECT_EQ(Strings::ColumnOf(c.code), c.column);
    Prepare(c.code);
    EXPECT_EQ(Strings::COMPLETE_SCORE_UI, c.completeScore);
  }
}

TEST(Strings, PlainChineseReadsAsTraditional) {
  Prepare(kChinese);
  // Holds copies, not views: the entries from All refer to the fields, which the second Prepare
  // overwrites. Kept views would at best compare the traditional texts with themselves.
  std::vector<std::string> plain;
  for (const Strings::Entry& entry : Strings::All()) plain.emplace_back(entry.value);
  Prepare(kTraditionalChinese);
  const Strings::Entries traditional = Strings::All();
  // Pairs the texts by position, so it relies on All giving its keys in the same order after both
  // calls of Prepare.
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], traditional[i].value) << traditional[i].key;
}

TEST(Strings, EveryKeyNamesItsOwnField) {
  // Together the checks here match the two lists: equal counts, no key repeated in the table, and
  // each row of kFields found in it. A table key without a row would make the counts differ, as
  // long as no row of kFields is written twice.
  ASSERT_EQ(kFields.size(), Strings::kKeyCount);
  Prepare(kEnglish);
  const Strings::Entries all = Strings::All();
  std::set<std::string_view> keys;
  // The set drops duplicates, so a repeated key leaves it smaller than kKeyCount.
  for (const Strings::Entry& entry : all) keys.insert(entry.key);
  EXPECT_EQ(keys.size(), Strings::kKeyCount) << "keys repeat";
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.key);
    const std::string_view value = ValueIn(all, f.key);
    // Compares addresses, not characters. Two fields may hold the same words, and a key tied to
    // the wrong one of them would pass a comparison of the texts.
    EXPECT_EQ(value.data(), f.field->data()) << "the entry is not this field's text";
  }
}

TEST(Strings, EveryKeyHasTextInEveryColumn) {
  // Goes through the columns and not the language codes, so no Prepare is needed. A key left
  // untranslated shows up as an empty text, and the message names it.
  for (const Column column : Strings::kColumns) {
    SCOPED_TRACE(static_cast<int>(column));
    for (const Strings::Entry& entry : Strings::ColumnValues(column)) EXPECT_FALSE(entry.value.empty()) << entry.key;
  }
}

// Each column's texts reach the fields, and a second preparation leaves nothing of the first.
TEST(Strings, PreparingAgainOverwritesEveryField) {
  // Covers all eight columns, and no two neighbours share one, so each step loads over the texts
  // of another language. The final French step brings English back through the fallback, over
  // Traditional Chinese.
  const std::vector<std::pair<std::int32_t, Column>> sequence = {
      {kSpanish, Column::Spanish},       {kKorean, Column::Korean},
      {kEnglish, Column::English},       {kRussian, Column::Russian},
      {kIndonesian, Column::Indonesian}, {kSimplifiedChinese, Column::SimplifiedChinese},
      {kPortuguese, Column::Portuguese}, {kTraditionalChinese, Column::TraditionalChinese},
      {kFrench, Column::English},
  };
  for (const auto& [code, column] : sequence) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    Prepare(code);
    // The expected entries come straight from the column and the others from the fields just
    // filled. Keys are compared as well as values, since the two lists are matched by position.
    const Strings::Entries expected = Strings::ColumnValues(column);
    const Strings::Entries all = Strings::All();
    for (std::size_t i = 0; i < Strings::kKeyCount; ++i) {
      EXPECT_EQ(all[i].key, expected[i].key);
      EXPECT_EQ(all[i].value, expected[i].value) << all[i].key;
    }
  }
  // English and Korean share no text, so every field must have changed.
  Prepare(kEnglish);
  // Read again after Korean is loaded, so these entries must not refer to the fields. Entries from
  // All would show Korean by then and make the comparison below useless.
  const Strings::Entries english = Strings::ColumnValues(Column::English);
  Prepare(kKorean);
  for (const Field& f : kFields) EXPECT_NE(*f.field, ValueIn(english, f.key)) << f.key;
}

TEST(Strings, FormatReplacesEveryPlaceholder) {
  struct Case {
    std::string_view text;
    std::string_view value;
    std::string_view expected;
  };
  // Only the exact pair of braces counts, and every pair gets the same value. Doubled braces are
  // no escape, unlike in std::format: in "{{}}" the inner pair is replaced and the outer braces
  // stay, which gives "{x}". The row that inserts "{}" requires the search to go on behind the
  // inserted text; starting again at the same place would find the pair over and over and never
  // end.
  const std::vector<Case> cases = {
      {"{} selected!", "Ball", "Ball selected!"},
      {"选择{}！", "球", "选择球！"},
      {"{} and {}", "x", "x and x"},
      {"{}{}", "ab", "abab"},
      {"{}", "", ""},
      {"no placeholder", "x", "no placeholder"},
      {"", "x", ""},
      {"{{}}", "x", "{x}"},
      {"{ } { }", "x", "{ } { }"},
      {"{}!", "{}", "{}!"},  // an inserted name is not expanded again
      {"end {", "x", "end {"},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::Format(c.text, c.value), c.expected) << c.text;
}

TEST(Strings, FormatWithTableTexts) {
  Prepare(kEnglish);
  // Both the sentence and the inserted name are table texts, so they come from the same prepared
  // language.
  EXPECT_EQ(Strings::Format(Strings::STORE_UI_BOUGHT, Strings::STORE_UI_SKILL_BOOST), "Boost bought!");
  EXPECT_EQ(Strings::Format(Strings::STORE_UI_SKILLS_YOU_HAVE, 3), "You have: 3");
  EXPECT_EQ(Strings::Format(Strings::STORE_UI_STARS_GAINED, std::int64_t{15}), "You've received 15 stars!");
  // A negative number keeps its sign.
  EXPECT_EQ(Strings::Format("{}", -7), "-7");
  // Labels like this one are joined to their number without Format, so the space at the end of the
  // table text is what separates the two.
  EXPECT_EQ(Strings::BEST_SCORE_UI + std::to_string(42), "BEST SCORE: 42");
}

}  // namespace
}  // namespace torre
