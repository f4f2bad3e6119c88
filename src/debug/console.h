#pragma once
// The on-screen log console: keeps the log's messages and shows them in a Dear ImGui
// window ("Console") with a Clear button and a Collapse toggle, one colour per log type.
//
// The window is drawn only while `show` is set, which the back-quote key flips: it
// covers most of the screen and would otherwise take the finger's drags from the game.
// A phone without a keyboard never shows it. OnGUI draws only where the runner drives
// ImGui (the desktop); headless runs still collect messages.
//
// It opens at the newest lines and follows new ones while the list is scrolled to its
// end; scrolled up, it stays where the reader left it until scrolled back down.
//
// The store keeps the newest kMaxLogs messages: a long session, or the bot at hundreds
// of times real speed, would otherwise grow it without end.
#include <cstddef>
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/rect.h"

namespace torre {

class Console : public platform::Component {
 public:
  struct Log {
    std::string message;
    std::string stackTrace;  // kept, never drawn
    platform::LogType type = platform::LogType::Log;
  };
  struct Label {
    std::string text;
    std::string tooltip;
  };

  static constexpr std::size_t kMaxLogs = 10000;
  static constexpr int margin = 20;  // from the screen's edges, in pixels
  static constexpr int kWindowId = 123456;
  // The text colour of each log type.
  static const std::map<platform::LogType, platform::Color> logTypeColors;

  platform::KeyCode toggleKey = platform::KeyCode::BackQuote;
  std::deque<Log> logs;  // oldest first
  glm::vec2 scrollPosition{0.0f};
  bool show = false;
  bool collapse = false;                             // hide a message that repeats the one before it
  platform::Rect windowRect;                         // from the screen's size on creation; follows the player's drag
  platform::Rect titleBarRect{{0, 0}, {10000, 20}};  // the draggable strip, relative to the window
  Label clearLabel{"Clear", "Clear the contents of the console."};
  Label collapseLabel{"Collapse", "Hide repeated messages."};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, platform::LogType type);
  // The window's contents (between ImGui's Begin and End of the window `windowID`).
  void ConsoleWindow(int windowID);
  // What the list shows: every entry, or with `collapse` none that repeats its predecessor's message.
  [[nodiscard]] std::vector<const Log*> VisibleLogs() const;

 private:
  void DragByTitleBar();

  int listener_ = 0;
  glm::vec2 appliedScroll_{0.0f};  // the scroll ImGui last reported: a different value was set in code
  bool openAtNewest_ = true;       // set while hidden: the window opens at its newest line
  bool dragging_ = false;
};

}  // namespace torre
