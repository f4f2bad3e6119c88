// The settings panel's volume slider dragged back and forth across its range at 60
// frames a second, through the UI's event routing, every change heard and saved as it
// happens (Data::Save: the crash-safe file write with its flushes, and the key-value
// store): how long each frame takes against the 16.7 ms a frame has; then one save's parts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "figures.h"
#include "game/game_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "progress/data.h"
#include "shared/tags.h"

namespace {

using Clock = std::chrono::steady_clock;

glm::vec2 CentreOf(const platform::GameObject& object) {
  return object.GetComponent<platform::RectTransform>()->screenRect().center();
}

const bench::Scenario settings("settings", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  platform::Screen::SetSize(1080, 1920);
  bench::HeadlessGame game(1, false, "torre-bench-settings");
  game.loop->RunSeconds(2.0);  // the level-start banner has gone
  auto* gm = platform::GameObject::Find(torre::names::kGameManager)->GetComponent<torre::GameManager>();
  game.loop->Tap(CentreOf(*gm->botonConfigUI->gameObject()));
  game.loop->RunFrame();
  platform::GameObject* volume = platform::GameObject::Find("volumen");
  if (!volume || !gm->configUI->activeSelf()) {
    platform::Debug::LogError("settings bench: the settings panel did not open");
    return;
  }
  const auto* slider = volume->GetComponent<platform::Slider>();
  const platform::Rect track = volume->GetComponent<platform::RectTransform>()->screenRect();

  // The finger takes the handle and sweeps the whole track and back every two seconds.
  // `beforeFrame` runs ahead of each timed frame.
  auto drag = [&](int count, const std::function<void()>& beforeFrame) {
    game.loop->Press(CentreOf(*slider->handleRect->gameObject()));
    game.Frame();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const float phase = std::fmod(static_cast<float>(i) / 120.0f, 1.0f);
      const float along = 1.0f - std::abs(2.0f * phase - 1.0f);  // 0 .. 1 .. 0
      game.loop->MoveTo({track.min().x + track.size.x * (1.0f - along), track.center().y});
      beforeFrame();
      const float before = slider->value();
      const auto start = Clock::now();
      game.Frame();
      frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (slider->value() == before) frames.pop_back();  // no change, no save: not this case's frame
    }
    game.loop->Release();
    game.Frame();
    std::sort(frames.begin(), frames.end());
    return frames;
  };
  auto report = [](const std::string& name, const std::vector<double>& frames) {
    if (frames.empty()) return;
    const auto over = std::count_if(frames.begin(), frames.end(), [](double us) { return us > 1e6 / 60; });
    bench::ReportFigure(name, frames[frames.size() / 2], "us");
    bench::ReportFigure(name + "_p99", frames[frames.size() * 99 / 100], "us");
    bench::ReportFigure(name + "_max", frames.back(), "us");
    bench::ReportFigure(name + "_over_budget", static_cast<double>(over), "frames");
  };
  const int count = quick ? 600 : 3600;
  // For comparison in the same run: the preference saved with the file changing every
  // time, so every save writes and flushes the key-value store too, as each save did
  // while a key set to its own value was still written.
  const bool vibration = torre::Data::vibracion;
  report("settings_slider_drag_prefs_rewritten_frame_us",
         drag(count, [] { torre::Data::vibracion = !torre::Data::vibracion; }));
  torre::Data::vibracion = vibration;
  torre::Data::Save();
  report("settings_slider_drag_frame_us", drag(count, [] {}));

  // The parts of one save. Setting the vibration preference to a new value is what every
  // save paid before a key set to what it holds stopped being written.
  const int iterations = quick ? 100 : 300;
  bench::ReportFigure("data_save_us", bench::MedianMicros(iterations, [] { torre::Data::Save(); }), "us");
  bench::ReportFigure("prefs_set_same_value_us",
                      bench::MedianMicros(iterations, [] { platform::PlayerPrefs::SetInt("vibracion", 1); }), "us");
  int flip = 0;
  bench::ReportFigure("prefs_set_new_value_us",
                      bench::MedianMicros(iterations, [&] { platform::PlayerPrefs::SetInt("bench_flip", ++flip); }),
                      "us");
});

}  // namespace
