#pragma once
// A component that writes every callback it receives into a shared journal, and a
// journal that can run a scripted action when a chosen entry is written (what a
// component doing something from inside one of its callbacks looks like).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

struct Journal {
  std::vector<std::string> entries;

  // Runs `action` right after `entry` is first written from now on.
  void When(std::string entry, std::function<void()> action) {
    scripts_.emplace_back(std::move(entry), std::move(action));
  }

  void Add(std::string entry) {
    entries.push_back(entry);
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
      if (it->first != entry) continue;
      // Off the list before it runs: the action may write entries, or destroy the writer.
      std::function<void()> action = std::move(it->second);
      scripts_.erase(it);
      action();
      return;
    }
  }
  [[nodiscard]] int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : entries) n += e == entry;
    return n;
  }
  [[nodiscard]] int IndexOf(const std::string& entry) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> scripts_;
};

class Recorder : public platform::Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  const platform::OperationTable& Operations() const override {
    static const auto table =
        platform::MakeOperations<Recorder>({{"Ping", &Recorder::Ping}, {"Pong", &Recorder::Pong}});
    return table;
  }

 private:
  void Note(const std::string& what) { journal_->Add(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};
