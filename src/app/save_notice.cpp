#include "app/save_notice.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "localisation/strings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_kit.h"

namespace torre {
namespace {

platform::Ref<SaveNotice> view;

}  // namespace

std::string SaveFailureLine(const std::string& reason) {
  return "torre: could not save your progress (" + reason +
         "); the game keeps it while it runs and tries again at the next save";
}

std::string KeptAsideLine(const save_health::KeptAside& kept) {
  return "torre: " + kept.file + " could not be read (" + kept.reason + "); kept as " +
         std::filesystem::path(kept.aside).filename().string() + ", and a fresh one takes its place";
}

void SaveNotice::Install(bool onScreen) {
  if (onScreen && !view) {
    // The run controller fills the texts at each scene start; the notice may be up
    // before the first one (a data folder that cannot keep files).
    if (Strings::SAVE_FAILED_UI.empty()) {
      Strings::idioma = platform::Device::systemLanguage();
      Strings::prepararStrings();
    }
    platform::GameObject* root = platform::CreateUIObject("SaveNotice");
    root->AddComponent<platform::Canvas>()->sortingOrder = 90;  // over the game, under a full-screen ad
    platform::DontDestroyOnLoad(root);
    SaveNotice* notice = root->AddComponent<SaveNotice>();
    platform::Image* banner =
        kit::Panel("aviso", root->transform(), {0.5f, 1.0f}, {0, -140}, {1000, 180}, {0.55f, 0.08f, 0.08f, 0.92f});
    notice->label_ = kit::Label("texto", banner->transform(), {0.5f, 0.5f}, {0, 0}, {960, 160}, 40,
                                platform::Color::white(), "", true);
    banner->raycastTarget = false;  // a notice: taps go on to the game below
    banner->gameObject()->SetActive(false);
    notice->banner_ = banner->gameObject();
    view = notice;
  }
  // A data folder that cannot keep files is told about once, here; the saves that
  // then fail are the same news.
  static bool toldAtStart = false;
  const std::string problem = platform::DataDirectory::Problem();
  toldAtStart = !problem.empty();
  if (toldAtStart) {
    std::fprintf(stderr, "torre: the data folder %s; playing without saving\n", problem.c_str());
    if (SaveNotice* notice = view.get()) notice->Show(Strings::SAVE_FAILED_UI);
  }
  // The key-value store is one more file of the folder to keep up with.
  platform::PlayerPrefs::SetHealthListener({
      [](const std::string& reason) { save_health::Failed(platform::PlayerPrefs::kFileName, reason); },
      [] { save_health::Saved(platform::PlayerPrefs::kFileName); },
      [](const std::string& aside, const std::string& reason) {
        save_health::Kept({platform::PlayerPrefs::kFileName, aside, reason});
      },
  });
  save_health::SetFailureListener([](const std::string& reason) {
    if (std::exchange(toldAtStart, false)) return;
    std::fprintf(stderr, "%s\n", SaveFailureLine(reason).c_str());
    if (SaveNotice* notice = view.get()) notice->Show(Strings::SAVE_FAILED_UI);
  });
  save_health::SetKeptAsideListener([](const save_health::KeptAside& kept) {
    std::fprintf(stderr, "%s\n", KeptAsideLine(kept).c_str());
    if (SaveNotice* notice = view.get()) notice->Show(Strings::SAVE_KEPT_ASIDE_UI);
  });
}

void SaveNotice::Show(const std::string& text) {
  secondsLeft_ = kShownSeconds;
  if (platform::Text* label = label_.get()) label->text = text;
  if (platform::GameObject* banner = banner_.get()) banner->SetActive(true);
}

bool SaveNotice::showing() const {
  return banner_ && banner_->activeSelf();
}

void SaveNotice::Update() {
  if (secondsLeft_ <= 0) return;
  secondsLeft_ -= platform::Time::unscaledDeltaTime();
  if (secondsLeft_ <= 0 && banner_) banner_->SetActive(false);
}

}  // namespace torre
