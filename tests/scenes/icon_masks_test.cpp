// The game's icons as drawn: the drawing may get faster, but not a pixel of what the
// player sees may change. Each mask is checked against the digest it had when every
// sample of every pixel was asked of the shapes. (The play screens' star and the
// rewards' star are drawn differently, kites with or without a middle pentagon, and
// cover the same pixels.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_sprites.h"
#include "scenes/achievements_icons.h"
#include "scenes/game_icons.h"
#include "scenes/settings_icons.h"
#include "scenes/store_icons.h"

namespace {

std::uint64_t Digest(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

TEST(IconMasks, EveryIconIsTheMaskItWasWhenDrawnSampleBySample) {
  torre::game_icons::Register();
  torre::achievements_icons::Register();
  torre::store_icons::Register();
  torre::settings_icons::Register();
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {
      {"icon_disc", 0xe0834b8552745705ull},        {"icon_star", 0x0aa18ecf53a1cbedull},
      {"icon_revive", 0x3a40a512f4861575ull},      {"icon_ring", 0x97854a25ef5c53f9ull},
      {"icon_play", 0x58003e229de6536dull},        {"icon_trophy", 0xbdf544d55b7b6a89ull},
      {"icon_back", 0xcfd187c474428551ull},        {"icon_section_arrow", 0x22470c51877ea799ull},
      {"icon_tick", 0x543c6b6a355c32e5ull},        {"icon_lock", 0xc6c08a3392a880afull},
      {"icon_store", 0xb9c6ee6be85ed05bull},       {"icon_boost", 0xd6ce0bb5aecaeb31ull},
      {"icon_shield", 0x2476396b5195bdd7ull},      {"icon_ad", 0x38a29f51716decddull},
      {"icon_page_prev", 0xfc26c31293f37829ull},   {"icon_page_next", 0xfa29c043a4eceae9ull},
      {"icon_dot", 0x523ca6bfee72ecddull},         {"icon_plus", 0x94f90fbfba1df919ull},
      {"icon_volume_0", 0xfd345bd51edbdabdull},    {"icon_volume_1", 0x1b0fe6f32d30afe1ull},
      {"icon_volume_2", 0xc4032d5cf8b6e681ull},    {"icon_volume_3", 0xa7c12f8e2577baadull},
      {"icon_sensitivity", 0x88d84105507ce45dull}, {"icon_settings", 0x74e325f549eb9ca1ull},
  };
  for (const auto& [name, digest] : expected) {
    const auto sprite = platform::UISprites::Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(Digest(sprite->coverage), digest) << name;
  }
}

}  // namespace
