#pragma once
// Scenes are builders registered by name and build index. A load requested during a
// frame happens at its end: every object not marked to survive is destroyed, then
// the builder makes the scene anew inside one build (all Awake/OnEnable after the
// whole scene exists; Start on the next frame).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const SceneInfo&)>;

  // The current engine's scene manager.
  [[nodiscard]] static SceneManager& Get();

  void Register(std::string name, int buildIndex, Builder builder);
  [[nodiscard]] bool Has(std::string_view name) const;

  // Requests a load at the end of the frame; an unknown scene is an error line and nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (the runner's first scene; tests).
  void LoadNow(std::string_view name);
  void LoadNow(int buildIndex);

  [[nodiscard]] const SceneInfo& GetActiveScene() const { return active_; }
  [[nodiscard]] int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
  [[nodiscard]] bool loadPending() const { return pending_ >= 0; }

  // Called after every load with the scene that was built.
  void AddLoadedListener(LoadedListener listener) { listeners_.push_back(std::move(listener)); }

  // The engine calls this at the end of each frame.
  void ProcessPendingLoad();

 private:
  struct Entry {
    SceneInfo info;
    Builder builder;
  };
  [[nodiscard]] int IndexOf(std::string_view name) const;
  [[nodiscard]] int IndexOf(int buildIndex) const;
  void Load(int entry);

  std::vector<Entry> scenes_;
  std::vector<LoadedListener> listeners_;
  SceneInfo active_;
  int pending_ = -1;  // entry to load at the end of the frame
};

}  // namespace platform
