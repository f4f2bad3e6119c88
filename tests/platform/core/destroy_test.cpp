/*
 * Pins when a destroyed object or component really goes, and which callbacks it hears on the way.
 * Each case asks for destruction, steps frames by hand and then looks through a Ref, which turns
 * false once its object is gone, or in the journal the recorders write. The last cases cover
 * copies built from a template and the use of a Ref after its object went.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::GameObject;
using platform::Ref;

class Destruction : public testing_support::EngineTest {
 protected:
  Journal journal;
};

TEST_F(Destruction, TakesEffectAtTheEndOfTheFrame) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  GameObject* child = GameObject::Create("child", &o->transform());
  // Taken while everything is alive: after the second step the raw pointers dangle, and only the
  // Refs can still be asked.
  Ref<GameObject> ref(o);
  Ref<Recorder> componentRef(r);
  Ref<GameObject> childRef(child);
  Step();
  platform::Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(journal.Count("o.OnDisable"), 1);
  EXPECT_EQ(journal.Count("o.OnDestroy"), 1);
  EXPECT_LT(journal.IndexOf("o.OnDisable"), journal.IndexOf("o.OnDestroy"));
}

TEST_F(Destruction, AfterADelayInScaledTime) {
  GameObject* o = GameObject::Create("o");
  Ref<GameObject> ref(o);
  // Thirty frames of 1/60 s would land right on 0.5 s, where rounding decides. The checks stand at
  // 29 frames (0.483 s) and 31 frames (0.517 s), clear of it on both sides.
  platform::Destroy(o, 0.5f);
  Steps(29);  // 0.483 s
  EXPECT_TRUE(ref);
  Steps(2);
  EXPECT_FALSE(ref);
}

TEST_F(Destruction, OfOneComponentLeavesTheObject) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&journal, "o");
  platform::Destroy(r);
  Step();
  // The object is still used here, which holds only because destroying a component leaves its
  // owner alive.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.Count("o.OnDestroy"), 1);
}

TEST_F(Destruction, NeverWokenComponentGetsNoOnDestroy) {
  GameObject* o = GameObject::Create("o");
  // Must come before AddComponent: on an active object the recorder would wake at once, and its
  // later OnDestroy would be due.
  o->SetActive(false);
  o->AddComponent<Recorder>(&journal, "o");
  platform::Destroy(o);
  Step();
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(Destruction, DestroyingTwiceAndFromOnDestroyIsSafe) {
  // Passes destruction on: its OnDestroy asks for the next object while the engine is already
  // tearing down the first.
  struct Chain : platform::Component {
    Ref<GameObject> next;
    void OnDestroy() override { platform::Destroy(next); }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // The second object is a root, not a child of the first, so nothing but this link can take it
  // along.
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> refB(b);
  platform::Destroy(a);
  platform::Destroy(a);
  Step();
  EXPECT_FALSE(refB) << "destroyed from OnDestroy in the same frame";
}

TEST_F(Destruction, InstantiateBuildsAFreshTreeBeforeWaking) {
  struct Probe : platform::Component {
    // Starts at the origin, so an Awake that ran before the placement, or not at all, could not
    // pass for the expected position.
    glm::vec3 positionAtAwake{0};
    void Awake() override { positionAtAwake = transform().position(); }
  };
  const platform::Template ring{"Ring", [] {
                                  GameObject* root = GameObject::Create("Ring");
                                  GameObject::Create("Segment", &root->transform())->AddComponent<Probe>();
                                  return root;
                                }};
  GameObject* parent = GameObject::Create("World");
  // Lifted by 10 to tell world from local placement: the copy must stand at (1, 2, 3), not at (1,
  // 12, 3).
  parent->transform().SetPosition({0, 10, 0});
  // The quaternion takes w first, so this is no rotation.
  GameObject* copy = platform::Instantiate(ring, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Ring(Clone)");
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  auto* probe = copy->GetComponentInChildren<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->positionAtAwake, glm::vec3(1, 2, 3)) << "placed before Awake";
  GameObject* second = platform::Instantiate(ring, &parent->transform());
  EXPECT_NE(second->GetComponentInChildren<Probe>(), probe) << "every copy is a new tree";
}

// The builds the tests run keep their assertions: a Ref used after its object went stops
// the program there, not at some later crash.
TEST_F(Destruction, ArrowThroughARefToADestroyedObjectStopsTheProgram) {
  GameObject* o = GameObject::Create("o");
  Ref<GameObject> ref(o);
  platform::Destroy(o);
  Step();
  // A death test runs the statement in a child process, so the abort ends that one and the message
  // is matched against its error output.
  EXPECT_DEATH((void)ref->activeSelf(), "Ref to a destroyed or unset object");
}
