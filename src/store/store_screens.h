#pragma once
// The store's screens and the skills bar as the scene builds them: the store panel
// (it carries the StoreController), the confirmation before an advertisement for stars,
// the start screen's star and ball counters, the run's star counter and the skill
// buttons. The run controller is a StoreScreens (its fields keep their names there).
#include "platform/core/game_object.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace torre {

class BoostButtonController;
class EstrellasActualesController;
class ShieldButtonController;
class SkillsHUDController;

struct StoreScreens {
  platform::Ref<platform::GameObject> starStoreUI;
  platform::Ref<platform::GameObject> youSureRewardedUI;
  platform::Ref<platform::Text> storeStarTexUI, storeMoreStarsPleaseWaitUI, storeMoreStarsCallsCountUI, storeTitleUI,
      storeSectionBallsUI, storeSectionSkillsUI, storeSkillBoostUI, storeSkillShieldUI, youSureRewarded_TextUI,
      skillBoostAmountUI, skillShieldAmountUI;
  platform::Ref<platform::Text> estrellasUI, progresoTiendaUI;
  platform::Ref<EstrellasActualesController> estrellasActualesUI;  // the stars of this attempt
  platform::Ref<SkillsHUDController> skillsHUDUI;
  platform::Ref<platform::Button> botonEstrellasUI, botonEstrellasVolverUI, botonMoreStarsUI, botonMoreStars_OkUI,
      botonMoreStars_CancelUI;
  platform::Ref<BoostButtonController> botonSkillBoostUI;
  platform::Ref<ShieldButtonController> botonSkillShieldUI;
};

}  // namespace torre
