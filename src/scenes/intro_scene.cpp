#include "game/intro_script.h"
#include "platform/core/game_object.h"
#include "progress/data.h"
#include "scenes/scenes.h"

namespace torre {

// The splash, and the process-wide player data: the intro loads once per launch, so
// the data's start-up (launch and day counting) runs once per launch.
void BuildIntroScene() {
  platform::GameObject::Create("Data")->AddComponent<Data>();
  platform::GameObject::Create("Intro")->AddComponent<introScript>();
}

}  // namespace torre
