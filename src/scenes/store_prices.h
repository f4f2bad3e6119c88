#pragma once
// The store's prices in stars: the level designer's economy (docs/economy.md shows the
// star income they are set against). Each ball's price text in the store is its number here.
#include <string_view>

namespace torre::store_prices {

struct BallPrice {
  std::string_view ball;
  int stars;
};

// Every paid ball of the catalogue in store order; the free ball has no price. Each is
// 6.7% above the one before (50 stars at first, rounded to tens): the first comes within
// the first minutes of play, the whole store after weeks of it.
inline constexpr BallPrice kBalls[] = {
    {"Capsule", 50},
    {"Cube", 50},
    {"Asterisk", 60},
    {"Stack", 60},
    {"Weird", 60},
    {"CoolSphere", 70},
    {"Core", 70},
    {"GratedSphere", 80},
    {"Apple", 80},
    {"Peach", 90},
    {"Orange", 100},
    {"Lemon", 100},
    {"Pear", 110},
    {"KiwiHalf", 120},
    {"Banana", 120},
    {"AvocadoHalf", 130},
    {"Strawberry", 140},
    {"Heart", 150},
    {"Chest", 160},
    {"Diamond", 170},
    {"Potion", 180},
    {"Star", 200},
    {"Dice", 210},
    {"TennisBall", 220},
    {"Football", 240},
    {"Basketball", 250},
    {"Emoji_Sonriendo", 270},
    {"Emoji_Triste", 290},
    {"Emoji_Anteojos", 310},
    {"Emoji_Enamorado", 330},
    {"Emoji_Durmiendo", 350},
    {"Emoji_Enojado", 370},
    {"Emoji_Estrellas", 400},
    {"Emoji_Pensando", 430},
    {"Emoji_Riendo", 450},
    {"Planeta_Tierra", 480},
    {"Planeta_Marte", 520},
    {"Planeta_Luna", 550},
    {"Planeta_Sol", 590},
    {"Planeta_Venus", 630},
    {"Planeta_Jupiter", 670},
    {"Planeta_Neptuno", 710},
    {"Planeta_Saturno", 760},
    {"Planeta_Urano", 810},
};

inline constexpr int kSkillBoost = 30;
inline constexpr int kSkillShield = 50;

// Stars for one rewarded advertisement (the confirmation text promises 15).
inline constexpr int kMoreStarsAmount = 15;

// The price of `ball`, or 0 for the free ball (and any name without a price).
[[nodiscard]] constexpr int PriceOf(std::string_view ball) {
  for (const BallPrice& price : kBalls) {
    if (price.ball == ball) return price.stars;
  }
  return 0;
}

}  // namespace torre::store_prices
