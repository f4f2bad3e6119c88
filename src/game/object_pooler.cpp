/*
 * Fills named queues with hidden copies, then hands those copies out in rotation instead of
 * creating objects during play. Awake must run first, as it publishes the shared Instance and
 * fills the dictionary that the other methods search.
 */
#include "game/object_pooler.h"

#include "platform/core/log.h"

namespace torre {

void ObjectPooler::Awake() {
  Instance = this;
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // A repeated name would silently merge two rings; the designer must hear of it.
    if (poolDictionary.contains(pool.tag.name)) {
      platform::Debug::LogError("ObjectPooler: the pool '" + pool.tag.name +
                                "' is configured twice; keeping the first");
      continue;
    }
    if (pool.size <= 0) {
      platform::Debug::LogWarning("ObjectPooler: the pool '" + pool.tag.name + "' has no objects to hand out");
    }
    auto& queue = poolDictionary[pool.tag.name];
    for (int i = 0; i < pool.size; ++i) {
      platform::GameObject* copy = platform::Instantiate(pool.tag);
      // A template that yields no copy ends the filling, leaving the queue shorter or empty.
      if (!copy) break;
      copy->SetActive(false);
      queue.emplace_back(copy);
    }
  }
}

platform::GameObject* ObjectPooler::SpawnFromPool(const std::string& name, glm::vec3 position, glm::quat rotation,
                                                  platform::Transform* parent) {
  auto found = poolDictionary.find(name);
  if (found == poolDictionary.end()) {
    platform::Debug::LogWarning("No existe un Pool con nombre '" + name + "'.");
    return nullptr;
  }
  auto& queue = found->second;
  if (queue.empty()) return nullptr;
  platform::GameObject* object = queue.front().get();
  // The entry moves to the back even if its object is gone, so a dead one costs a single call.
  // With three copies the fourth call returns the first again, even if it is still in use.
  queue.push_back(queue.front());
  queue.pop_front();
  if (!object) return nullptr;  // a pooled object destroyed by someone else
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  // The parent is set after the pose, and true keeps that world pose under it.
  if (parent) object->transform().SetParent(parent, true);
  object->SetActive(true);
  return object;
}

void ObjectPooler::DisableAllObjectsOnPool(const std::string& poolName) {
  auto found = poolDictionary.find(poolName);
  if (found == poolDictionary.end()) return;
  for (const auto& ref : found->second) {
    if (platform::GameObject* object = ref.get()) object->SetActive(false);
  }
}

}  // namespace torre
