#pragma once
// The store's prices in stars: the level designer's economy (docs/economy.md shows the
// star income they are set against). Each ball's price text in the store is its number here.
#include <string_view>

namespace torre::store_prices {

struct BallPrice {
  std::string_view ball;
  int stars;
};

// Every paid ball of the catalogue; the free ball has no price.
inline constexpr BallPrice kBalls[] = {
    {"Capsule", 50},
    {"Cube", 60},
    {"Asterisk", 80},
    {"Stack", 100},
    {"Weird", 120},
    {"CoolSphere", 150},
    {"Core", 180},
    {"GratedSphere", 200},
    {"Apple", 120},
    {"Peach", 140},
    {"Orange", 160},
    {"Lemon", 180},
    {"Pear", 200},
    {"KiwiHalf", 240},
    {"Banana", 280},
    {"AvocadoHalf", 320},
    {"Strawberry", 360},
    {"Heart", 250},
    {"Chest", 300},
    {"Diamond", 350},
    {"Potion", 400},
    {"Star", 450},
    {"Dice", 500},
    {"TennisBall", 550},
    {"Football", 600},
    {"Basketball", 650},
    {"Emoji_Sonriendo", 500},
    {"Emoji_Triste", 550},
    {"Emoji_Anteojos", 600},
    {"Emoji_Enamorado", 650},
    {"Emoji_Durmiendo", 700},
    {"Emoji_Enojado", 750},
    {"Emoji_Estrellas", 800},
    {"Emoji_Pensando", 850},
    {"Emoji_Riendo", 900},
    {"Planeta_Tierra", 800},
    {"Planeta_Marte", 900},
    {"Planeta_Luna", 1000},
    {"Planeta_Sol", 1100},
    {"Planeta_Venus", 1200},
    {"Planeta_Jupiter", 1300},
    {"Planeta_Neptuno", 1400},
    {"Planeta_Saturno", 1600},
    {"Planeta_Urano", 1800},
};

inline constexpr int kSkillBoost = 40;
inline constexpr int kSkillShield = 60;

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
