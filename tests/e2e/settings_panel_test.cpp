// The settings panel in the running game: a volume dragged on it is heard at once, saved,
// and played from the start of the next launch, before the panel is ever opened again.
#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "game_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/settings_icons.h"

using platform::GameObject;
using testing_support::GameTest;

namespace {

glm::vec2 CentreOf(const GameObject& object) {
  return object.GetComponent<platform::RectTransform>()->screenRect().center();
}

class SettingsPanel : public GameTest {
 protected:
  // Quits and starts the game again on the same data directory: nothing of the last
  // run is left but its files.
  void Relaunch() {
    engine->SendApplicationQuit();
    services.reset();
    loop.reset();
    engine.reset();
    torre::ResetProcessState();
    platform::AudioListener::volume = 1;
    engine = std::make_unique<platform::Engine>();
    Boot();
  }

  void OpenPanel() {
    TapAt(CentreOf(*gm().botonConfigUI->gameObject()));
    ASSERT_TRUE(gm().configUI->activeSelf());
  }

  [[nodiscard]] static GameObject& Part(const char* name) {
    GameObject* found = GameObject::Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

TEST_F(SettingsPanel, AVolumeDraggedToHalfIsHeardSavedAndPlayedFromTheNextLaunch) {
  Boot();
  EXPECT_EQ(platform::AudioListener::volume, 1.0f);
  OpenPanel();
  GameObject& volume = Part("volumen");
  auto* slider = volume.GetComponent<platform::Slider>();
  auto* icon = Part("volumenIcono").GetComponent<platform::Image>();
  EXPECT_EQ(slider->value(), 1.0f) << "a new installation plays at full volume";
  EXPECT_EQ(icon->sprite, torre::settings_icons::kVolume[3]);

  // The handle sits at the right end; the finger takes it to the middle of the track.
  loop->Drag(CentreOf(*slider->handleRect->gameObject()), CentreOf(volume), 12);
  PlayFrames(1);
  const float half = slider->value();
  ASSERT_NEAR(half, 0.5f, 0.002f);
  EXPECT_EQ(icon->sprite, torre::settings_icons::kVolume[2]);
  EXPECT_EQ(Part("volumenValor").GetComponent<platform::Text>()->text, "50%");
  EXPECT_EQ(platform::AudioListener::volume, half) << "heard at once";
  EXPECT_EQ(SavedData().volumen, half) << "and saved";

  Relaunch();
  if (HasFatalFailure()) return;
  EXPECT_EQ(platform::AudioListener::volume, half) << "the next launch plays at the saved volume from its start";
  OpenPanel();
  EXPECT_EQ(Part("volumen").GetComponent<platform::Slider>()->value(), half);
  EXPECT_EQ(Part("volumenIcono").GetComponent<platform::Image>()->sprite, torre::settings_icons::kVolume[2]);
}

// Below the open panel, where the start screen has nothing to press: the tap closes the
// panel and nothing else; the run starts only with the next one.
TEST_F(SettingsPanel, ATapBesideTheOpenPanelClosesItAndNeverStartsTheRunUnderIt) {
  Boot();
  OpenPanel();
  const glm::vec2 below{540, 420};
  ASSERT_GT(gm().configUI->GetComponent<platform::RectTransform>()->screenRect().min().y, below.y) << "under the panel";
  TapAt(below);
  EXPECT_FALSE(gm().configUI->activeSelf()) << "closed";
  EXPECT_FALSE(gm().playerOrbit->enabled()) << "no run started under the panel";
  EXPECT_TRUE(gm().menuUI->activeSelf());
  EXPECT_TRUE(gm().tapToStartUI->activeSelf()) << "the prompt is back";
  TapAt(below);
  EXPECT_TRUE(gm().playerOrbit->enabled()) << "the next tap starts the run";
}

TEST_F(SettingsPanel, ItsCloseButtonClosesItAndBringsThePromptBack) {
  Boot();
  OpenPanel();
  TapAt(CentreOf(Part("configCerrar")));
  EXPECT_FALSE(gm().configUI->activeSelf());
  EXPECT_TRUE(gm().tapToStartUI->activeSelf());
  EXPECT_FALSE(gm().playerOrbit->enabled()) << "the tap on the button starts no run";
}

}  // namespace
