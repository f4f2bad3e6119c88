#pragma once
// Rings of reusable scene objects, named after their templates. Everything the game
// shows many times per level (platforms, coins, boosts, splashes, debris) is made
// once when the scene starts; SpawnFromPool hands out the least recently used copy.
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace torre {

struct Pool {
  platform::Template tag;  // the template; its name is the pool's name
  int size = 0;
};

class ObjectPooler : public platform::Component {
 public:
  static inline platform::Ref<ObjectPooler> Instance;

  std::vector<Pool> pools;  // set in the scene
  std::unordered_map<std::string, std::deque<platform::Ref<platform::GameObject>>> poolDictionary;

  void Awake() override;

  // The least recently handed out object of the pool, placed at the world pose and
  // shown; nullptr (and a warning) when no pool has that name.
  platform::GameObject* SpawnFromPool(const std::string& name, glm::vec3 position, glm::quat rotation,
                                      platform::Transform* parent = nullptr);
  void DisableAllObjectsOnPool(const std::string& poolName);
};

}  // namespace torre
