/*
 * Collects log messages while enabled and draws them in a movable ImGui window. HandleLog fills a
 * bounded list that the window reads each frame through VisibleLogs. windowRect carries the
 * geometry between frames: OnGUI applies it, then stores the size ImGui reports, while
 * DragByTitleBar changes the position.
 */
#include "debug/console.h"

#include <imgui.h>

#include "platform/device/screen.h"

namespace torre {
namespace {

ImVec4 ToImGui(const platform::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

void Tooltip(const std::string& text) {
  // The text goes in as an argument, not as the format, so a percent sign in it is harmless.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text.c_str());
}

}  // namespace

// ConsoleWindow reads this with at(), which throws on a missing key, so a new log type needs an
// entry here.
const std::map<platform::LogType, platform::Color> Console::logTypeColors = {
    {platform::LogType::Assert, {1, 1, 1, 1}},
    {platform::LogType::Error, {1, 0, 0, 1}},
    {platform::LogType::Exception, {1, 0, 0, 1}},
    {platform::LogType::Log, {1, 1, 1, 1}},
    {platform::LogType::Warning, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
};

void Console::Awake() {
  const glm::vec2 screen(platform::Screen::width(), platform::Screen::height());
  windowRect = {glm::vec2(margin), screen - glm::vec2(2 * margin)};
}

void Console::OnEnable() {
  // The callback captures this, so OnDisable has to remove it before the console goes away.
  listener_ = platform::Debug::AddListener([this](const std::string& message, const std::string& stackTrace,
                                                  platform::LogType type) { HandleLog(message, stackTrace, type); });
}

void Console::OnDisable() {
  platform::Debug::RemoveListener(listener_);
  listener_ = 0;
}

void Console::Update() {
  if (platform::Input::GetKeyDown(toggleKey)) show = !show;
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, platform::LogType type) {
  logs.push_back({message, stackTrace, type});
  if (logs.size() > kMaxLogs) logs.pop_front();
}

// Collapsing compares neighbours only, by message: A, A, B, A shows as A, B, A. The pointers lead
// into logs, so use them before the list changes.
std::vector<const Console::Log*> Console::VisibleLogs() const {
  std::vector<const Log*> visible;
  visible.reserve(logs.size());
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
    visible.push_back(&logs[i]);
  }
  return visible;
}

void Console::OnGUI() {
  if (!show || !ImGui::GetCurrentContext()) {
    // While hidden, keep asking for the newest line, so that reopening starts at the end.
    openAtNewest_ = true;
    return;
  }
  ImGui::SetNextWindowPos({windowRect.position.x, windowRect.position.y}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({windowRect.size.x, windowRect.size.y}, ImGuiCond_Always);
  // The title bar's strip moves it (DragByTitleBar), not ImGui's own dragging from anywhere.
  const std::string title = "Console###" + std::to_string(kWindowId);
  if (ImGui::Begin(title.c_str(), nullptr,
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ConsoleWindow(kWindowId);
  }
  // The size as ImGui left it (the player may have resized it); the position is the drag's.
  const ImVec2 size = ImGui::GetWindowSize();
  windowRect.size = {size.x, size.y};
  // ImGui requires End after every Begin, even one that returned false.
  ImGui::End();
}

void Console::ConsoleWindow(int /*windowID*/) {
  // The negative height leaves one row free below the list for the button and checkbox.
  ImGui::BeginChild("scroll", {0, -ImGui::GetFrameHeightWithSpacing()});
  // Both values were stored equal last frame, so a difference means other code set scrollPosition;
  // that request then wins over following the newest line.
  const bool scrollSetInCode = scrollPosition != appliedScroll_;
  if (scrollSetInCode) {
    ImGui::SetScrollX(scrollPosition.x);
    ImGui::SetScrollY(scrollPosition.y);
  }
  const std::vector<const Log*> visible = VisibleLogs();
  // Only the rows in view are laid out: the store can hold thousands.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(visible.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const Log& entry = *visible[static_cast<std::size_t>(i)];
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(logTypeColors.at(entry.type)));
      ImGui::TextUnformatted(entry.message.c_str(), entry.message.c_str() + entry.message.size());
      ImGui::PopStyleColor();
    }
  }
  // At the end already (or just opened): stay there as lines arrive.
  if (!scrollSetInCode && (openAtNewest_ || ImGui::GetScrollY() >= ImGui::GetScrollMaxY())) {
    ImGui::SetScrollHereY(1.0f);
  }
  openAtNewest_ = false;
  scrollPosition = appliedScroll_ = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();

  // Clearing comes after the rows are drawn because visible points into logs.
  if (ImGui::Button(clearLabel.text.c_str())) logs.clear();
  Tooltip(clearLabel.tooltip);
  ImGui::SameLine();
  ImGui::Checkbox(collapseLabel.text.c_str(), &collapse);
  Tooltip(collapseLabel.tooltip);
  DragByTitleBar();
}

void Console::DragByTitleBar() {
  const ImVec2 origin = ImGui::GetWindowPos();
  const ImVec2 low(origin.x + titleBarRect.position.x, origin.y + titleBarRect.position.y);
  const ImVec2 high(low.x + titleBarRect.size.x, low.y + titleBarRect.size.y);
  // A drag can start only on the title strip, but it lasts until the button is released, even if
  // the pointer leaves the strip.
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsWindowHovered() &&
      ImGui::IsMouseHoveringRect(low, high, false)) {
    dragging_ = true;
  }
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) dragging_ = false;
  if (!dragging_) return;
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  // ImGui sees the new position at the next OnGUI, through SetNextWindowPos.
  windowRect.position += glm::vec2(delta.x, delta.y);
}

}  // namespace torre
