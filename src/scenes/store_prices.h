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
// 5% above the one before (50 stars at first, rounded to tens): the first comes within
// the first minutes of play, the whole store after about twenty hours of it.
inline constexpr BallPrice kBalls[] = {
    {"Capsule", 50},
    {"Cube", 50},
    {"Asterisk", 60},
    {"Stack", 60},
    {"Weird", 60},
    {"CoolSphere", 60},
    {"Core", 70},
    {"GratedSphere", 70},
    {"Apple", 70},
    {"Peach", 80},
    {"Orange", 80},
    {"Lemon", 90},
    {"Pear", 90},
    {"KiwiHalf", 90},
    {"Banana", 100},
    {"AvocadoHalf", 100},
    {"Strawberry", 110},
    {"Heart", 110},
    {"Chest", 120},
    {"Diamond", 130},
    {"Potion", 130},
    {"Star", 140},
    {"Dice", 150},
    {"TennisBall", 150},
    {"Football", 160},
    {"Basketball", 170},
    {"Emoji_Sonriendo", 180},
    {"Emoji_Triste", 190},
    {"Emoji_Anteojos", 200},
    {"Emoji_Enamorado", 210},
    {"Emoji_Durmiendo", 220},
    {"Emoji_Enojado", 230},
    {"Emoji_Estrellas", 240},
    {"Emoji_Pensando", 250},
    {"Emoji_Riendo", 260},
    {"Planeta_Tierra", 280},
    {"Planeta_Marte", 290},
    {"Planeta_Luna", 300},
    {"Planeta_Sol", 320},
    {"Planeta_Venus", 340},
    {"Planeta_Jupiter", 350},
    {"Planeta_Neptuno", 370},
    {"Planeta_Saturno", 390},
    {"Planeta_Urano", 410},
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
