/*
 * Holds the fixed table of balls, each with its name, its group and the string that labels it, and
 * looks entries up by name. Both functions hand out views of one table that is built on first use
 * and never changes, so callers share the same entries and need not copy them.
 */
#include "store/ball_catalogue.h"

#include <algorithm>

#include "localisation/strings.h"

namespace torre {

// The rows stand in five runs of nine: Shapes at indices 0 to 8, Fruits 9 to 17, Objects 18 to 26,
// Emojis 27 to 35 and Planetas 36 to 44. Inserting or moving a row shifts the index of those after
// it, which matters to any caller that counts positions.
const std::array<BallCatalogueEntry, kBallCount>& BallCatalogue() {
  // The array's size comes from kBallCount, not from the rows: a row too many does not compile,
  // but a row too few does, and leaves an entry at the end that no row filled. Change both
  // together. The third value refers to a member of Strings instead of copying its text, so
  // building the table reads no wording.
  static const std::array<BallCatalogueEntry, kBallCount> kCatalogue{{
      {"Sphere", "Shapes", &Strings::STORE_UI_BALL_SPHERE},
      {"Capsule", "Shapes", &Strings::STORE_UI_BALL_CAPSULE},
      {"Cube", "Shapes", &Strings::STORE_UI_BALL_CUBE},
      {"Asterisk", "Shapes", &Strings::STORE_UI_BALL_ASTERISK},
      {"Stack", "Shapes", &Strings::STORE_UI_BALL_STACK},
      {"Weird", "Shapes", &Strings::STORE_UI_BALL_WEIRD},
      {"CoolSphere", "Shapes", &Strings::STORE_UI_BALL_COOLSPHERE},
      {"Core", "Shapes", &Strings::STORE_UI_BALL_CORE},
      {"GratedSphere", "Shapes", &Strings::STORE_UI_BALL_GRATEDSPHERE},
      {"Apple", "Fruits", &Strings::STORE_UI_BALL_APPLE},
      {"Peach", "Fruits", &Strings::STORE_UI_BALL_PEACH},
      {"Orange", "Fruits", &Strings::STORE_UI_BALL_ORANGE},
      {"Lemon", "Fruits", &Strings::STORE_UI_BALL_LEMON},
      {"Pear", "Fruits", &Strings::STORE_UI_BALL_PEAR},
      {"KiwiHalf", "Fruits", &Strings::STORE_UI_BALL_KIWIHALF},
      {"Banana", "Fruits", &Strings::STORE_UI_BALL_BANANA},
      {"AvocadoHalf", "Fruits", &Strings::STORE_UI_BALL_AVOCADOHALF},
      {"Strawberry", "Fruits", &Strings::STORE_UI_BALL_STRAWBERRY},
      {"Heart", "Objects", &Strings::STORE_UI_BALL_HEART},
      {"Chest", "Objects", &Strings::STORE_UI_BALL_CHEST},
      {"Diamond", "Objects", &Strings::STORE_UI_BALL_DIAMOND},
      {"Potion", "Objects", &Strings::STORE_UI_BALL_POTION},
      {"Star", "Objects", &Strings::STORE_UI_BALL_STAR},
      {"Dice", "Objects", &Strings::STORE_UI_BALL_DICE},
      {"TennisBall", "Objects", &Strings::STORE_UI_BALL_TENNISBALL},
      {"Football", "Objects", &Strings::STORE_UI_BALL_FOOTBALL},
      {"Basketball", "Objects", &Strings::STORE_UI_BALL_BASKETBALL},
      {"Emoji_Sonriendo", "Emojis", &Strings::STORE_UI_BALL_EMOJI_SONRIENDO},
      {"Emoji_Triste", "Emojis", &Strings::STORE_UI_BALL_EMOJI_TRISTE},
      {"Emoji_Anteojos", "Emojis", &Strings::STORE_UI_BALL_EMOJI_ANTEOJOS},
      {"Emoji_Enamorado", "Emojis", &Strings::STORE_UI_BALL_EMOJI_ENAMORADO},
      {"Emoji_Durmiendo", "Emojis", &Strings::STORE_UI_BALL_EMOJI_DURMIENDO},
      {"Emoji_Enojado", "Emojis", &Strings::STORE_UI_BALL_EMOJI_ENOJADO},
      {"Emoji_Estrellas", "Emojis", &Strings::STORE_UI_BALL_EMOJI_ESTRELLAS},
      {"Emoji_Pensando", "Emojis", &Strings::STORE_UI_BALL_EMOJI_PENSANDO},
      {"Emoji_Riendo", "Emojis", &Strings::STORE_UI_BALL_EMOJI_RIENDO},
      {"Planeta_Tierra", "Planetas", &Strings::STORE_UI_BALL_PLANETA_TIERRA},
      {"Planeta_Marte", "Planetas", &Strings::STORE_UI_BALL_PLANETA_MARTE},
      {"Planeta_Luna", "Planetas", &Strings::STORE_UI_BALL_PLANETA_LUNA},
      {"Planeta_Sol", "Planetas", &Strings::STORE_UI_BALL_PLANETA_SOL},
      {"Planeta_Venus", "Planetas", &Strings::STORE_UI_BALL_PLANETA_VENUS},
      {"Planeta_Jupiter", "Planetas", &Strings::STORE_UI_BALL_PLANETA_JUPITER},
      {"Planeta_Neptuno", "Planetas", &Strings::STORE_UI_BALL_PLANETA_NEPTUNO},
      {"Planeta_Saturno", "Planetas", &Strings::STORE_UI_BALL_PLANETA_SATURNO},
      {"Planeta_Urano", "Planetas", &Strings::STORE_UI_BALL_PLANETA_URANO},
  }};
  return kCatalogue;
}

// Goes through the table from the front and matches the whole name, capitals included:
// "Planeta_Luna" is found at index 38, while "planeta_luna" or "Luna" gives null. Callers must
// test for null before using the result.
const BallCatalogueEntry* FindBall(std::string_view name) {
  const auto& all = BallCatalogue();
  const auto it =
      std::find_if(all.begin(), all.end(), [name](const BallCatalogueEntry& ball) { return ball.name == name; });
  // The address is that of the element in the static table, not of a copy, so it stays valid after
  // the return.
  return it == all.end() ? nullptr : &*it;
}

}  // namespace torre
