#pragma once
// The user-interface texts of the current language, process-wide. The run controller
// stores the device language in `idioma` and calls prepararStrings once per scene start;
// every other part of the game reads the text fields directly by key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torre {

class Strings {
 public:
  // One column of the table per language the game is translated into.
  enum class Column : std::uint8_t {
    English,
    Spanish,
    Portuguese,
    Indonesian,
    Russian,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
  };
  static constexpr std::size_t kColumnCount = 8;
  static constexpr std::array<Column, kColumnCount> kColumns = {
      Column::English, Column::Spanish, Column::Portuguese,        Column::Indonesian,
      Column::Russian, Column::Korean,  Column::SimplifiedChinese, Column::TraditionalChinese};
  static constexpr std::size_t kKeyCount = 93;

  // One key of the table and a text for it.
  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  using Entries = std::array<Entry, kKeyCount>;

  // Nothing of this type is ever made: every member is process-wide.
  Strings() = delete;

  // The device-language code (English 10, Spanish 34, ...); read only by prepararStrings.
  static inline std::int32_t idioma = 10;
  // Tag of the parts of a ball model that take the ball's custom colour.
  static constexpr std::string_view CUSTOM_COLOR_TAG = "BolaCustomColor";

  // The texts of the current language, one per key; empty until prepararStrings has run.
  static inline std::string COMPLETE_SCORE_UI;
  static inline std::string FINAL_SCORE_UI_FINAL_SCORE;
  static inline std::string FINAL_SCORE_UI_NEW_RECORD;
  static inline std::string BEST_SCORE_UI;
  static inline std::string TAP_UI;
  static inline std::string TO_START_UI;
  static inline std::string BONUS_LEVEL_UI;
  static inline std::string WIN_SCREEN_UI_LEVEL;
  static inline std::string WIN_SCREEN_UI_COMPLETE;
  static inline std::string LOST_SCREEN_UI_YOU;
  static inline std::string LOST_SCREEN_UI_LOSE;
  static inline std::string TAP_TO_RESTART_UI;
  static inline std::string SECOND_CHANCE_UI;
  static inline std::string PLEASE_WAIT_UI;
  static inline std::string TRY_AGAIN_LATER_UI;
  static inline std::string ACHIEVEMENTS_TITLE_UI;
  static inline std::string TAP_TO_SKIP_UI;
  static inline std::string STORE_TITLE_UI;
  static inline std::string STORE_UI_SECTION_BALLS;
  static inline std::string STORE_UI_SECTION_SKILLS;
  static inline std::string STORE_UI_PAGE_SHAPES;
  static inline std::string STORE_UI_PAGE_FRUITS;
  static inline std::string STORE_UI_PAGE_OBJECTS;
  static inline std::string STORE_UI_PAGE_EMOJIS;
  static inline std::string STORE_UI_PAGE_PLANETAS;
  static inline std::string STORE_UI_SELECTED;
  static inline std::string STORE_UI_BOUGHT;
  static inline std::string STORE_UI_CANT_BUY;
  static inline std::string STORE_UI_BALL_SPHERE;
  static inline std::string STORE_UI_BALL_CAPSULE;
  static inline std::string STORE_UI_BALL_CUBE;
  static inline std::string STORE_UI_BALL_ASTERISK;
  static inline std::string STORE_UI_BALL_STACK;
  static inline std::string STORE_UI_BALL_WEIRD;
  static inline std::string STORE_UI_BALL_COOLSPHERE;
  static inline std::string STORE_UI_BALL_CORE;
  static inline std::string STORE_UI_BALL_GRATEDSPHERE;
  static inline std::string STORE_UI_BALL_APPLE;
  static inline std::string STORE_UI_BALL_PEACH;
  static inline std::string STORE_UI_BALL_ORANGE;
  static inline std::string STORE_UI_BALL_LEMON;
  static inline std::string STORE_UI_BALL_PEAR;
  static inline std::string STORE_UI_BALL_KIWIHALF;
  static inline std::string STORE_UI_BALL_BANANA;
  static inline std::string STORE_UI_BALL_AVOCADOHALF;
  static inline std::string STORE_UI_BALL_STRAWBERRY;
  static inline std::string STORE_UI_BALL_HEART;
  static inline std::string STORE_UI_BALL_CHEST;
  static inline std::string STORE_UI_BALL_DIAMOND;
  static inline std::string STORE_UI_BALL_POTION;
  static inline std::string STORE_UI_BALL_STAR;
  static inline std::string STORE_UI_BALL_DICE;
  static inline std::string STORE_UI_BALL_TENNISBALL;
  static inline std::string STORE_UI_BALL_FOOTBALL;
  static inline std::string STORE_UI_BALL_BASKETBALL;
  static inline std::string STORE_UI_BALL_EMOJI_SONRIENDO;
  static inline std::string STORE_UI_BALL_EMOJI_TRISTE;
  static inline std::string STORE_UI_BALL_EMOJI_ANTEOJOS;
  static inline std::string STORE_UI_BALL_EMOJI_ENAMORADO;
  static inline std::string STORE_UI_BALL_EMOJI_DURMIENDO;
  static inline std::string STORE_UI_BALL_EMOJI_ENOJADO;
  static inline std::string STORE_UI_BALL_EMOJI_ESTRELLAS;
  static inline std::string STORE_UI_BALL_EMOJI_PENSANDO;
  static inline std::string STORE_UI_BALL_EMOJI_RIENDO;
  static inline std::string STORE_UI_BALL_PLANETA_TIERRA;
  static inline std::string STORE_UI_BALL_PLANETA_MARTE;
  static inline std::string STORE_UI_BALL_PLANETA_LUNA;
  static inline std::string STORE_UI_BALL_PLANETA_SOL;
  static inline std::string STORE_UI_BALL_PLANETA_VENUS;
  static inline std::string STORE_UI_BALL_PLANETA_JUPITER;
  static inline std::string STORE_UI_BALL_PLANETA_NEPTUNO;
  static inline std::string STORE_UI_BALL_PLANETA_SATURNO;
  static inline std::string STORE_UI_BALL_PLANETA_URANO;
  static inline std::string STORE_UI_SKILLS_YOU_HAVE;
  static inline std::string STORE_UI_SKILL_BOOST;
  static inline std::string STORE_UI_SKILL_SHIELD;
  static inline std::string STORE_UI_STARS_GAINED;
  static inline std::string STORE_ARE_YOU_SURE_UI;
  static inline std::string CONFIG_TITLE_UI;
  static inline std::string CONFIG_VOLUME_UI;
  static inline std::string CONFIG_SENSITIVITY_UI;
  static inline std::string LINK_NOT_OPENED_UI;
  static inline std::string SAVE_FAILED_UI;
  static inline std::string SAVE_KEPT_ASIDE_UI;
  static inline std::string PAUSED_UI;
  static inline std::string STORE_UI_SKILL_BOOST_ABOUT;
  static inline std::string STORE_UI_SKILL_SHIELD_ABOUT;
  static inline std::string WIN_SCREEN_UI_NEXT_LEVEL;
  static inline std::string WIN_SCREEN_UI_CHALLENGES;
  static inline std::string AD_UI_ADVERTISEMENT;
  static inline std::string AD_UI_REWARDED;
  static inline std::string AD_UI_CLOSE_WHEN_READY;
  static inline std::string AD_UI_IN_THE_STORE;

  // Assigns every text field from the column that `idioma` selects.
  static void prepararStrings();
  // English and every text empty, as a new run of the application finds them.
  static void ResetProcessState();
  // The column a device-language code selects; English for every code without its own.
  [[nodiscard]] static Column ColumnOf(std::int32_t code) noexcept;
  // Every key with its current text, in table order. The views point into the fields:
  // careful, the next prepararStrings invalidates them.
  [[nodiscard]] static Entries All();
  // Every key with its text in `column`, whatever the current language is; the views
  // point at static data and stay valid.
  [[nodiscard]] static Entries ColumnValues(Column column) noexcept;
  // `text` with every "{}" replaced by `value`. Inserted text is not scanned again, so a
  // name holding "{}" comes out as it is.
  [[nodiscard]] static std::string Format(std::string_view text, std::string_view value);
  [[nodiscard]] static std::string Format(std::string_view text, std::int64_t number);
};

}  // namespace torre
