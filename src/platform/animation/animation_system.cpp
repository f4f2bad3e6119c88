/*
 * Advances the registered Animated components once per frame. A component registers in OnEnable
 * and leaves in OnDisable through the one live system, held in `current`; Animate then calls
 * Advance on each with scaled or unscaled time. The system must exist before components are
 * enabled: one that finds none is not registered until it is enabled again.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {

AnimationSystem* current = nullptr;

}  // namespace

void Animated::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::Current()) {
    system->Register(this);
    return;
  }
  // Shared by all Animated components, so a missing system is logged once per run and not once per
  // object.
  static bool reported = false;
  if (reported) return;
  reported = true;
  Debug::LogError("Animation on '" + gameObject()->name +
                  "' will not play: no AnimationSystem exists (the runner creates one next to the Engine)");
}

void Animated::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Current()) system->Unregister(this);
}

AnimationSystem::AnimationSystem() {
  assert(!current && "only one animation system at a time");
  current = this;
}

AnimationSystem::~AnimationSystem() {
  // Components disabled after this find no system and skip Unregister.
  current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
  return current;
}

void AnimationSystem::Register(Animated* animated) {
  // A second entry would make Animate advance the component twice per frame.
  const bool known = std::any_of(animated_.begin(), animated_.end(),
                                 [animated](const Ref<Animated>& ref) { return ref.get() == animated; });
  if (!known) animated_.emplace_back(animated);
}

void AnimationSystem::Unregister(Animated* animated) {
  std::erase_if(animated_, [animated](const Ref<Animated>& ref) { return ref.get() == animated; });
}

void AnimationSystem::Animate(float dt) {
  // Events may start, stop or destroy animations: walk a snapshot and check each one.
  const std::vector<Ref<Animated>> snapshot = animated_;
  // A component registered during the walk is not in the snapshot, so it first advances on the
  // next call.
  for (const Ref<Animated>& ref : snapshot) {
    Animated* animated = ref.get();
    if (!animated || !animated->isActiveAndEnabled()) continue;
    const bool unscaled = animated->updateMode == AnimatorUpdateMode::UnscaledTime;
    animated->Advance(unscaled ? Time::unscaledDeltaTime() : dt);
  }
  // Left until after the walk: drops entries whose component no longer exists.
  std::erase_if(animated_, [](const Ref<Animated>& ref) { return !ref.get(); });
}

}  // namespace platform
