/*
 * Pins when the engine calls a component's callbacks, and in what order. Recorders write each call
 * into a journal, the tests change active and enabled flags between hand-stepped frames, and the
 * journal is then counted or compared. Waking happens inside AddComponent, SetActive or EndBuild,
 * while Start waits for the next frame, so the place of each flag change relative to the steps
 * matters. A table of cases counts fixed steps frame by frame instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::GameObject;

class Lifecycle : public testing_support::EngineTest {
 protected:
  Journal journal;
};

TEST_F(Lifecycle, AwakeOnceWhetherCreatedActiveOrActivatedLater) {
  GameObject* active = GameObject::Create("active");
  active->AddComponent<Recorder>(&journal, "a");
  GameObject* dormant = GameObject::Create("dormant");
  // Switched off before the recorder is added; the other way round it would wake inside
  // AddComponent.
  dormant->SetActive(false);
  dormant->AddComponent<Recorder>(&journal, "d");

  EXPECT_EQ(journal.Count("a.Awake"), 1);
  EXPECT_EQ(journal.Count("d.Awake"), 0) << "an inactive object does not wake";
  Step();
  // Three changes with no frame between them: each one calls its callback at once, giving two
  // OnEnable and one OnDisable, while Awake and Start still come once.
  dormant->SetActive(true);
  dormant->SetActive(false);
  dormant->SetActive(true);
  Step();
  EXPECT_EQ(journal.Count("d.Awake"), 1);
  EXPECT_EQ(journal.Count("d.OnEnable"), 2);
  EXPECT_EQ(journal.Count("d.OnDisable"), 1);
  EXPECT_EQ(journal.Count("d.Start"), 1);
}

TEST_F(Lifecycle, ActivatingAnActiveObjectCallsNothing) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>(&journal, "o");
  // Adding the recorder has already written Awake and OnEnable, so the test compares sizes instead
  // of expecting an empty journal.
  const auto before = journal.entries.size();
  o->SetActive(true);
  EXPECT_EQ(journal.entries.size(), before);
}

TEST_F(Lifecycle, ParentActivationReachesChildrenButNotInactiveOnes) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  // Its own flag is on, but the parent's is off, so it sleeps until the parent is activated.
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>(&journal, "c");
  GameObject* off = GameObject::Create("off", &parent->transform());
  // Clears the object's own flag, which the parent's activation later leaves alone.
  off->SetActive(false);
  off->AddComponent<Recorder>(&journal, "off");

  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(journal.Count("c.Awake"), 1);
  EXPECT_EQ(journal.Count("off.Awake"), 0);
  parent->SetActive(false);
  EXPECT_EQ(journal.Count("c.OnDisable"), 1);
  EXPECT_EQ(journal.Count("off.OnDisable"), 0);
}

TEST_F(Lifecycle, StartOnceBeforeFirstUpdateAndAfterEveryAwakeOfTheBuild) {
  // While a build is open, AddComponent wakes nothing; EndBuild then wakes the objects in the
  // order they were made, so a Start can count on every Awake of the build.
  engine->BeginBuild();
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&journal, "a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&journal, "b");
  EXPECT_TRUE(journal.entries.empty()) << "nothing wakes before the build ends";
  engine->EndBuild();
  Steps(3);

  // The range needs at least six entries in the journal, which the three frames above have
  // written. It ends at the second Start, before anything that belongs to the updates.
  const std::vector<std::string> firstFrame(journal.entries.begin(), journal.entries.begin() + 6);
  EXPECT_EQ(firstFrame,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
  EXPECT_EQ(journal.Count("a.Start"), 1);
  EXPECT_LT(journal.IndexOf("a.Start"), journal.IndexOf("a.Update"));
  EXPECT_EQ(journal.Count("a.Update"), 3);
  EXPECT_EQ(journal.Count("a.LateUpdate"), 3);
}

TEST_F(Lifecycle, NoUpdateForInactiveObjectsOrDisabledComponents) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  Step();
  r->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(journal.Count("o.Update"), 1);
  EXPECT_EQ(journal.Count("o.OnDisable"), 1);
  // Now the component is enabled and its object is not, so the count staying at 1 shows that
  // either flag alone stops Update.
  r->SetEnabled(true);
  o->SetActive(false);
  Steps(2);
  EXPECT_EQ(journal.Count("o.Update"), 1);
  o->SetActive(true);
  Step();
  EXPECT_EQ(journal.Count("o.Update"), 2);
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyWhenEnabled) {
  GameObject* o = GameObject::Create("o");
  // The build holds Awake back until the flag is cleared. Without it the recorder would wake and
  // be enabled inside AddComponent, before SetEnabled could run.
  engine->BeginBuild();
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  r->SetEnabled(false);
  engine->EndBuild();
  Steps(2);
  EXPECT_EQ(journal.Count("o.Awake"), 1) << "Awake runs for a disabled component of an active object";
  EXPECT_EQ(journal.Count("o.Start"), 0);
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(journal.Count("o.Start"), 1);
}

namespace {

// Only counts, so the test can take the difference across one frame.
class StepCounter : public platform::Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// The two vectors run in parallel: entry i of the steps is what entry i of the frames must cause.
struct FixedStepCase {
  const char* name;
  float fixedDeltaTime;
  float timeScale;
  std::vector<float> frames;  // real seconds of each frame
  std::vector<int> steps;     // FixedUpdate calls in each frame
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
  *os << c.name;
}

// Each frame adds its scaled time to what was left over, and whole steps are taken out of the sum.
// With a step of 0.02, a frame of 0.05 gives 2 and leaves 0.01, and the next has 0.06 and gives 3.
// In the two-second hitch the frame counts as 1/3 s, which gives 16 steps and leaves about 0.013;
// the following 1/60 s makes that 0.03, enough for one.
const FixedStepCase kFixedStepCases[] = {
    // Time left over from one frame counts towards the next one's steps.
    {"SixtyHertzOnTheDefaultStep", 0.02f, 1, std::vector<float>(12, 1.0f / 60), {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
    {"CarryOverCompletesAStep", 0.02f, 1, {0.015f, 0.015f, 0.015f, 0.015f}, {0, 1, 1, 1}},
    {"SeveralStepsInALongFrame", 0.02f, 1, {0.05f, 0.05f, 0.05f, 0.05f}, {2, 3, 2, 3}},
    {"TheGamesStepAtSixtyHertz", 1.0f / 60, 1, {1.0f / 60, 1.0f / 60, 1.0f / 60}, {1, 1, 1}},
    // Three thirds make a whole step, not one a rounding short of it.
    {"ThirdsOfAStep", 1.0f / 60, 1, std::vector<float>(6, 1.0f / 180), {0, 0, 1, 0, 0, 1}},
    // A frame counts at most 1/3 s; the rest of a hitch is lost, not carried.
    {"DeltaTimeCap", 0.1f, 1, {1.0f, 1.0f, 1.0f}, {3, 3, 4}},
    // At most 16 steps a frame; the backlog beyond one step is dropped.
    {"StepCapDropsTheBacklog", 0.005f, 1, {1.0f / 3, 0.005f}, {16, 2}},
    {"TwoSecondHitch", 0.02f, 1, {2.0f, 1.0f / 60}, {16, 1}},
    {"HalfTimeScale", 0.02f, 0.5f, {0.04f, 0.04f, 0.04f}, {1, 1, 1}},
    {"TimeScaleZero", 0.02f, 0, {0.1f, 0.1f}, {0, 0}},
    {"NegativeFrameCountsAsZero", 0.02f, 1, {-1.0f, 0.02f}, {0, 1}},
    {"NoStepWithoutAFixedDeltaTime", 0, 1, {0.1f, 0.1f}, {0, 0}},
};

}  // namespace

class FixedSteps : public testing_support::EngineTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, ExactCountPerFrame) {
  const FixedStepCase& c = GetParam();
  // Both settings must be in place before the first frame, as the expected counts are worked out
  // from them.
  platform::Time::SetFixedDeltaTime(c.fixedDeltaTime);
  platform::Time::SetTimeScale(c.timeScale);
  auto* counter = GameObject::Create("o")->AddComponent<StepCounter>();
  std::vector<int> steps;
  for (const float frame : c.frames) {
    const int before = counter->steps;
    // The clock is kept from running backwards, but the engine gets the frame time unchanged
    // below, so the negative case tests the engine's own handling.
    clock->Advance(std::max(frame, 0.0f));
    engine->Frame(frame);
    // Kept per frame, not as a total, so a step taken one frame early or late fails even when the
    // sum is right.
    steps.push_back(counter->steps - before);
  }
  EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Accumulator, FixedSteps, ::testing::ValuesIn(kFixedStepCases),
                         [](const ::testing::TestParamInfo<FixedStepCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here and needs
                           // each name to be unique, hence the run-together case names.
                           return std::string(info.param.name);
                         });

TEST_F(Lifecycle, ApplicationEventsReachActiveEnabledComponents) {
  GameObject* on = GameObject::Create("on");
  on->AddComponent<Recorder>(&journal, "on");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&journal, "off");
  off->SetActive(false);
  // Sent straight to the components, with no frame stepped before it: a recorder that has woken
  // but not started hears it too.
  engine->SendApplicationPause(true);
  engine->SendApplicationQuit();
  EXPECT_EQ(journal.Count("on.Pause"), 1);
  EXPECT_EQ(journal.Count("on.Quit"), 1);
  EXPECT_EQ(journal.Count("off.Pause"), 0);
}

TEST_F(Lifecycle, ComponentQueriesRespectActiveFlags) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &a->transform());
  a->AddComponent<Recorder>(&journal, "a");
  b->AddComponent<Recorder>(&journal, "b");
  b->tag = "Target";
  // The root has no recorder of its own, so the two found are those of its child and grandchild.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(GameObject::FindWithTag("Target"), b);
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  // The argument asks for components on inactive objects as well.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
  // The path is walked from the root by name, one part per level, and reaches the object although
  // it is inactive by now.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
}

namespace {

// Ticks in its own callbacks, each class by its name.
class Ticking : public platform::Component {
 public:
  explicit Ticking(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update() override { log_->push_back(name_ + ".Update"); }
  void LateUpdate() override { log_->push_back(name_ + ".LateUpdate"); }

 protected:
  std::vector<std::string>* log_;
  std::string name_;
};
// Inherits its callbacks from its base.
class Inheriting : public Ticking {
 public:
  using Ticking::Ticking;
};
// Overrides nothing; it stands between the ticking components to show that skipping it does not
// upset their order.
class Idle : public platform::Component {};
// Has a fixed step and no other callback, so it may appear in the log only in a frame where a step
// falls due.
class OnlyFixed : public platform::Component {
 public:
  explicit OnlyFixed(std::vector<std::string>* log) : log_(log) {}
  void FixedUpdate() override { log_->push_back("fixed"); }

 private:
  std::vector<std::string>* log_;
};

}  // namespace

// The engine ticks only the classes with callbacks of their own or of a base, in the
// order they were added, the idle ones and the destroyed ones between them skipped.
TEST_F(Lifecycle, CallbacksReachEveryClassThatHasThemInTheOrderTheyWereAdded) {
  std::vector<std::string> log;
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Idle>();
  o->AddComponent<Ticking>(&log, "a");
  // Sits in the middle of the list, so its removal leaves a gap that the walk has to pass over.
  auto* gone = o->AddComponent<Inheriting>(&log, "gone");
  o->AddComponent<Idle>();
  o->AddComponent<Inheriting>(&log, "b");
  o->AddComponent<OnlyFixed>(&log);
  Step(0.02f);  // one fixed step
  // The callbacks run in phases: all fixed steps, then every Update, then every LateUpdate, each
  // phase in the order of adding. The component added last therefore writes first.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "a.Update", "gone.Update", "b.Update", "a.LateUpdate",
                                           "gone.LateUpdate", "b.LateUpdate"}));
  platform::Destroy(gone);
  Step();  // destroyed at this frame's end
  // Drops the entries of the frame just run, in which the doomed component was still present.
  log.clear();
  // Added after the removal, yet it must tick last and not in the place that came free.
  o->AddComponent<Ticking>(&log, "c");
  // The 1/60 s frame before left about 0.0167 s, and 0.001 more stays below the step of 0.02.
  Step(0.001f);  // no fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                           "c.LateUpdate"}));
}
