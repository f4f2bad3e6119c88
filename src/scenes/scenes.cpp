/*
 * Registers a builder for each scene, and runs the wiring check right after the game scene is
 * built.
 */
#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/wiring_check.h"

namespace torre {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register(kIntroScene, 0, BuildIntroScene);
  scenes.Register(kGameScene, 1, [] {
    BuildGameScene();
    CheckGameSceneWiring();
  });
}

}  // namespace torre
