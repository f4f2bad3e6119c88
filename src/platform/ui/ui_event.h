#pragma once
// A list of handlers called in the order they were added: button clicks, value
// changes, drag events. Handlers may add or remove handlers, or destroy the
// widget, while it is invoked: an invocation calls the handlers present when it
// began that are still registered, and never touches the event after that.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  ListenerId AddListener(Handler handler) {
    const ListenerId id = nextId_++;
    listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(handler), false}));
    return id;
  }

  // False when no handler has that id (already removed, or never added here).
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      listeners_.erase(it);
      return true;
    }
    return false;
  }

  void RemoveAllListeners() {
    for (auto& listener : listeners_) listener->removed = true;
    listeners_.clear();
  }

  void Invoke(Args... args) const {
    const std::vector<std::shared_ptr<Listener>> snapshot = listeners_;
    for (const auto& listener : snapshot) {
      if (!listener->removed && listener->handler) listener->handler(args...);
    }
  }

  [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Listener {
    ListenerId id;
    Handler handler;
    bool removed;
  };
  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace platform
