#pragma once
// What the game reads from the page it runs in.
#include <glm/glm.hpp>
#include <string>

namespace platform {

// The query of the page's address without its "?" ("autoplay=1&seed=5"), as typed.
[[nodiscard]] std::string PageQuery();
// The size of the page's viewport in CSS pixels.
[[nodiscard]] glm::ivec2 PageViewportSize();
// Shows `text` over the page, for a failure that stops the game.
void ShowPageMessage(const std::string& text);

}  // namespace platform
