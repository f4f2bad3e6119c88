#include "game/intro_script.h"
#include "platform/core/game_object.h"
#include "scenes/scenes.h"

namespace torre {

void BuildIntroScene() {
  platform::GameObject* splash = platform::GameObject::Create("Intro");
  splash->AddComponent<introScript>();
}

}  // namespace torre
