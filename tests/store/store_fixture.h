/*
 * Gives each test a clean process state and a small store to press buttons in. SetUp points
 * storage at an empty directory, resets the shared data and strings and creates the run; a test
 * that needs the screen then calls MakeStore, which sets `store` and fills its items and models.
 * The lookup helpers read from that store, so they must not be used before it. Objects belong to
 * the engine, and `run` and `store` are plain pointers into it that end with TearDown.
 */
#pragma once
// A store screen without the rest of the game: a stand-in run controller that records
// what the store asks of it, the 45 items and models built the way the scene lays them
// out, and the key-value store and player data in a fresh directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "localisation/strings.h"
#include "platform/core/game_object.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/data.h"
#include "store/ball_catalogue.h"
#include "store/store_controller.h"
#include "store/store_host.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

namespace torre {

// Records every request of the store.
class FakeRun : public platform::Component, public StoreHost {
 public:
  int clicks = 0;
  int storeToggles = 0;
  int preparations = 0;
  std::vector<std::string> colours;  // CambiarColoresPorCustomColor's names, "" for the pattern colour
  std::string menuStars, shopCount;
  // The used flags are not cleared by anything here, so one test stands for one attempt.
  bool boostUsed = false, shieldUsed = false, shieldUp = false;
  int boostsStarted = 0;

  void PlayButtonClick() override { ++clicks; }
  void CambiarColoresPorCustomColor(const std::string& nombre) override { colours.push_back(nombre); }
  void mostrarEstrellas() override { ++storeToggles; }
  void IniciarPrepararBotonMasEstrellas() override { ++preparations; }
  void MostrarEstrellasEnMenu(int estrellas) override { menuStars = std::to_string(estrellas); }
  // Joined into one string, so a test compares both numbers at once, as in "2/45".
  void MostrarProgresoTienda(int comprados, int total) override {
    shopCount = std::to_string(comprados) + "/" + std::to_string(total);
  }
  [[nodiscard]] bool UsoSkillBoost() const override { return boostUsed; }
  [[nodiscard]] bool UsoSkillShield() const override { return shieldUsed; }
  void UsarSkillBoost() override {
    boostUsed = true;
    ++boostsStarted;
  }
  // Two flags are set because they end differently: SetEscudo(false) lowers the shield, while
  // shieldUsed stays and keeps a second one from being used.
  void UsarSkillShield() override {
    shieldUsed = true;
    shieldUp = true;
  }
  void SetEscudo(bool up) override { shieldUp = up; }
};

class StoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's directory.
    dataDir = std::filesystem::temp_directory_path() /
              ("torre-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
    // A run that was cut short may have left a directory of this name, and its keys would spoil
    // the tests of a new installation.
    std::filesystem::remove_all(dataDir);
    platform::DataDirectory::Set(dataDir);
    // Closing after the directory has changed makes the next access open the new one instead of
    // going on with the previous test's values.
    platform::PlayerPrefs::Close();
    Data::ResetProcessState();
    // The language is set before the strings are prepared, since the tests compare whole messages
    // such as "Boost bought!".
    Strings::idioma = 10;
    Strings::prepararStrings();
    run = platform::GameObject::Create("GameManager")->AddComponent<FakeRun>();
  }

  void TearDown() override {
    // The base class goes first because it destroys the engine, and components may still use the
    // stored values in their last callbacks. The storage is closed next, and its directory is
    // removed last.
    EngineTest::TearDown();
    platform::PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  // An item as the scene builds one: button; frame, picture, lock group with the price, marker.
  static platform::GameObject* Item(const std::string& name, int price, platform::Transform& parent) {
    // The order in which the children are created matters: frame 0, picture 1, lock 2 and marker 3
    // are the indexes PartOf is called with.
    platform::GameObject* item = platform::CreateUIObject(name, &parent);
    item->AddComponent<platform::Image>();
    item->AddComponent<platform::Button>();
    platform::CreateUIObject("marco", &item->transform())->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0.4f});
    platform::CreateUIObject("imagen", &item->transform())->AddComponent<platform::Image>();
    platform::GameObject* lock = platform::CreateUIObject("candado", &item->transform());
    platform::CreateUIObject("precio", &lock->transform())->AddComponent<platform::Text>()->text =
        std::to_string(price);
    platform::CreateUIObject("seleccionada", &item->transform())->SetActive(false);
    return item;
  }

  // The store with every catalogue ball at `price`, and its models (a stand-in first).
  StoreController* MakeStore(int price = 100) {
    platform::GameObject* screen = platform::CreateUIObject("starStoreUI");
    store = screen->AddComponent<StoreController>();
    store->gm = run;
    store->starsText = platform::CreateUIObject("starsText", &screen->transform())->AddComponent<platform::Text>();
    store->infoText = platform::CreateUIObject("infoText", &screen->transform())->AddComponent<platform::Text>();
    platform::GameObject* models = platform::GameObject::Create("playerForma");
    platform::GameObject::Create("BolaEditor", &models->transform());
    for (const auto& ball : BallCatalogue()) {
      platform::GameObject* model = platform::GameObject::Create(std::string(ball.name), &models->transform());
      // The tag marks the balls for which Settings has a colour of their own, such as Heart.
      if (Settings::HasCustomColor(ball.name)) model->tag = std::string(Strings::CUSTOM_COLOR_TAG);
      // No model is shown at first, so an active one was turned on by the store or by the test.
      model->SetActive(false);
      store->items.push_back(Item(std::string(ball.name), price, screen->transform()));
    }
    store->playerForma = models;
    return store;
  }

  // Returns null for an unknown name, which Click and the part helpers would then dereference.
  [[nodiscard]] platform::GameObject* ItemNamed(std::string_view name) const {
    for (const auto& item : store->items) {
      if (item->name == name) return item.get();
    }
    return nullptr;
  }
  [[nodiscard]] static platform::GameObject* PartOf(const platform::GameObject* item, int index) {
    return item->transform().GetChild(index)->gameObject();
  }
  [[nodiscard]] static float FrameAlpha(const platform::GameObject* item) {
    return PartOf(item, 0)->GetComponent<platform::Image>()->color.a;
  }
  [[nodiscard]] static float PictureAlpha(const platform::GameObject* item) {
    return PartOf(item, 1)->GetComponent<platform::Image>()->color.a;
  }
  // The price sits inside the lock group, so hiding the group for a bought ball hides its price
  // too.
  [[nodiscard]] static bool Locked(const platform::GameObject* item) { return PartOf(item, 2)->activeSelf(); }
  [[nodiscard]] static bool Marked(const platform::GameObject* item) { return PartOf(item, 3)->activeSelf(); }
  [[nodiscard]] platform::GameObject* Model(std::string_view name) const {
    for (const platform::Transform* child : store->playerForma->transform().children()) {
      if (child->gameObject()->name == name) return child->gameObject();
    }
    return nullptr;
  }
  // Goes through the item's button, so what runs is whatever the store has bound to it at that
  // moment.
  void Click(std::string_view item) { ItemNamed(item)->GetComponent<platform::Button>()->Press(); }

  std::filesystem::path dataDir;
  FakeRun* run = nullptr;
  StoreController* store = nullptr;
};

}  // namespace torre
