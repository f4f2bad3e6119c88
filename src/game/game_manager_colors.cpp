// The colour pattern: the next one after a completed level, and the selected ball's own
// colour over the pattern's.
#include <string>

#include "game/game_manager.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "shared/tags.h"
#include "themes/settings_manager.h"

namespace torre {

void GameManager::CambiarColores() {
  if (sm) sm->ElegirColor();
}

void GameManager::CambiarColoresPorCustomColor(const std::string& nombreBola) {
  if (sm) sm->AplicarColor(nombreBola);
  // The gradients just painted are the ones the ball returns to after its fire colours.
  if (playerCollision) playerCollision->SetColores(nombreBola);
  // Splash marks of the old colour go.
  if (objectPooler) objectPooler->DisableAllObjectsOnPool(names::kSprSalpicadura);
}

}  // namespace torre
