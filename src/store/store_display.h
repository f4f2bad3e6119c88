#pragma once
// What the run controller shows of the store: the refresh at scene start, opening and
// closing the store screen, stars for a rewarded advertisement with its daily window,
// and the skill buttons of the attempt. The run controller is a StoreDisplay (the
// fields keep their names there), so the store's components reach it through StoreHost;
// it supplies the start screen, its routines, the rewarded advertisement and the skills.
#include <string>

#include "platform/core/routine.h"
#include "store/store_host.h"
#include "store/store_screens.h"

namespace torre {

class StoreController;

class StoreDisplay : public StoreScreens, public StoreHost {
 public:
  // Opens or closes the store screen.
  void mostrarEstrellas() override;
  // Readies the more-stars button: its countdown once the day's calls are spent, else
  // the advertisement's load with two short waits.
  platform::Routine prepararBotonMasEstrellas();
  void IniciarPrepararBotonMasEstrellas() override;
  // The rewarded advertisement's stars, granted.
  void darMasEstrellas();
  // The confirmation answered: the rewarded advertisement for stars is asked for.
  void LlamarMasEstrellas();
  void mostrarYouSureRewarded();
  void ocultarYouSureRewarded();
  void MostrarEstrellasEnMenu(int estrellas) override;
  void MostrarProgresoTienda(int comprados, int total) override;

 protected:
  StoreDisplay() = default;
  ~StoreDisplay() = default;

  // First frame: the store screen from the key-value store, then the selected ball's
  // own colour over the pattern's.
  void PaintSelectedBall();
  void WriteStoreTexts();
  void SetSkillButtons(bool usable);

  // Shows or hides the start screen (the HUD, the menu, the skills display; hiding
  // also closes the settings panel) and sets the menu flag to the opposite.
  virtual void ShowStartScreen(bool shown) = 0;
  virtual void RunRoutine(platform::Routine routine) = 0;
  // The rewarded advertisement: whether one is ready, a load, and the request to show
  // one for stars (its result comes back to darMasEstrellas).
  [[nodiscard]] virtual bool RewardedReady() const = 0;
  virtual void LoadRewarded() = 0;
  virtual void ShowRewardedForStars() = 0;

 private:
  [[nodiscard]] StoreController* Store() const;
};

}  // namespace torre
