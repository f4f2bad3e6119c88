/*
 * Calls small JavaScript functions to read the page's query and viewport and to hand a message to
 * the page.
 */
#include "platform/web/browser_page.h"

#include <emscripten.h>

#include "platform/web/js_string.h"

namespace platform {
namespace {

// stringToNewUTF8 allocates the copy on the WebAssembly heap, so the caller owns the returned
// pointer.
EM_JS(char*, LocationSearch, (), { return stringToNewUTF8(location.search.substring(1)); });
EM_JS(int, ViewportWidth, (), { return window.innerWidth; });
EM_JS(int, ViewportHeight, (), { return window.innerHeight; });
// Does nothing when Module has no showMessage.
EM_JS(void, ShowMessage, (const char* text), {
  if (Module["showMessage"]) Module["showMessage"](UTF8ToString(text));
});

}  // namespace

std::string PageQuery() {
  return TakeJsString(LocationSearch()).value_or("");
}

glm::ivec2 PageViewportSize() {
  // Raises a zero side to 1: a viewport of 0 x 600 is reported as 1 x 600.
  return glm::max(glm::ivec2(ViewportWidth(), ViewportHeight()), glm::ivec2(1));
}

}  // namespace platform

namespace platform {

void ShowPageMessage(const std::string& text) {
  ShowMessage(text.c_str());
}

}  // namespace platform
