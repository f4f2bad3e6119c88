/*
 * Leaves the splash by a delayed call: Start schedules Cambiar by name, Operations maps that name
 * to the method, and Cambiar loads the following scene.
 */
#include "game/intro_script.h"

#include "platform/core/scene_manager.h"

namespace torre {

void introScript::Start() {
  Invoke("Cambiar", splashSeconds);
}

void introScript::Cambiar() {
  auto& scenes = platform::SceneManager::Get();
  scenes.LoadScene(scenes.GetActiveScene().buildIndex + 1);
}

const platform::OperationTable& introScript::Operations() const {
  static const auto table = platform::MakeOperations<introScript>({{"Cambiar", &introScript::Cambiar}});
  return table;
}

}  // namespace torre
