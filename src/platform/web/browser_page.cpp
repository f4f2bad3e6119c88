/*
 * Carries text and numbers between the game and its browser page through small JavaScript
 * functions. The address's query comes in as a heap copy that TakeJsString frees, and failure
 * texts go out as pointers decoded during the call. Nothing is cached, so every call reads the
 * page afresh.
 */
#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <string_view>

#include "platform/web/js_string.h"

namespace platform {
namespace {

EM_JS(char*, LocationSearch, (), { return stringToNewUTF8(location.search.substring(1)); });
// Inside the safe area: the page's body is padded by a notch's insets.
EM_JS(int, ViewportWidth, (), {
  const style = getComputedStyle(document.body);
  return window.innerWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
});
EM_JS(int, ViewportHeight, (), {
  const style = getComputedStyle(document.body);
  return window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
});
// A null detail reaches the page as undefined; without a showMessage hook on Module the call does
// nothing.
EM_JS(void, ShowMessage, (const char* kind, const char* detail), {
  if (Module["showMessage"]) Module["showMessage"](UTF8ToString(kind), detail ? UTF8ToString(detail) : undefined);
});

// The page's names for its messages (shell.html words each in every language).
std::string_view NameOf(PageFailure failure) {
  switch (failure) {
    case PageFailure::Address: return "address";
    case PageFailure::Start: return "start";
    case PageFailure::AnotherTab: return "another_tab";
    case PageFailure::NoStorage: return "no_storage";
  }
  return "stopped";
}

}  // namespace

std::string PageQuery() {
  return TakeJsString(LocationSearch()).value_or("");
}

glm::ivec2 PageViewportSize() {
  // Padding wider than the window would give a negative size: 40 wide with 44 of padding is -4,
  // raised to 1.
  return glm::max(glm::ivec2(ViewportWidth(), ViewportHeight()), glm::ivec2(1));
}

void ShowPageFailure(PageFailure failure, const std::optional<std::string>& detail) {
  // A string_view promises no terminating zero, so the name is copied into a std::string that
  // lives until the call returns.
  ShowMessage(std::string(NameOf(failure)).c_str(), detail ? detail->c_str() : nullptr);
}

}  // namespace platform
