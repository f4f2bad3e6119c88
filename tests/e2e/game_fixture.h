#pragma once
// The whole game, headless: intro and game scenes on a scripted clock, every platform
// service, saves in a fresh data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/platform_services.h"
#include "ball/tags.h"
#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/device/screen.h"
#include "platform/headless/headless_loop.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "progress/data.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace testing_support {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("torre-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    platform::DataDirectory::Set(dataDir);
    platform::PlayerPrefs::Close();
    torre::Data::ResetProcessState();
    platform::Random::InitState(1);
    platform::Screen::SetSize(1080, 1920);
  }

  void TearDown() override {
    services.reset();
    EngineTest::TearDown();
    platform::PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  // Boots like the program does and waits until the game scene's banner is gone.
  // `level` (when given) is the saved level the game scene starts with.
  void Boot(platform::AdNetworkSettings ads = {}, int level = 0) {
    services = std::make_unique<torre::PlatformServices>(*engine, ads);
    loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
    torre::RegisterScenes(platform::SceneManager::Get());
    platform::SceneManager::Get().LoadNow(0);
    if (level > 0) torre::Data::level = level;
    loop->RunSeconds(3.1);
    ASSERT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kGameScene);
    loop->RunSeconds(2.0);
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
