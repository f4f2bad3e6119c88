#pragma once
// The whole game, headless: intro and game scenes on a scripted clock, every platform
// service, saves in a fresh data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform_services.h"
#include "game/game_manager.h"
#include "game/process_state.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/device/screen.h"
#include "platform/headless/headless_loop.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "progress/save_file.h"
#include "progress/save_health.h"
#include "progress/save_records.h"
#include "scenes/scenes.h"
#include "scenes/wiring_check.h"
#include "shared/tags.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

namespace testing_support {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    // One directory per test and process, flat: a parameterised test's name has slashes
    // in it, and a GL test program runs twice at once (offscreen and under Xvfb).
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("torre-e2e-") + test.test_suite_name() + "." + test.name() + "-" + std::to_string(getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dataDir);
    platform::DataDirectory::Set(dataDir);
    torre::ResetProcessState();
    // A reference a scene leaves unset fails the test that built it, by name.
    torre::wiring::SetReporter([](const std::string& scene, const std::vector<std::string>& unset) {
      for (const std::string& name : unset) ADD_FAILURE() << "scene " << scene << " left " << name << " unset";
    });
    platform::Random::InitState(1);
    platform::Screen::SetSize(1080, 1920);
  }

  void TearDown() override {
    torre::wiring::SetReporter({});
    services.reset();
    EngineTest::TearDown();
    platform::PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  // Writes game_data.dat as a returning player left it: what the file holds already (the
  // start values when there is none) with `edit` applied to the player data. The data in
  // memory is reset afterwards, so the game knows only what it reads back from the file.
  void SeedSave(const std::function<void()>& edit) {
    torre::Data::Load();
    torre::Data::vecesAbierto = std::max(torre::Data::vecesAbierto, 1);  // the current file layout
    edit();
    torre::Data::Save();
    torre::Data::ResetProcessState();
  }

  // What game_data.dat holds now.
  [[nodiscard]] static torre::GameData SavedData() {
    std::optional<torre::GameData> saved = torre::ReadSaveFile<torre::GameData>(torre::Data::kFileName);
    EXPECT_TRUE(saved.has_value()) << "no game_data.dat";
    return saved.value_or(torre::GameData{});
  }

  // Launches like the program does: the intro, then the game scene, its level-start
  // banner still up.
  void Launch(platform::AdNetworkSettings ads = {}) {
    services = std::make_unique<torre::PlatformServices>(*engine, ads);
    loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
    torre::RegisterScenes(platform::SceneManager::Get());
    platform::SceneManager::Get().LoadNow(0);
    Play(3.1);
    ASSERT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kGameScene);
  }

  // Launches and waits until the game scene's banner is gone. `level` (when given) is
  // the level in the save file, so the game scene starts there.
  void Boot(platform::AdNetworkSettings ads = {}, int level = 0) {
    if (level > 0) SeedSave([level] { torre::Data::level = level; });
    Launch(ads);
    if (HasFatalFailure()) return;
    Play(2.0);
    ASSERT_FALSE(gm().levelStartUI) << "the level-start banner is still up";
    if (level > 0) {
      ASSERT_EQ(torre::Data::level, level) << "the game plays the saved level";
      ASSERT_EQ(gm().currentLevelUI->text, std::to_string(level));
    }
  }

  // Frames of the game, each with the ad events it raised handled before the next, so a
  // run repeats exactly and ad timings hold to the frame.
  void PlayFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      loop->RunFrame();
      services->ads.Flush();
    }
  }
  void Play(double seconds) { PlayFrames(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }
  // Plays until `done` holds, for at most `seconds`; whether it held.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      PlayFrames(1);
    }
    return done();
  }

  // A finger down on one frame and up on the next, as HeadlessLoop::Tap, with ad events in.
  void TapAt(glm::vec2 position) {
    loop->Press(position);
    PlayFrames(1);
    loop->Release();
    PlayFrames(1);
  }

  [[nodiscard]] torre::GameManager& gm() const {
    platform::GameObject* holder = platform::GameObject::Find(torre::names::kGameManager);
    EXPECT_NE(holder, nullptr);
    return *holder->GetComponent<torre::GameManager>();
  }

  [[nodiscard]] glm::vec2 Centre() const { return {540, 700}; }

  std::filesystem::path dataDir;
  std::unique_ptr<torre::PlatformServices> services;
  std::unique_ptr<platform::HeadlessLoop> loop;
};

}  // namespace testing_support
