#pragma once
// What the run controller shows of the achievements: the check's results on the start
// screen, the completion pop-ups that take the touches while they show, and the
// achievements screen with one collapsible section per list of the catalogue. The run
// controller is an AchievementsDisplay (the fields keep their names there); it supplies
// the start screen and the button click.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "progress/achievement_screens.h"

namespace torre {

struct Achievement;
class AchievementsManager;

class AchievementsDisplay : public AchievementScreens {
 public:
  platform::Ref<AchievementsManager> am;  // the achievement check
  bool mostrandoLogros = false;           // the pop-up sequence is running: it takes the touches
  int idioma = 10;                        // language of the achievement screens' texts

  // Completion pop-ups.
  void MostrarProximoLogroCompletado();
  void MostrarLogroCompletadoEnUI(const Achievement& a);
  void ResetAnimacionLogroCompletado();

  // The achievements screen.
  void GenerarLogros(const std::string& separatorNameIng, const std::string& SeparatorNameEsp,
                     const std::vector<std::shared_ptr<Achievement>>& achievements);
  void AchvSeparador(platform::GameObject* separator, const std::vector<platform::Ref<platform::GameObject>>& achv);
  void mostrarAchievements();

 protected:
  AchievementsDisplay() = default;
  ~AchievementsDisplay() = default;

  // The frame step's part while the pop-ups show: every touch that began skips one.
  void SkipAchievementPopUps();
  // The screen preparation's part: the achievement texts, then the pop-ups start.
  void WriteAchievementTexts();
  void StartAchievementPopUps();

  // The button click, played once.
  virtual void PlayButtonClick() = 0;
  // Closes the settings panel when it is open, as its own button does.
  virtual void CloseSettingsPanel() = 0;
  // Shows or hides the start screen (the HUD, the menu, the skills display) and sets the
  // menu flag to the opposite: a screen over it is open.
  virtual void ShowStartScreen(bool shown) = 0;

 private:
  void FillAchievementsScreen();
};

}  // namespace torre
