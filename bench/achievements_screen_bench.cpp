// The achievements screen open with every section, all 98 rows shown: one frame while a
// finger drags the list up and down (routing, scrolling, the layout pass over the
// column and the rows' texts), and a frame while the mouse wheel turns it.
#include "achievements_screen_bench.h"

#include "figures.h"
#include "game/game_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shared/tags.h"

namespace bench {

bool OpenAchievementsScreenWithEverySection() {
  platform::GameObject* holder = platform::GameObject::Find(torre::names::kGameManager);
  auto* gm = holder ? holder->GetComponent<torre::GameManager>() : nullptr;
  if (!gm || !gm->botonAchievementsUI || !gm->achievementsUI_Content) return false;
  gm->botonAchievementsUI->Press();
  int opened = 0;
  for (platform::Transform* item : gm->achievementsUI_Content->transform().children()) {
    if (item->childCount() < 2) continue;
    if (auto* header = item->GetChild(1)->gameObject()->GetComponent<platform::Button>()) {
      header->Press();
      ++opened;
    }
  }
  return gm->achievementsUI->activeSelf() && opened == 9;
}

}  // namespace bench

namespace {

const bench::Scenario achievementsScreen("achievements_screen", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  platform::Screen::SetSize(1080, 1920);
  bench::HeadlessGame game(1, false, "torre-bench-achievements");
  game.loop->RunSeconds(2.0);  // the level-start banner has gone
  if (!bench::OpenAchievementsScreenWithEverySection()) {
    platform::Debug::LogError("achievements screen bench: the screen did not open");
    return;
  }
  game.Frame();
  const int iterations = quick ? 200 : 1200;
  // Up and down 400 units every 80 frames: the list moves every frame.
  platform::InputFeed::FingerDown(0, {540, 700});
  game.Frame();
  int step = 0;
  bench::ReportFigure("achievements_screen_frame_us",
                      bench::MedianMicros(iterations,
                                          [&] {
                                            const int phase = step++ % 80;
                                            const float y =
                                                700.0f + 10.0f * static_cast<float>(phase < 40 ? phase : 80 - phase);
                                            platform::InputFeed::FingerMove(0, {540, y});
                                            game.Frame();
                                          }),
                      "us");
  platform::InputFeed::FingerUp(0, {540, 700});
  game.loop->RunSeconds(1.0);
  platform::InputFeed::MouseMove({540, 960});
  int notch = 0;
  bench::ReportFigure(
      "achievements_screen_wheel_frame_us",
      bench::MedianMicros(iterations,
                          [&] {
                            // A notch every fourth frame, down for a while and back up.
                            if (notch % 4 == 0)
                              platform::InputFeed::MouseScroll({0, (notch / 40) % 2 == 0 ? -1.0f : 1.0f});
                            ++notch;
                            game.Frame();
                          }),
      "us");
});

}  // namespace
