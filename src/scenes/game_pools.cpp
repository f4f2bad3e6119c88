#include "scenes/game_pools.h"

#include "game/level_plan.h"
#include "game/object_pooler.h"
#include "platform/core/game_object.h"
#include "progress/data.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"
#include "scenes/tuning.h"

namespace torre {

namespace t = tuning;

void BuildPools(const GameTemplates& templates) {
  platform::GameObject* poolHolder = platform::GameObject::Create("ObjectPooler");
  poolHolder->SetActive(false);  // its copies are made once the pools are listed
  auto* pooler = poolHolder->AddComponent<ObjectPooler>();
  // Only the rings this level can draw get copies (every attempt builds its pools anew):
  // a normal level from 13 on draws from the medium or hard set, and from the easy set
  // only its first ring; every other level draws from the easy set alone.
  const LevelPlan plan = ClassifyLevel(Data::level);
  const TemplateSet harder = NormalLevelTemplates(Data::level, 100).set;
  if (plan.kind == LevelKind::Normal && harder != TemplateSet::Facil) {
    pooler->pools.push_back({templates.facil[0], 2});
    for (const auto& ring : harder == TemplateSet::Medio ? templates.medio : templates.dificil) {
      pooler->pools.push_back({ring, t::kRingPoolSize});
    }
  } else {
    for (std::size_t i = 0; i < templates.facil.size(); ++i) {
      pooler->pools.push_back({templates.facil[i], i == 0 ? t::kFirstRingPoolSize : t::kEasyRingPoolSize});
    }
  }
  pooler->pools.push_back({templates.moneda, t::kCoinPoolSize});
  pooler->pools.push_back({templates.boost, t::kBoostPoolSize});
  pooler->pools.push_back({templates.salpicadura, t::kSplashPoolSize});
  pooler->pools.push_back({templates.salpicaduraGrande, t::kSplashPoolSize});
  pooler->pools.push_back({templates.destruccion, t::kDebrisPoolSize});
  pooler->pools.push_back({templates.sprSalpicadura, t::kMarkPoolSize});
  poolHolder->SetActive(true);
}

}  // namespace torre
