/*
 * Binds each scene's name and build index to the function that builds it.
 */
#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"

namespace torre {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register(kIntroScene, 0, BuildIntroScene);
  scenes.Register(kGameScene, 1, BuildGameScene);
}

}  // namespace torre
