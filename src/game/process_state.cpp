/*
 * Returns process-wide state to its starting point: the modules clear their own statics, then the
 * menu flag and the pooler instance are reset, and the player preferences are closed last.
 */
#include "game/process_state.h"

#include "game/game_manager.h"
#include "game/object_pooler.h"
#include "localisation/strings.h"
#include "platform/storage/player_prefs.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "progress/save_health.h"
#include "themes/settings.h"

namespace torre {

void ResetProcessState() {
  Data::ResetProcessState();
  Achievements::ResetProcessState();
  Settings::ResetProcessState();
  Strings::ResetProcessState();
  save_health::Reset();
  GameManager::isMenuAbierto = false;
  ObjectPooler::Instance.reset();
  platform::PlayerPrefs::Close();
}

}  // namespace torre
