// The volume slider: the icon for each loudness, the listener volume and the save file
// following every change, and a new installation starting at full volume.
#include <gtest/gtest.h>

#include <iomanip>
#include <optional>

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "progress/data.h"
#include "progress/save_file.h"
#include "progress/save_records.h"
#include "settings_screen/volume_slider_script.h"
#include "support/engine_fixture.h"

namespace torre {
namespace {

class VolumeSlider : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    platform::DataDirectory::Set(dir_.path());
    platform::PlayerPrefs::Close();
    Data::ResetProcessState();
    platform::AudioListener::volume = 1;
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::PlayerPrefs::Close();
    platform::DataDirectory::Set({});
    platform::AudioListener::volume = 1;
  }

  // The slider with its icon beside it, wired before either wakes, as a scene does.
  void Build() {
    engine->BeginBuild();
    platform::GameObject* object = platform::CreateUIObject("volumen");
    slider = object->AddComponent<platform::Slider>();
    icon = platform::CreateUIObject("icono")->AddComponent<platform::Image>();
    auto* script = object->AddComponent<VolumeSliderScript>();
    script->image = icon;
    script->sprites = {"silent", "low", "medium", "loud"};
    engine->EndBuild();
  }

  [[nodiscard]] static float SavedVolume() {
    const std::optional<GameData> saved = ReadSaveFile<GameData>(Data::kFileName);
    EXPECT_TRUE(saved.has_value()) << "no game_data.dat";
    return saved ? saved->volumen : -1;
  }

  testing::TempDir dir_;
  platform::Slider* slider = nullptr;
  platform::Image* icon = nullptr;
};

TEST_F(VolumeSlider, EveryChangeShowsItsIconAppliesTheVolumeAndSavesIt) {
  struct Case {
    float volume;
    const char* icon;
  };
  // The thresholds are the floats nearest one third and two thirds; just under each
  // shows the icon below.
  const Case cases[] = {
      {0.5f, "medium"},        {0.0f, "silent"},        {0.01f, "low"},       {0.33333331f, "low"},
      {0.33333334f, "medium"}, {0.66666663f, "medium"}, {0.6666667f, "loud"}, {1.0f, "loud"},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(9) << "volume " << c.volume);
    slider->SetValue(c.volume);
    EXPECT_EQ(icon->sprite, c.icon);
    EXPECT_EQ(platform::AudioListener::volume, c.volume);
    EXPECT_EQ(Data::volumen, c.volume);
    EXPECT_EQ(SavedVolume(), c.volume) << "saved at once";
  }
}

TEST_F(VolumeSlider, ShowsTheStoredVolumeWhenCreated) {
  struct Case {
    std::optional<float> stored;  // none: a new installation, no save file
    float shown;
    const char* icon;
  };
  for (const Case& c : {Case{std::nullopt, 1.0f, "loud"}, Case{0.5f, 0.5f, "medium"}, Case{0.0f, 0.0f, "silent"}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("new installation"));
    Data::ResetProcessState();
    if (c.stored) {
      Data::volumen = *c.stored;
      Data::Save();
      Data::volumen = 0.77f;  // what the file holds is what counts
    }
    Build();
    EXPECT_EQ(slider->value(), c.shown);
    EXPECT_EQ(icon->sprite, c.icon);
    std::filesystem::remove(platform::DataDirectory::Get() / Data::kFileName);
  }
}

}  // namespace
}  // namespace torre
