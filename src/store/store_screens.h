#pragma once
// The store's screens and the skills bar as the scene builds them: the store panel
// (it carries the StoreController), the confirmation before an advertisement for stars,
// the start screen's star and ball counters, the run's star counter and the skill
// buttons. The run controller is a StoreScreens (its fields keep their names there).
#include "platform/core/game_object.h"
#include "shared/wiring.h"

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

// Every one of the store's screens.
inline constexpr auto kStoreScreensWiring =
    std::make_tuple(wiring::Set("starStoreUI", &StoreScreens::starStoreUI),
                    wiring::Set("youSureRewardedUI", &StoreScreens::youSureRewardedUI),
                    wiring::Set("storeStarTexUI", &StoreScreens::storeStarTexUI),
                    wiring::Set("storeMoreStarsPleaseWaitUI", &StoreScreens::storeMoreStarsPleaseWaitUI),
                    wiring::Set("storeMoreStarsCallsCountUI", &StoreScreens::storeMoreStarsCallsCountUI),
                    wiring::Set("storeTitleUI", &StoreScreens::storeTitleUI),
                    wiring::Set("storeSectionBallsUI", &StoreScreens::storeSectionBallsUI),
                    wiring::Set("storeSectionSkillsUI", &StoreScreens::storeSectionSkillsUI),
                    wiring::Set("storeSkillBoostUI", &StoreScreens::storeSkillBoostUI),
                    wiring::Set("storeSkillShieldUI", &StoreScreens::storeSkillShieldUI),
                    wiring::Set("youSureRewarded_TextUI", &StoreScreens::youSureRewarded_TextUI),
                    wiring::Set("skillBoostAmountUI", &StoreScreens::skillBoostAmountUI),
                    wiring::Set("skillShieldAmountUI", &StoreScreens::skillShieldAmountUI),
                    wiring::Set("estrellasUI", &StoreScreens::estrellasUI),
                    wiring::Set("progresoTiendaUI", &StoreScreens::progresoTiendaUI),
                    wiring::Set("estrellasActualesUI", &StoreScreens::estrellasActualesUI),
                    wiring::Set("skillsHUDUI", &StoreScreens::skillsHUDUI),
                    wiring::Set("botonEstrellasUI", &StoreScreens::botonEstrellasUI),
                    wiring::Set("botonEstrellasVolverUI", &StoreScreens::botonEstrellasVolverUI),
                    wiring::Set("botonMoreStarsUI", &StoreScreens::botonMoreStarsUI),
                    wiring::Set("botonMoreStars_OkUI", &StoreScreens::botonMoreStars_OkUI),
                    wiring::Set("botonMoreStars_CancelUI", &StoreScreens::botonMoreStars_CancelUI),
                    wiring::Set("botonSkillBoostUI", &StoreScreens::botonSkillBoostUI),
                    wiring::Set("botonSkillShieldUI", &StoreScreens::botonSkillShieldUI));

}  // namespace torre
