/*
 * Keeps the registered scene builders and turns a load request into a rebuild of the running
 * scene. LoadScene only resolves a name or build index to a position in the list and stores it;
 * ProcessPendingLoad takes that position and does the work through Load. LoadNow is the two steps
 * back to back.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

SceneManager& SceneManager::Get() {
  return Engine::Current().scenes();
}

// Entries are only ever appended, so a stored position stays valid. Duplicates are accepted, and
// lookups return the one registered first.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  scenes_.push_back({{std::move(name), buildIndex}, std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const {
  return IndexOf(name) >= 0;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].info.name == name) return static_cast<int>(i);
  }
  return -1;
}

int SceneManager::IndexOf(int buildIndex) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].info.buildIndex == buildIndex) return static_cast<int>(i);
  }
  return -1;
}

void SceneManager::LoadScene(std::string_view name) {
  const int entry = IndexOf(name);
  if (entry < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Only the latest request is kept: a second one in the same frame replaces the first.
  pending_ = entry;
}

void SceneManager::LoadScene(int buildIndex) {
  const int entry = IndexOf(buildIndex);
  if (entry < 0) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been registered");
    return;
  }
  pending_ = entry;
}

void SceneManager::LoadNow(std::string_view name) {
  LoadScene(name);
  ProcessPendingLoad();
}

void SceneManager::LoadNow(int buildIndex) {
  LoadScene(buildIndex);
  ProcessPendingLoad();
}

void SceneManager::ProcessPendingLoad() {
  if (pending_ < 0) return;
  const int entry = pending_;
  // Cleared before loading, so a request made by the builder or a listener survives for the next
  // call.
  pending_ = -1;
  Load(entry);
}

void SceneManager::Load(int entry) {
  Engine& engine = Engine::Current();
  engine.DestroySceneObjects();
  // Set before the builder runs, so GetActiveScene already names the new scene while it is being
  // built.
  active_ = scenes_[static_cast<std::size_t>(entry)].info;
  engine.BeginBuild();
  scenes_[static_cast<std::size_t>(entry)].builder();
  engine.EndBuild();
  // Walks a copy, since a listener that adds another would otherwise invalidate the iteration; the
  // added one is first called on the next load.
  for (const LoadedListener& listener : std::vector<LoadedListener>(listeners_)) listener(active_);
}

}  // namespace platform
