/*
 * Loads scenes through the scene manager and checks what is rebuilt, what survives and what a bad
 * request does. The fixture registers two builder callbacks, which create their objects afresh at
 * each load and attach recorders that write to one journal. Tests enter the first scene with
 * LoadNow, then request others with LoadScene and call Step, because the swap waits for the end of
 * the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::GameObject;
using platform::Ref;

namespace {

// The pattern the process-wide stores use: the first one registers itself and
// survives scene loads; a copy made by a later load destroys its own object.
class Store : public platform::Component {
 public:
  static inline Store* instance = nullptr;
  static inline int startups = 0;
  void Awake() override {
    ++startups;
    if (!instance) {
      instance = this;
      platform::DontDestroyOnLoad(gameObject());
    } else if (instance != this) {
      // The copy has already counted its start-up by now, so a reload with a survivor present
      // raises startups to 2 while instance stays put.
      platform::Destroy(gameObject());
    }
  }
  void OnDestroy() override {
    // A rejected copy gets here too; without the comparison its destruction would clear the
    // pointer to the living store.
    if (instance == this) instance = nullptr;
  }
};

}  // namespace

class Scenes : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Statics outlive a test, so a pointer left by the previous one would make the next store
    // destroy itself.
    Store::instance = nullptr;
    Store::startups = 0;
    auto& scenes = platform::SceneManager::Get();
    scenes.Register("Intro", 0, [this] {
      GameObject::Create("Data")->AddComponent<Store>();
      GameObject::Create("Splash")->AddComponent<Recorder>(&journal, "splash");
    });
    scenes.Register("Game", 1, [this] { GameObject::Create("Ball")->AddComponent<Recorder>(&journal, "ball"); });
  }
  Journal journal;
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrame) {
  auto& scenes = platform::SceneManager::Get();
  scenes.LoadNow("Intro");
  Step();
  scenes.LoadScene(1);
  EXPECT_NE(GameObject::Find("Splash"), nullptr) << "the old scene stays for the rest of the frame";
  Step();
  EXPECT_EQ(GameObject::Find("Splash"), nullptr);
  EXPECT_NE(GameObject::Find("Ball"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene().name, "Game");
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
  EXPECT_EQ(journal.Count("splash.OnDestroy"), 1);
}

TEST_F(Scenes, ReloadRebuildsEverythingButSurvivors) {
  auto& scenes = platform::SceneManager::Get();
  scenes.LoadNow("Intro");
  Step();
  Store* first = Store::instance;
  Ref<GameObject> ball;
  for (int attempt = 0; attempt < 3; ++attempt) {
    scenes.LoadScene("Game");
    Step();
    GameObject* newBall = GameObject::Find("Ball");
    EXPECT_NE(newBall, ball.get());
    ball = newBall;
  }
  EXPECT_EQ(Store::instance, first) << "the store survives every reload";
  EXPECT_EQ(journal.Count("ball.Awake"), 3);
  // Three loads make three balls, and the last is still alive here, so only two have been
  // destroyed.
  EXPECT_EQ(journal.Count("ball.OnDestroy"), 2);

  scenes.LoadScene("Intro");  // a second copy of the store comes with the scene
  Step();
  Step();
  EXPECT_EQ(Store::instance, first);
  EXPECT_EQ(Store::startups, 2) << "the copy still ran its own start-up";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u) << "the store and the splash";
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNoLoad) {
  auto& scenes = platform::SceneManager::Get();
  scenes.LoadNow("Intro");
  scenes.LoadScene("Nowhere");
  scenes.LoadScene(7);
  Step();
  EXPECT_EQ(scenes.GetActiveScene().name, "Intro");
  // One line for the unknown name and one for the unregistered index.
  EXPECT_EQ(logLines.size(), 2u);
}
