// The game scene's developer aids in the real scene: the frame-rate monitor on the main
// camera, one console and one exception logger for the whole run, the optional label.
#include "scenes/debug_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "debug/console.h"
#include "debug/exception_handler.h"
#include "e2e/game_fixture.h"
#include "e2e/run_helpers.h"
#include "perf/camera_resolution.h"
#include "perf/debug_info_text.h"
#include "perf/fps_counter.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shared/tags.h"

namespace {

// Shared by the plain and the parameterised tests. The label switch is global and read when a
// scene starts, so a test sets it before Boot and the teardown puts it back.
class DebugToolsTest : public testing_support::GameTest {
 protected:
  // Runs after a failed assertion too; a switch left on would break the test that expects no label
  // by default.
  void TearDown() override {
    torre::SetDebugInfoShown(false);
    GameTest::TearDown();
  }

  // Looks among the root objects only, by name, and passes over one already being destroyed, so a
  // duplicate on its way out does not count as a second set.
  [[nodiscard]] std::vector<platform::GameObject*> Aids() const {
    std::vector<platform::GameObject*> found;
    for (platform::GameObject* root : engine->roots()) {
      if (root->name == "DebugAids" && !root->isDestroying()) found.push_back(root);
    }
    return found;
  }

  // Counts over all the lines logged so far in the test; rfind from position 0 matches only a line
  // that begins with the prefix.
  [[nodiscard]] long Reports() const {
    return std::count_if(logLines.begin(), logLines.end(),
                         [](const std::string& line) { return line.rfind("XError = Excepcion encontrada.", 0) == 0; });
  }
};

TEST_F(DebugToolsTest, TheMainCameraWatchesTheFrameRate) {
  Boot();
  platform::GameObject* eye = platform::GameObject::FindWithTag("MainCamera");
  ASSERT_NE(eye, nullptr);
  auto* guard = eye->GetComponent<torre::CameraResolution>();
  auto* counter = eye->GetComponent<torre::FPSCounter>();
  ASSERT_NE(guard, nullptr);
  ASSERT_NE(counter, nullptr);
  // Compares addresses: the counter must hold the very component on this camera, not just one of
  // the same type.
  EXPECT_EQ(counter->cr.get(), guard);
  EXPECT_EQ(counter->fps, 60) << "the headless clock runs at 60 frames a second";
  EXPECT_EQ(platform::GameObject::FindWithTag(torre::tags::kDebugInfoText), nullptr) << "no label unless asked for";
}

TEST_F(DebugToolsTest, TheLabelShowsTheReadingsWhenAskedFor) {
  torre::SetDebugInfoShown(true);
  Boot();
  platform::GameObject* label = platform::GameObject::FindWithTag(torre::tags::kDebugInfoText);
  ASSERT_NE(label, nullptr);
  const auto* info = label->GetComponent<torre::DebugInfoText>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text->text, torre::DebugInfoLines(60, platform::Screen::refreshRate(), platform::Screen::width(),
                                                    platform::Screen::height(), 0));
}

// The label stays on while the screens change under it: it covers none of their texts
// or buttons, at 9:16 and at a taller phone's shape.
class DebugLabelPlaceTest : public DebugToolsTest, public testing::WithParamInterface<glm::ivec2> {
 protected:
  // The size is set after the base setup and before the test calls Boot, so the scene starts at
  // the shape under test.
  void SetUp() override {
    DebugToolsTest::SetUp();
    platform::Screen::SetSize(GetParam().x, GetParam().y);
  }
};

TEST_P(DebugLabelPlaceTest, CoversNoTextOfTheStartOrTheLostScreen) {
  torre::SetDebugInfoShown(true);
  Boot();
  // A fatal failure inside Boot returns from Boot alone; without this check the test would go on
  // to dereference objects that may not exist.
  if (HasFatalFailure()) return;
  auto rectOf = [](const platform::GameObject& object) {
    return object.GetComponent<platform::RectTransform>()->screenRect();
  };
  // Measured once and used for both screens, which holds as long as the plate does not move during
  // the run.
  const platform::Rect label = rectOf(*platform::GameObject::Find("DebugInfoPlate"));
  auto expectClear = [&](const platform::GameObject& object) {
    const platform::Rect overlap = label.Intersect(rectOf(object));
    // An area of 0 passes, so rectangles that share only an edge count as clear: width 0 times
    // height 40 is 0.
    EXPECT_EQ(overlap.width() * overlap.height(), 0) << object.name;
  };
  torre::GameManager& run = gm();
  for (const platform::GameObject* start :
       {run.tapUI->gameObject(), run.toStartUI->gameObject(), run.bestScoreUI->gameObject(), run.textoInfoUI.get()}) {
    expectClear(*start);
  }
  TapAt(Centre());
  // Retried each step until the landing succeeds, for at most 2 seconds of play.
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 2.0));
  Play(2.0);
  // Without the offer up, the rectangles below would be measured on a screen the player does not
  // see.
  ASSERT_TRUE(run.botonSegundaChanceUI->gameObject()->activeInHierarchy()) << "the offer is up";
  for (const platform::GameObject* lost :
       {run.lostScreen_YouUI->gameObject(), run.lostScreen_LoseUI->gameObject(), run.finalScoreUI->gameObject(),
        run.secondChanceUI->gameObject(), run.botonSegundaChanceUI->gameObject(), run.tapToRestartUI->gameObject()}) {
    expectClear(*lost);
  }
}

// 540 by 960 is 9:16, and 450 by 1000 is 9:20.
INSTANTIATE_TEST_SUITE_P(Shapes, DebugLabelPlaceTest, testing::Values(glm::ivec2(540, 960), glm::ivec2(450, 1000)));

TEST_F(DebugToolsTest, OneConsoleAndOneReportPerExceptionAcrossAttempts) {
  Boot();
  // Logged before any reload, so finding it at the end shows that the surviving console is one
  // that heard the first scene.
  platform::Debug::Log("first attempt");
  for (int reload = 0; reload < 3; ++reload) {
    platform::SceneManager::Get().LoadScene(torre::kGameScene);
    Play(0.5);
  }
  // One launch and three reloads start the scene four times; aids left by each start would give 4
  // here. The assertion is fatal because front() needs a non-empty list.
  ASSERT_EQ(Aids().size(), 1u);
  auto* console = Aids().front()->GetComponent<torre::Console>();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(std::any_of(console->logs.begin(), console->logs.end(), [](const torre::Console::Log& log) {
    return log.message == "first attempt";
  })) << "the console keeps the earlier attempts' lines";

  ExpectExceptionLogged("a ring without a gap");
  platform::Debug::LogException("a ring without a gap");
  // A logger left over from each scene start would write its own report of the same exception, so
  // the count also shows that a single one is listening.
  EXPECT_EQ(Reports(), 1);
}

}  // namespace
