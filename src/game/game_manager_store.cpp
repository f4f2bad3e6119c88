// The run controller's part in the store: the refresh at scene start, opening and
// closing the store screen, stars for a rewarded advertisement with its daily window,
// and the skills of the attempt.
#include <string>

#include "game/game_manager.h"
#include "game/player_collision.h"
#include "game/ui_refs.h"
#include "localisation/strings.h"
#include "platform/core/clock.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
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
using ui_refs::ShowObjectOf;
using ui_refs::Write;

namespace {

// An unassigned reference is skipped, so callers need no check for panels the scene does not have.
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Gives nullptr when either the panel or its controller is missing, so callers must test the
// result.
StoreController* GameManager::Store() const {
  return starStoreUI ? starStoreUI->GetComponent<StoreController>() : nullptr;
}

// First frame: the store screen from the key-value store, then the selected ball's own
// colour over the pattern's.
void GameManager::PaintSelectedBall() {
  StoreController* store = Store();
  if (!store) return;
  store->ActualizarStore();
  std::string nombre;
  // nombre is filled by the call, and it is used only when the call answers true.
  if (store->BolaSelecionadaEsCustomColor(nombre)) CambiarColoresPorCustomColor(nombre);
}

void GameManager::WriteStoreTexts() {
  // Only the progress figure needs the controller; the remaining texts are written even without
  // it.
  if (const StoreController* store = Store()) {
    Write(progresoTiendaUI, std::to_string(store->itemsComprados) + "/" + std::to_string(kBallCount));
  }
  // An amount not stored yet reads as 0.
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

// Toggles the store. The direction comes from the panel itself, not from isMenuAbierto, which is
// only updated to match. Opening also hides the settings panel, and closing does not bring it
// back.
void GameManager::mostrarEstrellas() {
  if (IsActive(starStoreUI)) {
    Show(hudUI, true);
    Show(menuUI, true);
    ShowObjectOf(skillsHUDUI, true);
    Show(youSureRewardedUI, false);  // a question left open is not asked again at the next visit
    Show(starStoreUI, false);
    isMenuAbierto = false;
  } else {
    Show(hudUI, false);
    Show(menuUI, false);
    Show(configUI, false);
    ShowObjectOf(skillsHUDUI, false);
    Show(starStoreUI, true);
    // The button is prepared anew at each opening, since the allowance or the loaded advertisement
    // may have changed since the last visit.
    StartCoroutine(prepararBotonMasEstrellas());
    isMenuAbierto = true;
  }
}

// Ends in one of three states: a locked button with a countdown when the window's allowance is
// used up, a red text when no advertisement loads, or a usable button with the calls left.
platform::Routine GameManager::prepararBotonMasEstrellas() {
  const auto waitText = [this](const std::string& text, const platform::Color& color, bool shown) {
    // The label is looked up on each call because the lambda also runs after waits, during which
    // the object may have gone.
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
    // The button is shown though locked, because the countdown component sits on its object.
    ShowObjectOf(botonMoreStarsUI, true);
    if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(false);
    if (auto* countdown =
            botonMoreStarsUI ? botonMoreStarsUI->gameObject()->GetComponent<MoreStarsButtonController>() : nullptr) {
      countdown->mostrarCuentaAtras();
      countdown->hacerCalculos();
    }
    co_return;
  }
  // Two short waits for an advertisement to load.
  for (int attempt = 0; attempt < 2 && !IsLoadedRewardBasedAd(); ++attempt) {
    // An advertisement that is already loaded skips the loop, so the button appears without delay;
    // otherwise the two rounds take at most about 3 seconds.
    LoadRewardBasedAd();
    co_await platform::WaitForSeconds{1.5f};
  }
  if (!IsLoadedRewardBasedAd()) {
    waitText(Strings::TRY_AGAIN_LATER_UI, platform::Color::red(), true);
    if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(false);
    co_return;
  }
  if (storeMoreStarsPleaseWaitUI) storeMoreStarsPleaseWaitUI->SetEnabled(false);
  // Shows what remains, not what was used: with a window of 5 and 2 used it reads "3/5".
  Write(storeMoreStarsCallsCountUI,
        std::to_string(store_keys::kMoreStarsPerWindow - used) + "/" + std::to_string(store_keys::kMoreStarsPerWindow));
  ShowObjectOf(botonMoreStarsUI, true);
  if (botonMoreStarsUI) botonMoreStarsUI->SetInteractable(true);
}

void GameManager::IniciarPrepararBotonMasEstrellas() {
  StartCoroutine(prepararBotonMasEstrellas());
}

// Pays the reward, saves it before touching the screen, then counts the call against the window.
// Without a store controller the amount is 0, yet the call is still recorded.
void GameManager::darMasEstrellas() {
  StoreController* store = Store();
  const int amount = store ? store->moreStarsAmount : 0;
  CountUp(Data::estrellas, amount);
  Data::Save();
  MostrarEstrellasEnMenu(Data::estrellas);
  Write(storeStarTexUI, std::to_string(Data::estrellas));
  if (store) store->mostrarInfo(Strings::Format(Strings::STORE_UI_STARS_GAINED, amount));
  // The added 1 stands for the call recorded on the next line. With a window of 5, a stored 4
  // gives 5, which locks the button and starts the countdown; a stored 3 prepares it for another
  // call.
  const int calls = PlayerPrefs::GetInt(store_keys::kMoreStarsCalls, 0) + 1;
  store_keys::RecordMoreStarsCall(platform::Clock::Current().Now());
  if (calls < store_keys::kMoreStarsPerWindow) {
    StartCoroutine(prepararBotonMasEstrellas());
    return;
  }
  if (!botonMoreStarsUI) return;
  botonMoreStarsUI->SetInteractable(false);
  if (auto* countdown = botonMoreStarsUI->gameObject()->GetComponent<MoreStarsButtonController>()) {
    countdown->mostrarCuentaAtras();
    countdown->hacerCalculos();
  }
}

void GameManager::LlamarMasEstrellas() {
  Show(youSureRewardedUI, false);
  // Set before the request, so that the advertisement is already marked as one for stars when it
  // is asked for.
  llamoMasEstrellas = true;
  ShowRewardBasedAd();
}

void GameManager::mostrarYouSureRewarded() {
  Show(youSureRewardedUI, true);
}

void GameManager::ocultarYouSureRewarded() {
  Show(youSureRewardedUI, false);
}

void GameManager::MostrarEstrellasEnMenu(int estrellas) {
  Write(estrellasUI, std::to_string(estrellas));
}

void GameManager::MostrarProgresoTienda(int comprados, int total) {
  // Writes the same label as WriteStoreTexts, but from the numbers passed in, so it works without
  // looking up the store controller.
  Write(progresoTiendaUI, std::to_string(comprados) + "/" + std::to_string(total));
}

// ---- Skills of the attempt -------------------------------------------------------

void GameManager::SetSkillButtons(bool usable) {
  // Both endings switch the buttons off, and the second chance switches them on again. A button
  // missing from the scene is skipped without affecting the other.
  if (BoostButtonController* boost = botonSkillBoostUI.get()) {
    usable ? boost->ActivarBoton() : boost->DesactivarBoton();
  }
  if (ShieldButtonController* shield = botonSkillShieldUI.get()) {
    usable ? shield->ActivarBoton() : shield->DesactivarBoton();
  }
}

void GameManager::UsarSkillBoost() {
  // The use is noted even when there is no playerCollision to carry out the boost.
  usoSkillBoost = true;
  if (playerCollision) playerCollision->EntroBoost(true);
}

void GameManager::UsarSkillShield() {
  usoSkillShield = true;
  SetEscudo(true);
}

void GameManager::SetEscudo(bool up) {
  // The shield's state is kept on playerCollision, so without that component the call has no
  // effect.
  if (playerCollision) playerCollision->tieneEscudo = up;
}

}  // namespace torre
