/*
 * Runs the frame and drives the life of components from Awake to OnDestroy. A component's flags
 * record which callbacks it has had, and Sync compares them with the state of its object to decide
 * what to call next. Callbacks may create, disable or destroy things while a loop is running, so
 * work is queued, lists are walked by index or from a copy, and gone components leave null entries
 * until the end of the frame. Time's values are set here, before the callbacks that read them.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace platform {
namespace {

Engine* current = nullptr;

// No failure in one component stops the game: an exception from a callback is
// logged and the frame goes on.
template <class F>
void Guarded(F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception");
  }
}

}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {
  assert(!current && "only one engine at a time");
  current = this;
  Debug::BindMainThread();
  Time::deltaTime_ = 0;
  Time::unscaledDeltaTime_ = 0;
  Time::fixedDeltaTime_ = 0.02f;
  Time::time_ = 0;
  Time::frameCount_ = 0;
  Time::timeScale_ = 1;
  Time::inFixedStep_ = false;
  // The first Frame() without an argument thus measures from the creation of the engine.
  lastFrameRealtime_ = Clock::Current().RealtimeSeconds();
}

Engine::~Engine() {
  // Runs while `current` is still set, because OnDisable and OnDestroy may call Engine::Current().
  DestroyAllObjects();
  for (RunningRoutine& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine: create a platform::Engine first");
  return *current;
}

bool Engine::Exists() {
  return current != nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
  systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(systems_, system);
}

void Engine::Frame() {
  const double now = Clock::Current().RealtimeSeconds();
  const double delta = now - lastFrameRealtime_;
  Frame(static_cast<float>(delta));
}

void Engine::Frame(float realDeltaSeconds) {
  // Updated for explicit deltas too, so a later Frame() timed by the clock does not count this
  // span again.
  lastFrameRealtime_ = Clock::Current().RealtimeSeconds();
  ++Time::frameCount_;
  Debug::DeliverPending();
  const float unscaled = std::clamp(realDeltaSeconds, 0.0f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime_ = unscaled;
  // Only this scaled value feeds Time::time_, so at a time scale of 0 delayed destroys and fixed
  // steps wait.
  Time::deltaTime_ = unscaled * Time::timeScale_;
  Time::time_ += Time::deltaTime_;

  RunStarts();
  RunFixedSteps();
  // Fixed steps may have enabled or added components; this second pass gives them Start before
  // their first Update.
  RunStarts();

  // Components added from here on update from the next frame.
  const std::size_t updating = lists_[Component::kUpdateTick].size();
  // Both counts are taken before any Update runs. They stay meaningful through the two ticks
  // because lists grow at the end and removals leave holes.
  const std::size_t lateUpdating = lists_[Component::kLateTick].size();
  Tick(Component::kUpdateTick, updating, [](Component* c) { c->Update(); });

  RunRoutines();
  RunDelayedCalls();
  RunDelayedDestroys();

  Tick(Component::kLateTick, lateUpdating, [](Component* c) { c->LateUpdate(); });

  ForEachSystem([](EngineSystem& system) { system.Animate(Time::deltaTime_); });
  ForEachSystem([](EngineSystem& system) { system.Render(); });

  ProcessDestroyQueue();
  // Closing the holes moves entries, so it waits until the ticks of this frame are over.
  CompactUpdateList();
  scenes_->ProcessPendingLoad();
}

void Engine::RunStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> starting;
    // Start may enable further components, which join the emptied queue and are started by the
    // next round of the loop.
    starting.swap(pendingStarts_);
    for (const Ref<Component>& ref : starting) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->enabledNotified_) continue;  // started later, at its next OnEnable
      // Set before the call, so a component queued twice, or one that is disabled and enabled
      // again inside Start, is not started twice.
      c->started_ = true;
      Guarded([c] { c->Start(); });
    }
  }
}

void Engine::RunFixedSteps() {
  const double step = Time::fixedDeltaTime_;
  if (step <= 0) return;
  // Time left over carries into the next frame: with a step of 0.02 s, a frame of 0.05 s runs two
  // steps and keeps about 0.01 s.
  fixedAccumulator_ += Time::deltaTime_;
  int steps = 0;
  // The small tolerance keeps 1/60 s frames from drifting a step late on rounding.
  while (fixedAccumulator_ + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
    Time::inFixedStep_ = true;
    RunStarts();
    Tick(Component::kFixedTick, lists_[Component::kFixedTick].size(), [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([step](EngineSystem& system) { system.FixedStep(static_cast<float>(step)); });
    Time::inFixedStep_ = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  // After a hitch the backlog is dropped rather than replayed in later frames.
  if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

// ---- Component state -------------------------------------------------------

template <class F>
void Engine::Tick(std::size_t list, std::size_t count, F&& tick) {
  const std::vector<Component*>& components = lists_[list];
  // Walks by index because a callback may add components and make the vector reallocate, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i];
    if (c && c->started_ && c->enabledNotified_) Guarded([&] { tick(c); });
  }
}

void Engine::ComponentAdded(Component* component) {
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    if (!component->ticks_[list]) continue;
    // The slot lets Unlist find the entry without a search; CompactUpdateList has to keep it up to
    // date.
    component->slots_[list] = lists_[list].size();
    lists_[list].push_back(component);
  }
  // The component is listed already, but ticks pass over it until it has been enabled and started.
  if (buildDepth_ > 0) {
    pendingAwakes_.emplace_back(component);
    return;
  }
  Sync(component);
}

void Engine::CallAwake(Component* component) {
  // Set before Awake runs, so a Sync caused from inside it, for example by SetEnabled, does not
  // call Awake again.
  component->awoken_ = true;
  Guarded([component] { component->Awake(); });
}

// Calls what is needed to bring the component from its last notified state to its present one, and
// nothing if they agree, so extra calls do no harm. Each flag changes before its callback, which
// keeps a nested Sync from repeating it.
void Engine::Sync(Component* c) {
  if (c->destroying_) return;
  const GameObject* object = c->gameObject_;
  if (!object->activeInHierarchy_) {
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      Guarded([c] { c->OnDisable(); });
    }
    return;
  }
  if (!c->awoken_) {
    if (buildDepth_ > 0) {
      pendingAwakes_.emplace_back(c);
      return;
    }
    CallAwake(c);
    if (!object->activeInHierarchy_) return;  // Awake deactivated its own object
  }
  if (c->enabled_ && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    Guarded([c] { c->OnEnable(); });
    // A component disabled before its Start came is queued again here when it is next enabled.
    if (!c->started_) pendingStarts_.emplace_back(c);
  } else if (!c->enabled_ && c->enabledNotified_) {
    c->enabledNotified_ = false;
    Guarded([c] { c->OnDisable(); });
  }
}

void Engine::SyncObject(GameObject* object) {
  // Callbacks may add or remove components of this object, so the loop goes over references taken
  // beforehand and skips those that are gone.
  std::vector<Ref<Component>> components;
  components.reserve(object->components_.size());
  for (const auto& c : object->components_) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    if (Component* c = ref.get()) Sync(c);
  }
}

void Engine::Deactivated(GameObject* object) {
  for (const auto& c : object->components_) {
    if (c->routineCount_ > 0) StopRoutines(c.get());
  }
}

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  // Builds nest, and just the outermost end wakes components. The depth is 0 by then, so Sync
  // calls Awake instead of queueing the component again.
  if (--buildDepth_ > 0) return;
  while (!pendingAwakes_.empty()) {
    std::vector<Ref<Component>> waking;
    // Taking the batch out first leaves the queue empty, so a build opened by an Awake wakes its
    // own components at its own end.
    waking.swap(pendingAwakes_);
    for (const Ref<Component>& ref : waking) {
      if (Component* c = ref.get()) Sync(c);
    }
  }
}

// ---- Destruction -----------------------------------------------------------

void Engine::DestroyAtEndOfFrame(Object* object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({object->handle(), Time::time_ + delaySeconds});
  } else {
    if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyPending_ = true;
    destroyQueue_.push_back(object->handle());
  }
}

void Engine::RunDelayedDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= Time::time_) {
      if (auto* go = dynamic_cast<GameObject*>(Object::Resolve(it->target))) go->destroyPending_ = true;
      // Joins the queue that ProcessDestroyQueue empties later in the same frame, after LateUpdate
      // and rendering.
      destroyQueue_.push_back(it->target);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
}

void Engine::ProcessDestroyQueue() {
  // Destruction requested by an OnDisable or OnDestroy fills the queue again and is carried out in
  // the next round. A handle queued twice no longer resolves the second time and is skipped.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> queue;
    queue.swap(destroyQueue_);
    for (ObjectHandle handle : queue) {
      if (Object* object = Object::Resolve(handle)) DestroyImmediate(object);
    }
  }
}

void Engine::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Tear(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    TearComponent(c);
  }
}

void Engine::Tear(GameObject* root) {
  // A callback may ask for the same object again while it is being torn down.
  if (root->destroying_) return;
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* node = stack.back();
    stack.pop_back();
    node->destroying_ = true;
    tree.push_back(node);
    for (Transform* child : node->transform_.children_) stack.push_back(child->gameObject());
  }
  // Callbacks may only defer further destruction, so every node stays valid here.
  for (GameObject* node : tree) {
    for (const auto& c : node->components_) {
      c->destroying_ = true;
      // Routines and delayed calls end before OnDisable, so neither can run on a component that is
      // going away.
      StopRoutines(c.get());
      CancelDelayedCalls(c.get(), nullptr);
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        Component* raw = c.get();
        Guarded([raw] { raw->OnDisable(); });
      }
    }
  }
  for (GameObject* node : tree) {
    for (const auto& c : node->components_) {
      Component* raw = c.get();
      if (raw->awoken_) Guarded([raw] { raw->OnDestroy(); });
      // Must come before the delete below, or the lists would keep pointers to freed components.
      Unlist(raw);
    }
  }
  if (Transform* parent = root->transform_.parent_) {
    parent->DetachChild(&root->transform_);
    root->transform_.parent_ = nullptr;
  } else {
    RemoveRoot(root);
  }
  delete root;
}

void Engine::TearComponent(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;
  StopRoutines(c);
  CancelDelayedCalls(c, nullptr);
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    Guarded([c] { c->OnDisable(); });
  }
  if (c->awoken_) Guarded([c] { c->OnDestroy(); });
  Unlist(c);
  auto& owned = c->gameObject_->components_;
  // Erasing the owning pointer deletes the component, so `c` must not be used after this.
  std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::DestroySceneObjects() {
  ForEachSystem([](EngineSystem& system) { system.SceneUnloading(); });
  // Tear removes each root from roots_, so the loop needs a copy.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) {
    if (!root->persistent_ && Object::Resolve(root->handle()) == root) Tear(root);
  }
  // Takes along what the callbacks above queued for destruction, rather than leaving it for the
  // end of the frame.
  ProcessDestroyQueue();
}

void Engine::DestroyAllObjects() {
  // OnDestroy may make new objects; a few rounds take those too.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) Tear(root);
  }
  CompactUpdateList();
}

void Engine::Unlist(Component* component) {
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    std::vector<Component*>& components = lists_[list];
    // Nulling the entry instead of erasing it keeps the slots of the others right and lets a
    // running Tick go on.
    if (component->ticks_[list]) components[component->slots_[list]] = nullptr;
  }
  listsHaveHoles_ = true;
}

void Engine::CompactUpdateList() {
  if (!listsHaveHoles_) return;
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    std::vector<Component*>& components = lists_[list];
    std::size_t out = 0;
    for (Component* c : components) {
      if (!c) continue;
      // Slots follow their entries, whose order is kept: from [A, null, C], C moves from slot 2 to
      // 1 and the size becomes 2.
      c->slots_[list] = out;
      components[out++] = c;
    }
    components.resize(out);
  }
  listsHaveHoles_ = false;
}

void Engine::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

// ---- Application events ----------------------------------------------------

namespace {

// Goes over the components active at the start, and checks each again just before its call because
// an earlier handler may have disabled or destroyed it. Components added by a handler do not get
// this event.
template <class F>
void ForEachActive(const std::vector<Component*>& list, F&& f) {
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(list.size());
  for (Component* c : list) {
    if (c && c->isActiveAndEnabled()) snapshot.emplace_back(c);
  }
  for (const Ref<Component>& ref : snapshot) {
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) Guarded([&] { f(c); });
  }
}

}  // namespace

void Engine::SendApplicationPause(bool paused) {
  ForEachActive(lists_[Component::kAllList], [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachActive(lists_[Component::kAllList], [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  ForEachActive(lists_[Component::kAllList], [](Component* c) { c->OnApplicationQuit(); });
}

void Engine::SendGUI() {
  ForEachActive(lists_[Component::kAllList], [](Component* c) { c->OnGUI(); });
}

}  // namespace platform
