#pragma once
// Facts about the device the game asks for: its language, and opening a store link.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device language as the game's string table numbers it (English 10, Spanish 34, ...).
namespace SystemLanguage {
inline constexpr int Chinese = 6;
inline constexpr int English = 10;
inline constexpr int Indonesian = 20;
inline constexpr int Korean = 23;
inline constexpr int Portuguese = 28;
inline constexpr int Russian = 30;
inline constexpr int Spanish = 34;
inline constexpr int ChineseSimplified = 40;
inline constexpr int ChineseTraditional = 41;
inline constexpr int Unknown = 42;
}  // namespace SystemLanguage

// How handing a link to the opener went: Pending until the opener has finished
// (written from its reaper thread, so read it as the atomic it is).
enum class LinkOpening { Pending, Opened, Failed };
using LinkOutcome = std::shared_ptr<const std::atomic<LinkOpening>>;

class Device {
 public:
  // The --lang override if one is set, else the language of LC_ALL, LC_MESSAGES or LANG.
  [[nodiscard]] static int systemLanguage();
  // Accepts en, es, pt, id, ru, ko, zh-Hans, zh-Hant (and POSIX forms such as
  // pt_BR.UTF-8 or zh_TW) or a language number; nullopt for anything else.
  [[nodiscard]] static std::optional<int> ParseLanguage(std::string_view text);
  // The language of a POSIX locale name ("es_ES.UTF-8"); Unknown when it names none.
  [[nodiscard]] static int LanguageOfLocale(std::string_view locale);
  static void SetLanguageOverride(std::optional<int> language);

  // Hands a link to the desktop's opener (no shell involved); headless runs only log it
  // and count it opened. The outcome says whether the opener took it.
  static LinkOutcome OpenURL(const std::string& url);
  static void SetHeadless(bool headless);
};

}  // namespace platform
