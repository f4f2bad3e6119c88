#include <emscripten.h>

#include <string_view>

#include "platform/core/log.h"
#include "platform/device/device_system.h"
#include "platform/web/js_string.h"

namespace platform {
namespace {

// The browser's first preferred language as a BCP 47 tag ("ko", "zh-TW"), on the heap.
EM_JS(char*, BrowserLanguage, (), {
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  return stringToNewUTF8(tag);
});

// A new tab, cut off from this page; false when the browser refused to open one (a
// pop-up blocker). "noopener" would do the cutting but makes window.open answer null
// whether or not the tab opened, so the opener is cleared by hand.
EM_JS(bool, OpenInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return false;
  tab.opener = null;
  return true;
});

// A phone's store link as the same store page's web address, which any browser opens.
std::string WebAddressOf(const std::string& url) {
  constexpr std::string_view kMarket = "market://details?";
  if (!url.starts_with(kMarket)) return url;
  return "https://play.google.com/store/apps/details?" + url.substr(kMarket.size());
}

}  // namespace

std::string SystemLocaleName() {
  return TakeJsString(BrowserLanguage()).value_or("");
}

void OpenWithSystem(const std::string& url, const std::shared_ptr<std::atomic<LinkOpening>>& outcome) {
  const bool opened = OpenInNewTab(WebAddressOf(url).c_str());
  if (!opened) Debug::LogWarning("Device: the browser would not open " + url);
  outcome->store(opened ? LinkOpening::Opened : LinkOpening::Failed);
}

}  // namespace platform
