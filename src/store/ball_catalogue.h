#pragma once
// The 45 balls of the store, in store order: the name shared by the store item, the
// ball model under the player's model holder and the key-value key, the store page
// that groups it and its display name. Whether a ball takes its own colour is the
// colour catalogue's to say (Settings::HasCustomColor).
#include <array>
#include <string>
#include <string_view>

namespace torre {

struct BallCatalogueEntry {
  std::string_view name;
  std::string_view page;           // "Shapes", "Fruits", "Objects", "Emojis", "Planetas"
  const std::string* displayName;  // the Strings entry, in the current language
};

inline constexpr std::size_t kBallCount = 45;
inline constexpr std::string_view kFreeBall = "Sphere";

[[nodiscard]] const std::array<BallCatalogueEntry, kBallCount>& BallCatalogue();
// The entry named exactly `name` (case-sensitive), or nullptr.
[[nodiscard]] const BallCatalogueEntry* FindBall(std::string_view name);

}  // namespace torre
