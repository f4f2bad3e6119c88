// The run controller's frame step: the advertisements' part, the achievement pop-ups
// that take the touches while they show, a pending interstitial settled after a pause,
// the rewarded advertisement's result, the back key and the touches between runs.
#include "ball/orbit.h"
#include "game/game_manager.h"
#include "game/player_collision.h"
#include "game/second_chance_btn_controller.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_refs.h"
#include "progress/data.h"

namespace torre {

using platform::Input;
using platform::KeyCode;
using platform::TouchPhase;
using platform::ui_refs::IsActive;

void GameManager::Update() {
  const float dt = platform::Time::deltaTime();
  StepAds(dt);
  // Achievement pop-ups take every touch while they show.
  if (mostrandoLogros) {
    SkipAchievementPopUps();
    return;
  }
  // Nothing answers while the level-start banner is up.
  if (levelStartUI) return;
  BackKeyFirstPass();
  // Back from a pause: settle a pending interstitial.
  if (justUnpaused) {
    platform::Time::SetVSync(false);
    platform::Time::SetTargetFrameRate(60);
    if (interstitialHasToShow) {
      if (isInterstitialShowing) {
        Data::reinicios = 0;
      } else {
        DestroyInterstitial();
      }
      interstitialHasToShow = false;
      isInterstitialShowing = false;
      RestartLevel();
    }
  }
  // The result of a rewarded advertisement.
  if (adClosed) {
    if (rewardedCompleted) {
      if (llamoSegundaChance) {
        usarSegundaChance();
        llamoSegundaChance = false;
      } else if (llamoMasEstrellas) {
        darMasEstrellas();
        llamoMasEstrellas = false;
      }
      rewardedCompleted = false;
    } else if (llamoMasEstrellas) {
      // Closed before the reward: nothing is granted and the button is prepared again.
      StartCoroutine(prepararBotonMasEstrellas());
      llamoMasEstrellas = false;
    }
    adClosed = false;
  }
  // During a run the touches belong to the rotation input.
  if (playerOrbit && playerOrbit->enabled()) return;
  BackKeySecondPass();
  HandleStartTouches();
}

void GameManager::BackKeyFirstPass() {
  if (!Input::GetKey(KeyCode::Escape)) return;
  if (IsActive(configUI)) {
    mostrarConfig();
    PlayButtonClick();
  } else if (IsActive(starStoreUI)) {
    mostrarEstrellas();
    PlayButtonClick();
  } else if (IsActive(achievementsUI)) {
    mostrarAchievements();
    PlayButtonClick();
  }
}

// Between runs the back key also goes back from the screens as their back buttons do.
void GameManager::BackKeySecondPass() {
  if (!Input::GetKey(KeyCode::Escape)) return;
  if (IsActive(achievementsUI)) {
    if (botonAchievementsVolverUI) botonAchievementsVolverUI->onClick.Invoke();
  } else if (IsActive(starStoreUI)) {
    if (botonEstrellasVolverUI) botonEstrellasVolverUI->onClick.Invoke();
  }
}

void GameManager::HandleStartTouches() {
  for (const platform::Touch& touch : Input::touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    if (platform::EventSystem::IsPointerOverGameObject(touch.fingerId)) continue;
    // A tap beside the open settings panel closes it; the run starts with the next one.
    if (IsActive(configUI)) {
      mostrarConfig();
      PlayButtonClick();
      return;
    }
    const bool dead = playerCollision && playerCollision->isDead;
    if (!dead && !IsActive(achievementsUI) && !IsActive(starStoreUI)) {
      OnStart();
    } else if (puedeReiniciar && !IsLateTapOnOffer(touch.position)) {
      Restart();
    }
  }
}

bool GameManager::IsLateTapOnOffer(glm::vec2 screen) const {
  const platform::Button* offer = botonSegundaChanceUI.get();
  const auto* countdown = offer ? offer->gameObject()->GetComponent<SecondChanceBtnController>() : nullptr;
  return countdown && countdown->IsLateTapOnButton(screen);
}

}  // namespace torre
