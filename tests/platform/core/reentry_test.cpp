// Callbacks that change the world while the engine is walking it: each case scripts
// one component to act from inside a chosen callback, and pins the whole journal.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::Engine;
using platform::GameObject;

namespace {

// An inactive parent with two children side by side, each with a recorder: a, then b.
struct World {
  Journal* journal;
  GameObject* parent;
  Recorder* a;
  Recorder* b;

  [[nodiscard]] GameObject* objectA() const { return a->gameObject(); }
  [[nodiscard]] GameObject* objectB() const { return b->gameObject(); }
  // A new root object with a recorder labelled `label`.
  [[nodiscard]] GameObject* Spawn(const std::string& label) const {
    GameObject* object = GameObject::Create(label);
    object->AddComponent<Recorder>(journal, label);
    return object;
  }
};

// Every drive activates the parent first; all but Activate then clear the journal.
enum class Drive {
  Activate,  // the wake-up itself
  Frames,    // two short frames (no fixed step falls in them), "--" between them
  Pause,     // an application pause broadcast
  Destroy,   // a's object destroyed at once
};

struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::function<void(World&)>>> script;  // after this entry, do that
  Drive drive;
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

void DestroyNow(GameObject* object) {
  Engine::Current().DestroyImmediate(object);
}

const Case kCases[] = {
    // Waking.
    {"AwakeDeactivatingItsOwnObject",
     {{"a.Awake", [](World& w) { w.objectA()->SetActive(false); }}},
     Drive::Activate,
     {"a.Awake", "b.Awake", "b.OnEnable"}},
    {"AwakeDeactivatingTheParent",
     {{"a.Awake", [](World& w) { w.parent->SetActive(false); }}},
     Drive::Activate,
     {"a.Awake"}},
    {"AwakeDeactivatingALaterSibling",
     {{"a.Awake", [](World& w) { w.objectB()->SetActive(false); }}},
     Drive::Activate,
     {"a.Awake", "a.OnEnable"}},
    {"AwakeDisablingALaterSibling",
     {{"a.Awake", [](World& w) { w.b->SetEnabled(false); }}},
     Drive::Activate,
     {"a.Awake", "b.Awake", "a.OnEnable"}},  // touching its flag brings b in line at once
    {"OnEnableDestroyingALaterSiblingAtOnce",
     {{"a.OnEnable", [](World& w) { DestroyNow(w.objectB()); }}},
     Drive::Activate,
     {"a.Awake", "a.OnEnable"}},

    // Frames.
    {"StartDisablingALaterSibling",
     {{"a.Start", [](World& w) { w.b->SetEnabled(false); }}},
     Drive::Frames,
     {"a.Start", "b.OnDisable", "a.Update", "a.LateUpdate", "--", "a.Update", "a.LateUpdate"}},
    {"StartTogglingALaterSibling",
     {{"a.Start",
       [](World& w) {
         w.b->SetEnabled(false);
         w.b->SetEnabled(true);
       }}},
     Drive::Frames,
     {"a.Start", "b.OnDisable", "b.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "--",
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"StartDestroyingALaterSiblingAtOnce",
     {{"a.Start", [](World& w) { DestroyNow(w.objectB()); }}},
     Drive::Frames,
     {"a.Start", "b.OnDisable", "b.OnDestroy", "a.Update", "a.LateUpdate", "--", "a.Update", "a.LateUpdate"}},
    {"UpdateDisablingALaterSibling",
     {{"a.Update", [](World& w) { w.b->SetEnabled(false); }}},
     Drive::Frames,
     {"a.Start", "b.Start", "a.Update", "b.OnDisable", "a.LateUpdate", "--", "a.Update", "a.LateUpdate"}},
    {"UpdateEnablingASiblingThatNeverStarted",
     {{"a.Awake", [](World& w) { w.b->SetEnabled(false); }}, {"a.Update", [](World& w) { w.b->SetEnabled(true); }}},
     Drive::Frames,
     {"a.Start", "a.Update", "b.OnEnable", "a.LateUpdate", "--", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
      "b.LateUpdate"}},
    {"UpdateDestroyingALaterSiblingAtOnce",
     {{"a.Update", [](World& w) { DestroyNow(w.objectB()); }}},
     Drive::Frames,
     {"a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate", "--", "a.Update",
      "a.LateUpdate"}},
    {"UpdateSpawningAnObjectAndDestroyingItBeforeItStarts",
     {{"a.Update", [](World& w) { platform::Destroy(w.Spawn("c")); }}},
     Drive::Frames,
     {"a.Start", "b.Start", "a.Update", "c.Awake", "c.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate",
      "c.OnDisable", "c.OnDestroy", "--", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},

    // Application events: what an earlier handler disables, deactivates or destroys
    // hears nothing; what it makes is not part of this broadcast.
    {"PauseDisablingALaterComponent",
     {{"a.Pause", [](World& w) { w.b->SetEnabled(false); }}},
     Drive::Pause,
     {"a.Pause", "b.OnDisable"}},
    {"PauseDeactivatingALaterObject",
     {{"a.Pause", [](World& w) { w.objectB()->SetActive(false); }}},
     Drive::Pause,
     {"a.Pause", "b.OnDisable"}},
    {"PauseDestroyingALaterObjectAtOnce",
     {{"a.Pause", [](World& w) { DestroyNow(w.objectB()); }}},
     Drive::Pause,
     {"a.Pause", "b.OnDisable", "b.OnDestroy"}},
    {"PauseDestroyingALaterObjectAtTheEndOfTheFrame",
     {{"a.Pause", [](World& w) { platform::Destroy(w.objectB()); }}},
     Drive::Pause,
     {"a.Pause", "b.Pause"}},
    {"PauseSpawningAnObject",
     {{"a.Pause", [](World& w) { (void)w.Spawn("c"); }}},
     Drive::Pause,
     {"a.Pause", "c.Awake", "c.OnEnable", "b.Pause"}},

    // Destruction.
    {"OnDisableDestroyingItsOwnObjectAtOnce",
     {{"a.OnDisable", [](World& w) { DestroyNow(w.objectA()); }}},
     Drive::Destroy,
     {"a.OnDisable", "a.OnDestroy"}},
    {"OnDestroyReenablingItself",
     {{"a.Awake", [](World& w) { w.a->SetEnabled(false); }}, {"a.OnDestroy", [](World& w) { w.a->SetEnabled(true); }}},
     Drive::Destroy,
     {"a.OnDestroy"}},
};

}  // namespace

class Reentrant : public testing_support::EngineTest {
 protected:
  Journal journal;
};

class Reentry : public Reentrant, public ::testing::WithParamInterface<Case> {};

TEST_P(Reentry, Journal) {
  const Case& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  World world{&journal, parent, GameObject::Create("a", &parent->transform())->AddComponent<Recorder>(&journal, "a"),
              GameObject::Create("b", &parent->transform())->AddComponent<Recorder>(&journal, "b")};
  for (const auto& step : c.script) {
    journal.When(step.first, [&world, &action = step.second] { action(world); });
  }

  parent->SetActive(true);
  if (c.drive != Drive::Activate) journal.entries.clear();
  switch (c.drive) {
    case Drive::Activate: break;
    case Drive::Frames:
      Step(0.005f);
      journal.entries.emplace_back("--");
      Step(0.005f);
      break;
    case Drive::Pause: engine->SendApplicationPause(true); break;
    case Drive::Destroy: DestroyNow(world.objectA()); break;
  }
  EXPECT_EQ(journal.entries, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, Reentry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Not in the table: it needs a component after the one that adds, on the same object,
// for the added one to move the list the activation is walking.
TEST_F(Reentrant, AddingAComponentDuringActivationLeavesTheWalkIntact) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>(&journal, "a");
  o->AddComponent<Recorder>(&journal, "b");
  journal.When("a.OnEnable", [&] { o->AddComponent<Recorder>(&journal, "c"); });
  o->SetActive(true);
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "b.Awake", "b.OnEnable"}));
}
