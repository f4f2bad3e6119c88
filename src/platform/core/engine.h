#pragma once
// The engine: owns every game object and runs the frame.
//
// One frame:  FixedUpdate + physics step (as many as the fixed-step accumulator asks,
// at most maxFixedStepsPerFrame) -> Update -> routines and due delayed calls ->
// LateUpdate -> animation -> render -> objects destroyed this frame -> a requested
// scene load. Input is read by the runner before the frame starts.
//
// One engine exists at a time (Engine::Current()); tests make one per test.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Component;
class GameObject;
class SceneManager;

// A platform service that runs at fixed points of the frame (physics, animation,
// rendering). Register with Engine::AddSystem; the engine does not own it.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After every component's FixedUpdate, once per fixed step.
  virtual void FixedStep(float /*dt*/) {}
  // After LateUpdate, once per frame.
  virtual void Animate(float /*dt*/) {}
  // After animation, once per frame.
  virtual void Render() {}
  // Before the objects of a scene are destroyed by a scene load.
  virtual void SceneUnloading() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static bool Exists();

  // Runs one frame that took `realDeltaSeconds` of real time.
  void Frame(float realDeltaSeconds);
  // Runs one frame timed by the current clock (real time since the previous frame).
  void Frame();

  static constexpr int maxFixedStepsPerFrame = 16;

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Application events, delivered to every active and enabled component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void SendGUI();
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }

  // While a build is open, Awake and OnEnable of new components wait for its end,
  // so a scene or template is wired completely before any of it wakes.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Destroys now, with OnDisable and OnDestroy (scene unloads and shutdown use it).
  void DestroyImmediate(Object* object);
  void DestroyAtEndOfFrame(Object* object, float delaySeconds);
  // Destroys every object not marked to survive scene loads.
  void DestroySceneObjects();
  // Destroys every object, survivors too (shutdown: before the services they use go).
  void DestroyAllObjects();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct DelayedCall {
    Ref<Component> target;
    std::string operation;
    double due;
    float repeat;  // <= 0: once
    std::uint64_t order;
  };
  struct DelayedDestroy {
    ObjectHandle target;
    double due;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    Routine::Handle handle;
    RoutineId id;
  };

  // Hierarchy bookkeeping.
  void AddRoot(GameObject* object) { roots_.push_back(object); }
  void RemoveRoot(GameObject* object);

  // Brings a component's callbacks in line with its object's state and its enabled flag.
  void Sync(Component* component);
  void SyncObject(GameObject* object);
  void ComponentAdded(Component* component);
  void Deactivated(GameObject* object);

  // By index, so the frame's hot path copies nothing; a system added during a hook
  // runs from the next hook on.
  template <class F>
  void ForEachSystem(F&& hook) {
    for (std::size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
  }

  // The frame's phases.
  void RunStarts();
  void RunFixedSteps();
  void RunRoutines();
  void RunDelayedCalls();
  void RunDelayedDestroys();
  void ProcessDestroyQueue();
  void CompactUpdateList();
  void Unlist(Component* component);
  // Calls `tick` on the started, enabled components among the first `count` of list `list`.
  template <class F>
  void Tick(std::size_t list, std::size_t count, F&& tick);

  void Tear(GameObject* object);
  void TearComponent(Component* component);
  void CallAwake(Component* component);

  // Routines and delayed calls.
  RoutineId StartRoutine(Component* owner, Routine routine);
  bool Resume(RunningRoutine& routine);
  void StopRoutine(Component* owner, RoutineId id);
  void StopRoutines(Component* owner);
  void AddDelayedCall(Component* target, std::string operation, float delay, float repeat);
  void CancelDelayedCalls(const Component* target, const std::string* operation);
  [[nodiscard]] bool HasDelayedCall(const Component* target, const std::string* operation) const;

  std::vector<GameObject*> roots_;
  // Every live component, then those whose class has each per-frame callback, all in
  // creation order; null where one is gone.
  std::array<std::vector<Component*>, 4> lists_;
  bool listsHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> pendingAwakes_;
  int buildDepth_ = 0;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedCall> delayedCalls_;
  std::uint64_t nextCallOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<EngineSystem*> systems_;
  std::unique_ptr<SceneManager> scenes_;
  double fixedAccumulator_ = 0;
  double lastFrameRealtime_ = -1;
  bool quitRequested_ = false;
};

}  // namespace platform
