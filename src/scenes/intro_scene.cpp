#include "game/intro_script.h"
#include "platform/core/game_object.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "scenes/scenes.h"
#include "themes/settings.h"

namespace torre {

// The splash, and the process-wide player data, achievements and colour patterns: the
// intro loads once per launch, so their start-up (launch and day counting, the
// catalogue merge, the check of their files) runs once per launch.
void BuildIntroScene() {
  platform::GameObject::Create("Data")->AddComponent<Data>();
  platform::GameObject::Create("Achievements")->AddComponent<Achievements>();
  platform::GameObject::Create("Settings")->AddComponent<Settings>();
  platform::GameObject::Create("Intro")->AddComponent<introScript>();
}

}  // namespace torre
