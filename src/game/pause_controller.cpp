#include "game/pause_controller.h"

#include "ball/orbit.h"
#include "game/game_manager.h"
#include "localisation/strings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace torre {

void PauseController::Start() {
  if (platform::Button* button = veil.get()) button->onClick.AddListener([this] { TapOnVeil(); });
  if (platform::Button* button = resume.get()) button->onClick.AddListener([this] { Resume(); });
  if (platform::Button* button = settings.get()) button->onClick.AddListener([this] { OpenSettings(); });
  if (platform::Text* label = title.get()) label->text = Strings::PAUSED_UI;
}

void PauseController::Update() {
  const bool settingsWereOpen = settingsWereOpen_;
  settingsWereOpen_ = SettingsOpen();
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
  if (paused_) {
    if (!settingsWereOpen) Resume();
    return;
  }
  // Only a run in progress pauses: its rotation input is on and it has not ended. An
  // open panel is the back key's to close.
  const GameManager* run = gm.get();
  if (!run || run->gameEnded || !run->playerOrbit || !run->playerOrbit->enabled()) return;
  for (const platform::Ref<platform::GameObject>& panel : {run->configUI, run->achievementsUI, run->starStoreUI}) {
    if (panel && panel->activeInHierarchy()) return;
  }
  Pause();
}

void PauseController::Pause() {
  paused_ = true;
  platform::Time::SetTimeScale(0);
  if (GameManager* run = gm.get(); run && run->playerOrbit) run->playerOrbit->SetEnabled(false);
  if (overlay) overlay->SetActive(true);
}

void PauseController::Resume() {
  if (!paused_) return;
  if (SettingsOpen()) gm->mostrarConfig();
  paused_ = false;
  platform::Time::SetTimeScale(1);
  if (GameManager* run = gm.get(); run && run->playerOrbit) run->playerOrbit->SetEnabled(true);
  if (overlay) overlay->SetActive(false);
}

bool PauseController::SettingsOpen() const {
  const GameManager* run = gm.get();
  return run && run->configUI && run->configUI->activeInHierarchy();
}

void PauseController::OpenSettings() {
  if (!paused_ || SettingsOpen() || !gm) return;
  gm->mostrarConfig();
  gm->PlayButtonClick();
}

// The panel lies over the overlay: a tap beside it closes it, as on the start screen.
void PauseController::TapOnVeil() {
  if (!SettingsOpen()) {
    Resume();
    return;
  }
  gm->mostrarConfig();
  gm->PlayButtonClick();
}

// A scene left while paused must not leave the next one frozen.
void PauseController::OnDestroy() {
  if (paused_) platform::Time::SetTimeScale(1);
}

}  // namespace torre
