/*
 * Turns locale names and typed text into the game's language numbers, and hands links to the
 * system. SystemLocaleName and OpenWithSystem do the part that depends on the platform. The
 * language override and the headless switch are process-wide and read at each call, so they must
 * be set before the calls they are meant to affect.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/core/log.h"
#include "platform/device/device_system.h"

namespace platform {
namespace {

std::optional<int> languageOverride;
bool headlessDevice = false;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for most negative values, which a
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// ISO 639 codes to the engine's language numbers (alphabetical by English name, as
// the numbering itself is).
struct Code {
  const char* iso;
  int language;
};
constexpr std::array kCodes{
    Code{"af", 0},  Code{"ar", 1},  Code{"eu", 2},  Code{"be", 3},  Code{"bg", 4},  Code{"ca", 5},  Code{"zh", 6},
    Code{"cs", 7},  Code{"da", 8},  Code{"nl", 9},  Code{"en", 10}, Code{"et", 11}, Code{"fo", 12}, Code{"fi", 13},
    Code{"fr", 14}, Code{"de", 15}, Code{"el", 16}, Code{"he", 17}, Code{"hu", 18}, Code{"is", 19}, Code{"id", 20},
    Code{"it", 21}, Code{"ja", 22}, Code{"ko", 23}, Code{"lv", 24}, Code{"lt", 25}, Code{"nb", 26}, Code{"no", 26},
    Code{"pl", 27}, Code{"pt", 28}, Code{"ro", 29}, Code{"ru", 30}, Code{"sh", 31}, Code{"sk", 32}, Code{"sl", 33},
    Code{"es", 34}, Code{"sv", 35}, Code{"th", 36}, Code{"tr", 37}, Code{"uk", 38}, Code{"vi", 39},
};

// Which Chinese a locale means: script first, then region.
int ChineseVariant(std::string_view rest) {
  // Script wins over region: "zh-Hans-HK" is Simplified although HK alone means Traditional. The
  // region is matched as a prefix because an encoding may follow, as in "TW.UTF-8".
  const std::string r = Lower(rest);
  if (r.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
  if (r.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
  if (r.starts_with("cn") || r.starts_with("sg")) return SystemLanguage::ChineseSimplified;
  if (r.starts_with("tw") || r.starts_with("hk") || r.starts_with("mo")) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

int Device::LanguageOfLocale(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
    return SystemLanguage::Unknown;
  }
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string iso = Lower(locale.substr(0, end));
  // "pt_BR.UTF-8" splits into "pt" and "BR.UTF-8" and gives 28. Without a separator `rest` is made
  // empty by hand, as npos + 1 wraps to 0 and would return the whole name.
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
  if (iso == "zh") return ChineseVariant(rest);
  for (const Code& code : kCodes) {
    if (iso == code.iso) return code.language;
  }
  return SystemLanguage::Unknown;
}

std::optional<int> Device::ParseLanguage(std::string_view text) {
  int number = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only text that is a number to its last character counts as one: "10" gives 10 and "43" is
  // refused, while "10x" goes on to the locale lookup and fails there.
  if (ec == std::errc() && ptr == text.data() + text.size()) {
    if (number < 0 || number > SystemLanguage::Unknown) return std::nullopt;
    return number;
  }
  const int language = LanguageOfLocale(text);
  if (language == SystemLanguage::Unknown) return std::nullopt;
  return language;
}

int Device::systemLanguage() {
  if (languageOverride) return *languageOverride;
  return LanguageOfLocale(SystemLocaleName());
}

void Device::SetLanguageOverride(std::optional<int> language) {
  languageOverride = language;
}

void Device::SetHeadless(bool headless) {
  headlessDevice = headless;
}

LinkOutcome Device::OpenURL(const std::string& url) {
  // Shared with whoever finishes the opening, so it can outlive this call; the caller's pointer is
  // read-only.
  auto outcome = std::make_shared<std::atomic<LinkOpening>>(LinkOpening::Pending);
  if (headlessDevice) {
    Debug::Log("Device: open " + url);
    outcome->store(LinkOpening::Opened);
    return outcome;
  }
  OpenWithSystem(url, outcome);
  return outcome;
}

}  // namespace platform
