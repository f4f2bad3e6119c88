#include "platform/core/game_object.h"
#include "scenes/scenes.h"

namespace torre {

// The game scene's content arrives with the run controller; until then it is an
// empty stage the intro hands over to.
void BuildGameScene() { platform::GameObject::Create("Game"); }

}  // namespace torre
