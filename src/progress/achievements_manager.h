#pragma once
// The achievement check of a scene: once per scene load, before the start screen is
// filled, every catalogue entry is advanced to its lifetime counter; entries that reach
// their target are completed, paid and queued for the completion pop-ups.
#include <cstdint>

#include "platform/core/component.h"
#include "progress/save_records.h"

namespace torre {

class AchievementsManager : public platform::Component {
 public:
  AchievementList completados;         // completed by the latest check, not yet shown; the catalogue's own entries
  std::int32_t logrosCompletados = 0;  // completed entries the check counted, earlier ones included
  std::int32_t totalLogros = 0;        // entries the check visited

  // Reloads the catalogue and the player data, advances, completes and pays, saves both.
  void ComprobarLogros();
  // Entries not completed yet whose targets the counters in memory reach now: what the
  // next check will complete. Changes nothing.
  [[nodiscard]] static int CountReachedNotCompleted();
};

}  // namespace torre
