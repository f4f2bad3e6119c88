/*
 * Tests the in-game log console from the messages it records to the pixels ImGui would draw.
 * Messages come in through Debug or HandleLog, the console keeps them in logs, and VisibleLogs
 * filters them for display. Two separate passes drive it: Step runs the engine's frame, where the
 * toggle key is read, while HeadlessImGui::Frame runs the GUI pass that lays out and draws the
 * window. Tests that look at the window therefore need a HeadlessImGui alive and a Frame after
 * each change.
 */
#include "debug/console.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "debug/headless_imgui.h"
#include "platform/core/game_object.h"
#include "platform/device/screen.h"
#include "support/engine_fixture.h"

namespace debug_test {
namespace {

using platform::Debug;
using torre::Console;

class ConsoleTest : public testing_support::EngineTest {
 protected:
  ConsoleTest() {
    // Set before the console exists, because its window is sized from the screen: a margin of 20
    // on each side of 540 x 960 gives the 500 x 920 checked below.
    platform::Screen::SetSize(540, 960);
    console = platform::GameObject::Create("Console")->AddComponent<Console>();
    Step();
  }
  // The screen size is static state that outlives the fixture, so it is put back for the tests
  // that follow.
  ~ConsoleTest() override { platform::Screen::SetSize(1080, 1920); }

  [[nodiscard]] std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const Console::Log* entry : console->VisibleLogs()) shown.push_back(entry->message);
    return shown;
  }

  // Press and release get a frame each, so a second call is seen as a new press. Nothing is drawn
  // here; call Frame afterwards to see the result.
  void PressToggleKey() {
    platform::InputFeed::KeyDown(platform::KeyCode::BackQuote);
    Step();
    platform::InputFeed::KeyUp(platform::KeyCode::BackQuote);
    Step();
  }

  // Where the Clear button of the bottom row is, as ImGui's default style lays it out.
  [[nodiscard]] glm::vec2 ClearButton() const {
    // Needs a frame to have run, since GetFrameHeight depends on the font size that NewFrame sets.
    // The x lands 8 pixels inside the button's left edge, the y halfway up the row.
    const ImGuiStyle& style = ImGui::GetStyle();
    const platform::Rect& r = console->windowRect;
    return {r.position.x + style.WindowPadding.x + 8,
            r.position.y + r.size.y - style.WindowPadding.y - ImGui::GetFrameHeight() / 2};
  }

  Console* console = nullptr;
};

TEST_F(ConsoleTest, KeepsEveryLineOfTheLogWithItsType) {
  Debug::Log("uno");
  Debug::LogWarning("dos");
  Debug::LogError("tres");
  ASSERT_EQ(console->logs.size(), 3u);
  EXPECT_EQ(console->logs[1].message, "dos");
  EXPECT_EQ(console->logs[1].type, platform::LogType::Warning);
  EXPECT_EQ(console->logs[2].type, platform::LogType::Error);

  // The stored lines must survive the switch-off, and the message sent meanwhile must not turn up
  // later.
  console->SetEnabled(false);
  Debug::Log("unheard");
  console->SetEnabled(true);
  EXPECT_EQ(console->logs.size(), 3u) << "a disabled console is not subscribed";
}

TEST_F(ConsoleTest, CollapseHidesAMessageThatRepeatsTheOneBefore) {
  for (const char* message : {"A", "A", "B", "A"}) Debug::Log(message);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A", "B", "A"}));
  // Set after the messages came in, so collapsing works on what is shown, not on what is recorded.
  // The last A stays because its neighbour is B.
  console->collapse = true;
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(ConsoleTest, KeepsOnlyTheNewestMessagesOfALongRun) {
  // Five messages too many push out 0 to 4, so the oldest one left is 5.
  for (std::size_t i = 0; i < Console::kMaxLogs + 5; ++i)
    console->HandleLog(std::to_string(i), "", platform::LogType::Log);
  EXPECT_EQ(console->logs.size(), Console::kMaxLogs);
  EXPECT_EQ(console->logs.front().message, "5");
  EXPECT_EQ(console->logs.back().message, std::to_string(Console::kMaxLogs + 4));
}

TEST_F(ConsoleTest, TheBackQuoteKeyShowsAndHidesTheWindow) {
  HeadlessImGui gui({540, 960});
  gui.Frame(*engine);
  EXPECT_EQ(ImGui::FindWindowByName("Console###123456"), nullptr) << "hidden until the key is pressed";

  PressToggleKey();
  EXPECT_TRUE(console->show);
  gui.Frame(*engine);
  // ImGui hashes a window's ID from the ### onwards, so the visible title can change without
  // making a new window.
  ImGuiWindow* window = ImGui::FindWindowByName("Console###123456");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Active);
  EXPECT_EQ(window->ID, ImHashStr("Console###123456"));
  EXPECT_EQ(window->Pos.x, 20);
  EXPECT_EQ(window->Pos.y, 20);
  EXPECT_EQ(window->Size.x, 500);
  EXPECT_EQ(window->Size.y, 920);

  PressToggleKey();
  gui.Frame(*engine);
  // ImGui keeps a window it has once created, so hiding shows in Active and not in a null lookup.
  EXPECT_FALSE(window->Active);
}

TEST_F(ConsoleTest, ClearEmptiesTheListAndLaterMessagesAppearAgain) {
  HeadlessImGui gui({540, 960});
  console->show = true;
  Debug::Log("old");
  Debug::LogError("older");
  // The first frame lays the window out, so that the click has a button to hit.
  gui.Frame(*engine);
  gui.Click(*engine, ClearButton());
  EXPECT_TRUE(console->logs.empty());

  Debug::Log("new");
  gui.Frame(*engine);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"new"}));
}

TEST_F(ConsoleTest, TheTitleBarDragsTheWindowAndTheListDoesNot) {
  HeadlessImGui gui({540, 960});
  console->show = true;
  gui.Frame(*engine);
  const glm::vec2 start = console->windowRect.position;

  // Hover first, then press, move and release, a frame each. The point 8 pixels below the top edge
  // is in the title bar; moving it from (100, 8) to (130, 48) must shift the window by (30, 40).
  gui.Mouse(start + glm::vec2(100, 8), false);
  gui.Frame(*engine);
  gui.Mouse(start + glm::vec2(100, 8), true);
  gui.Frame(*engine);
  gui.Mouse(start + glm::vec2(130, 48), true);
  gui.Frame(*engine);
  gui.Mouse(start + glm::vec2(130, 48), false);
  gui.Frame(*engine);
  EXPECT_EQ(console->windowRect.position, start + glm::vec2(30, 40));
  EXPECT_EQ(ImGui::FindWindowByName("Console###123456")->Pos.x, start.x + 30);

  const glm::vec2 moved = console->windowRect.position;
  // 200 pixels down is inside the list, where the same kind of drag must leave the window in
  // place.
  gui.Mouse(moved + glm::vec2(100, 200), true);
  gui.Frame(*engine);
  gui.Mouse(moved + glm::vec2(160, 260), true);
  gui.Frame(*engine);
  gui.Mouse(moved + glm::vec2(160, 260), false);
  gui.Frame(*engine);
  EXPECT_EQ(console->windowRect.position, moved) << "only the title bar drags";
}

// The list's scroll and its largest, as ImGui left them in the last frame.
struct ListScroll {
  float y;
  float max;
};
ListScroll ListScrollNow() {
  // The list is the console's first child window. The console must have been drawn before this is
  // called, or the lookup returns null.
  const ImGuiWindow* list = ImGui::FindWindowByName("Console###123456")->DC.ChildWindows[0];
  return {list->Scroll.y, list->ScrollMax.y};
}

TEST_F(ConsoleTest, OpensAtTheNewestLinesAndFollowsThemUntilScrolledUp) {
  HeadlessImGui gui({540, 960});
  for (int i = 0; i < 200; ++i) Debug::Log("before " + std::to_string(i));
  PressToggleKey();
  // ImGui learns the content's height by laying it out and applies a scroll request in a later
  // frame, so the position needs a few frames to settle.
  for (int frame = 0; frame < 3; ++frame) gui.Frame(*engine);
  const ListScroll opened = ListScrollNow();
  ASSERT_GT(opened.max, 0) << "more lines than the window holds";
  EXPECT_EQ(opened.y, opened.max) << "opens at the newest line";

  for (int i = 0; i < 50; ++i) Debug::Log("after " + std::to_string(i));
  for (int frame = 0; frame < 3; ++frame) gui.Frame(*engine);
  const ListScroll followed = ListScrollNow();
  EXPECT_GT(followed.max, opened.max);
  EXPECT_EQ(followed.y, followed.max) << "follows the new lines";

  // Drawn once before more lines arrive, so the console has taken up the new position by the time
  // it must decide whether to follow.
  console->scrollPosition.y = 100;  // the reader scrolls up
  gui.Frame(*engine);
  for (int i = 0; i < 50; ++i) Debug::Log("later " + std::to_string(i));
  for (int frame = 0; frame < 3; ++frame) gui.Frame(*engine);
  EXPECT_EQ(ListScrollNow().y, 100) << "scrolled up, the list stays where the reader left it";

  PressToggleKey();
  // One frame drawn while hidden, so what follows is a real reopening; the old position of 100
  // must not come back.
  gui.Frame(*engine);
  PressToggleKey();
  for (int frame = 0; frame < 3; ++frame) gui.Frame(*engine);
  const ListScroll reopened = ListScrollNow();
  EXPECT_EQ(reopened.y, reopened.max) << "opens again at the newest line";
}

// Every vertex colour of the console's draw lists, the scroll view's included.
std::vector<ImU32> DrawnColours() {
  // Valid after a Frame: the draw data belongs to the last Render and lasts until the next
  // NewFrame.
  std::vector<ImU32> colours;
  for (ImDrawList* list : std::vector<ImDrawList*>(
           ImGui::GetDrawData()->CmdLists, ImGui::GetDrawData()->CmdLists + ImGui::GetDrawData()->CmdListsCount)) {
    for (const ImDrawVert& vertex : list->VtxBuffer) colours.push_back(vertex.col);
  }
  return colours;
}

TEST_F(ConsoleTest, EachLogTypeHasItsColour) {
  EXPECT_EQ(Console::logTypeColors.at(platform::LogType::Warning), platform::Color(1, 235.0f / 255, 4.0f / 255, 1));
  HeadlessImGui gui({540, 960});
  console->show = true;
  const ImU32 red = IM_COL32(255, 0, 0, 255);
  const ImU32 yellow = IM_COL32(255, 235, 4, 255);
  auto drawn = [](ImU32 colour) {
    const std::vector<ImU32> colours = DrawnColours();
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
  };
  Debug::Log("plain");
  gui.Frame(*engine);
  // Checked before any error or warning is logged, so that a later match must come from those
  // lines and not from the window's own parts.
  EXPECT_FALSE(drawn(red));
  EXPECT_FALSE(drawn(yellow));
  Debug::LogError("bad");
  Debug::LogWarning("careful");
  gui.Frame(*engine);
  EXPECT_TRUE(drawn(red));
  EXPECT_TRUE(drawn(yellow));
}

}  // namespace
}  // namespace debug_test
