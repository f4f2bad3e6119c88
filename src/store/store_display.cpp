/*
 * Connects the store screen with the rest of the interface: it opens and closes the store, writes
 * its texts and runs the offer of stars for an advertisement. That offer starts in
 * prepararBotonMasEstrellas, which ends with a usable button, a countdown or a message to try
 * later. A confirmed tap goes through LlamarMasEstrellas to the advertisement, and darMasEstrellas
 * pays the reward and prepares the next offer. The number of rewards used is kept in PlayerPrefs,
 * so it outlasts the scene.
 */
#include "store/store_display.h"

#include <string>

#include "localisation/strings.h"
#include "platform/core/clock.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "progress/counters.h"
#include "progress/data.h"
#include "store/ball_catalogue.h"
#include "store/boost_button_controller.h"
#include "store/more_stars_button_controller.h"
#include "store/shield_button_controller.h"
#include "store/skills_hud_controller.h"
#include "store/store_controller.h"
#include "store/store_keys.h"

namespace torre {

using platform::PlayerPrefs;
using platform::ui_refs::IsActive;
using platform::ui_refs::Show;
using platform::ui_refs::ShowObjectOf;
using platform::ui_refs::Write;

StoreController* StoreDisplay::Store() const {
  return starStoreUI ? starStoreUI->GetComponent<StoreController>() : nullptr;
}

// ActualizarStore has to run before the colour question, since it writes the default selection
// that the question reads.
void StoreDisplay::PaintSelectedBall() {
  StoreController* store = Store();
  if (!store) return;
  store->ActualizarStore();
  std::string nombre;
  if (store->BolaSelecionadaEsCustomColor(nombre)) CambiarColoresPorCustomColor(nombre);
}

// The progress text uses itemsComprados, which ActualizarStore counts, so PaintSelectedBall must
// have run before this for the number to be right.
void StoreDisplay::WriteStoreTexts() {
  if (const StoreController* store = Store()) {
    Write(progresoTiendaUI, std::to_string(store->itemsComprados) + "/" + std::to_string(kBallCount));
  }
  Write(skillBoostAmountUI, std::to_string(PlayerPrefs::GetInt(store_keys::kSkillBoost, 0)));
  Write(skillShieldAmountUI, std::to_string(PlayerPrefs::GetInt(store_keys::kSkillShield, 0)));
  Write(storeMoreStarsPleaseWaitUI, Strings::PLEASE_WAIT_UI);
  Write(storeTitleUI, Strings::STORE_TITLE_UI);
  Write(storeSectionBallsUI, Strings::STORE_UI_SECTION_BALLS);
  Write(storeSectionSkillsUI, Strings::STORE_UI_SECTION_SKILLS);
  Write(storeSkillBoostUI, Strings::STORE_UI_SKILL_BOOST);
  Write(storeSkillShieldUI, Strings::STORE_UI_SKILL_SHIELD);
  Write(youSureRewarded_TextUI, Strings::STORE_ARE_YOU_SURE_UI);
}

// A toggle: whether the store is active now decides whether it closes or opens. Each opening
// prepares the reward button afresh.
void StoreDisplay::mostrarEstrellas() {
  if (IsActive(starStoreUI)) {
    ShowStartScreen(true);
    Show(youSureRewardedUI, false);  // a question left open is not asked again at the next visit
    Show(starStoreUI, false);
  } else {
    ShowStartScreen(false);
    Show(starStoreUI, true);
    RunRoutine(prepararBotonMasEstrellas());
  }
}

// The button stays hidden behind the waiting text until the outcome is known. The window limit is
// checked first, so no advertisement is loaded when no reward is left.
platform::Routine StoreDisplay::prepararBotonMasEstrellas() {
  const auto waitText = [this](const std::string& text, const platform::Color& color, bool shown) {
    if (platform::Text* wait = storeMoreStarsPleaseWaitUI.get()) {
      wait->text = text;
      wait->SetColor(color);
      wait->SetEnabled(shown);
    }
  };
  waitText(Strings::PLEASE_WAIT_UI, platform::Color::white(), true);
  ShowObjectOf(botonMoreStarsUI, false);
  const int used = PlayerPrefs::GetInt(store_keys::kMoreStarsCalls, 0);
  if (used >= store_keys::kMoreStarsPerWindow) {
    if (storeMoreStarsPleaseWaitUI) storeMoreStarsPleaseWaitUI->SetEnabled(false);
    ShowObjectOf(botonMoreStarsUI, true);
    // The button is shown but takes no tap, because its object carries the countdown.
    if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(false);
    if (auto* countdown =
            botonMoreStarsUI ? botonMoreStarsUI->gameObject()->GetComponent<MoreStarsButtonController>() : nullptr) {
      countdown->mostrarCuentaAtras();
      countdown->hacerCalculos();
    }
    co_return;
  }
  // Two short waits for an advertisement to load.
  for (int attempt = 0; attempt < 2 && !RewardedReady(); ++attempt) {
    // Readiness is tested before each wait, so a loaded advertisement costs no delay; otherwise
    // the two waits add up to 3 seconds before the final test below.
    LoadRewarded();
    co_await platform::WaitForSeconds{1.5f};
  }
  if (!RewardedReady()) {
    waitText(Strings::TRY_AGAIN_LATER_UI, platform::Color::red(), true);
    if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(false);
    co_return;
  }
  if (storeMoreStarsPleaseWaitUI) storeMoreStarsPleaseWaitUI->SetEnabled(false);
  // Shows what is left, not what is used: with a window of 5 and 2 used it reads "3/5".
  Write(storeMoreStarsCallsCountUI,
        std::to_string(store_keys::kMoreStarsPerWindow - used) + "/" + std::to_string(store_keys::kMoreStarsPerWindow));
  ShowObjectOf(botonMoreStarsUI, true);
  if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(true);
}

void StoreDisplay::IniciarPrepararBotonMasEstrellas() {
  RunRoutine(prepararBotonMasEstrellas());
}

// The new balance is saved before any label shows it, and the reward is then recorded against the
// window.
void StoreDisplay::darMasEstrellas() {
  StoreController* store = Store();
  const int amount = store ? store->moreStarsAmount : 0;
  CountUp(Data::estrellas, amount);
  Data::Save();
  MostrarEstrellasEnMenu(Data::estrellas);
  Write(storeStarTexUI, std::to_string(Data::estrellas));
  if (store) store->mostrarInfo(Strings::Format(Strings::STORE_UI_STARS_GAINED, amount));
  // Read before RecordMoreStarsCall, with the 1 standing for the reward just given. With a window
  // of 5, a stored 3 gives 4 and another offer, while a stored 4 gives 5 and starts the countdown.
  const int calls = PlayerPrefs::GetInt(store_keys::kMoreStarsCalls, 0) + 1;
  store_keys::RecordMoreStarsCall(platform::Clock::Current().Now());
  if (calls < store_keys::kMoreStarsPerWindow) {
    RunRoutine(prepararBotonMasEstrellas());
    return;
  }
  if (!botonMoreStarsUI) return;
  botonMoreStarsUI->SetInteractable(false);
  if (auto* countdown = botonMoreStarsUI->gameObject()->GetComponent<MoreStarsButtonController>()) {
    countdown->mostrarCuentaAtras();
    countdown->hacerCalculos();
  }
}

// The question closes before the advertisement is requested, so it is not still open when the
// player returns.
void StoreDisplay::LlamarMasEstrellas() {
  Show(youSureRewardedUI, false);
  ShowRewardedForStars();
}

void StoreDisplay::mostrarYouSureRewarded() {
  Show(youSureRewardedUI, true);
}

void StoreDisplay::ocultarYouSureRewarded() {
  Show(youSureRewardedUI, false);
}

void StoreDisplay::MostrarEstrellasEnMenu(int estrellas) {
  Write(estrellasUI, std::to_string(estrellas));
}

void StoreDisplay::MostrarProgresoTienda(int comprados, int total) {
  Write(progresoTiendaUI, std::to_string(comprados) + "/" + std::to_string(total));
}

// Passing true is only a request: each controller's ActivarBoton applies its own conditions. A
// button missing from the scene is skipped without affecting the other.
void StoreDisplay::SetSkillButtons(bool usable) {
  if (BoostButtonController* boost = botonSkillBoostUI.get()) {
    usable ? boost->ActivarBoton() : boost->DesactivarBoton();
  }
  if (ShieldButtonController* shield = botonSkillShieldUI.get()) {
    usable ? shield->ActivarBoton() : shield->DesactivarBoton();
  }
}

}  // namespace torre
