#pragma once
// What the game reads from the page it runs in.
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace platform {

// The query of the page's address without its "?" ("autoplay=1&seed=5"), as typed.
[[nodiscard]] std::string PageQuery();
// The size of the page's viewport in CSS pixels, inside a notch's safe area.
[[nodiscard]] glm::ivec2 PageViewportSize();
// The failures that stop the game, each worded by the page in the player's language.
enum class PageFailure {
  Address,     // an option in the address the game cannot read
  Start,       // the game could not open (its graphics, its data)
  AnotherTab,  // another tab of this browser has the saves
  NoStorage,   // the browser gives the page no storage for the saves
};
// Shows the failure over the page with `detail` under it (in English, as the console
// says it); without one, the game's last line on its error stream. The first failure
// shown stays.
void ShowPageFailure(PageFailure failure, const std::optional<std::string>& detail = std::nullopt);

}  // namespace platform
