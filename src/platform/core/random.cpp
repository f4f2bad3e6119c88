#include "platform/core/random.h"

namespace platform {
namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed, and the same
// sequence on every compiler (std's distributions are not).
struct Generator {
  std::uint64_t s[4];

  explicit Generator(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9e3779b97f4a7c15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = z ^ (z >> 31);
    }
  }

  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Gen() {
  static Generator generator(0x746f727265ull);  // "torre"
  return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  Gen().Seed(seed);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
  return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for game draws and cheap.
  __extension__ using Wide = unsigned __int128;
  const std::uint64_t draw = static_cast<std::uint64_t>((static_cast<Wide>(Gen().Next()) * span) >> 64);
  return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

}  // namespace platform
