#pragma once
// A component that writes every callback it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

struct Journal {
  std::vector<std::string> entries;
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
    static const auto table = platform::MakeOperations<Recorder>({{"Ping", &Recorder::Ping}, {"Pong", &Recorder::Pong}});
    return table;
  }

 private:
  void Note(const std::string& what) { journal_->entries.push_back(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};
