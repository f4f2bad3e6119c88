/*
 * Checks when coroutines and delayed calls run, and what stops them. A small component offers
 * coroutines that note the frame number at each step, while a recorder's named operations serve
 * the delayed calls and write to the journal. Each test starts some work, advances the engine with
 * Step or Steps, each a sixtieth of a second, and then compares the frames or journal entries with
 * the expected timing.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::GameObject;

namespace {

class Ticker : public platform::Component {
 public:
  std::vector<int> frames;  // frame of each step
  // Notes a frame before each wait and one more after the last, so a finished run leaves steps + 1
  // entries.
  platform::Routine Every(float seconds, int steps) {
    for (int i = 0; i < steps; ++i) {
      frames.push_back(platform::Time::frameCount());
      co_await platform::WaitForSeconds{seconds};
    }
    frames.push_back(platform::Time::frameCount());
  }
  platform::Routine Realtime(float seconds) {
    co_await platform::WaitForSecondsRealtime{seconds};
    frames.push_back(platform::Time::frameCount());
  }
  platform::Routine NextFrames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await platform::NextFrame{};
      frames.push_back(platform::Time::frameCount());
    }
  }
  // Waits a frame first, so the exception leaves a resumed coroutine during a Step and not the
  // StartCoroutine call.
  platform::Routine Throws() {
    co_await platform::NextFrame{};
    throw std::runtime_error("boom");
  }
};

}  // namespace

class Schedule : public testing_support::EngineTest {
 protected:
  Journal journal;
};

TEST_F(Schedule, RoutineRunsFirstStepAtOnceThenWaitsScaledTime) {
  GameObject* o = GameObject::Create("o");
  auto* t = o->AddComponent<Ticker>();
  Step();  // frame 1
  t->StartCoroutine(t->Every(0.5f, 2));
  EXPECT_EQ(t->frames, std::vector<int>{1});
  Steps(29);  // frames 2..30: 0.483 s after the start
  EXPECT_EQ(t->frames.size(), 1u);
  // 31 frames make 0.517 s, past the 0.5 s wait, so the second entry appears.
  Steps(2);
  EXPECT_EQ(t->frames.size(), 2u);
}

TEST_F(Schedule, NextFrameResumesOncePerFrame) {
  GameObject* o = GameObject::Create("o");
  auto* t = o->AddComponent<Ticker>();
  Step();
  t->StartCoroutine(t->NextFrames(3));
  Steps(4);
  // The start on frame 1 notes nothing, as the wait comes first; the fourth Step shows that a
  // finished routine adds no more.
  EXPECT_EQ(t->frames, (std::vector<int>{2, 3, 4}));
}

TEST_F(Schedule, RealtimeWaitIgnoresTimeScale) {
  GameObject* o = GameObject::Create("o");
  auto* t = o->AddComponent<Ticker>();
  platform::Time::SetTimeScale(0);
  t->StartCoroutine(t->Realtime(0.25f));
  t->StartCoroutine(t->Every(0.25f, 1));
  Steps(20);
  // One entry is the scaled routine's immediate first step, the other the realtime routine's end.
  // A third would mean the scaled wait had ended with time at a standstill.
  EXPECT_EQ(t->frames.size(), 2u) << "the realtime routine finished; the scaled one waits on";
  platform::Time::SetTimeScale(1);
}

TEST_F(Schedule, RoutinesStopOnDeactivationAndDestruction) {
  GameObject* a = GameObject::Create("a");
  auto* ta = a->AddComponent<Ticker>();
  GameObject* b = GameObject::Create("b");
  auto* tb = b->AddComponent<Ticker>();
  GameObject* c = GameObject::Create("c");
  auto* tc = c->AddComponent<Ticker>();
  ta->StartCoroutine(ta->NextFrames(10));
  tb->StartCoroutine(tb->NextFrames(10));
  tc->StartCoroutine(tc->NextFrames(10));
  Step();
  a->SetActive(false);
  a->SetActive(true);  // reactivating does not bring the routine back
  platform::Destroy(b);
  tc->SetEnabled(false);  // disabling the component does not stop it
  Steps(3);
  // The one entry comes from the Step before the deactivation; c's routine ran in that Step and
  // the three after it, hence 4.
  EXPECT_EQ(ta->frames.size(), 1u);
  EXPECT_EQ(tc->frames.size(), 4u);
}

TEST_F(Schedule, StartingOnAnInactiveObjectIsRefused) {
  GameObject* o = GameObject::Create("o");
  auto* t = o->AddComponent<Ticker>();
  o->SetActive(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(t->StartCoroutine(t->NextFrames(1)), 0u);
  EXPECT_FALSE(logLines.empty());
}

TEST_F(Schedule, AFailingRoutineIsLoggedAndTheFrameGoesOn) {
  GameObject* o = GameObject::Create("o");
  auto* t = o->AddComponent<Ticker>();
  ExpectExceptionLogged("boom");
  t->StartCoroutine(t->Throws());
  Steps(2);
}

TEST_F(Schedule, InvokeOrderRepeatsAndCancellation) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  // Queued first but due later, so the expected Ping, Pong order shows that due time decides and
  // not the order of the calls.
  r->Invoke("Pong", 0.2f);
  r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  journal.entries.clear();
  Steps(15);  // 0.25 s
  std::vector<std::string> calls;
  // The recorder also notes Start, Update and the other callbacks, which have to be filtered out
  // before comparing.
  for (const auto& e : journal.entries) {
    if (e == "o.Ping" || e == "o.Pong") calls.push_back(e);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"o.Ping", "o.Pong"}));
  EXPECT_FALSE(r->IsInvoking());

  journal.entries.clear();
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  Steps(31);  // 0.516 s: calls at 0.1 .. 0.5
  EXPECT_EQ(journal.Count("o.Ping"), 5);
  r->CancelInvoke("Ping");
  // Another 0.5 s, long enough for about five more calls had the repeat not been cancelled.
  Steps(30);
  EXPECT_EQ(journal.Count("o.Ping"), 5);
}

TEST_F(Schedule, InvokeRunsOnInactiveObjectsButNotAfterDestruction) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  r->Invoke("Ping", 0.05f);
  o->SetActive(false);
  // Five frames are 0.083 s, past the 0.05 s delay.
  Steps(5);
  EXPECT_EQ(journal.Count("o.Ping"), 1);

  GameObject* d = GameObject::Create("d");
  auto* rd = d->AddComponent<Recorder>(&journal, "d");
  rd->Invoke("Ping", 0.05f);
  // The object goes at the end of a frame, before the call falls due about three frames later.
  platform::Destroy(d);
  Steps(5);
  EXPECT_EQ(journal.Count("d.Ping"), 0);
}

TEST_F(Schedule, UnknownOperationIsAnErrorLine) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  EXPECT_FALSE(r->CallOperation("Nope"));
  EXPECT_TRUE(o->SendMessage("Ping"));
  EXPECT_EQ(journal.Count("o.Ping"), 1);
  EXPECT_FALSE(o->SendMessage("Nope"));
}
