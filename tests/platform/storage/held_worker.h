#pragma once
// A save worker whose thread is held by a job until the test lets it go, so what is
// queued behind can be looked at before it runs.
#include <future>
#include <memory>

#include "platform/storage/save_worker.h"

namespace platform {

// Holds the worker's thread until released, so what is queued behind it can be looked at.
class Gate final : public SaveWorker::Job {
 public:
  void Run() override {
    entered_.set_value();
    open_.get_future().wait();
  }
  void WaitUntilHeld() { entered_.get_future().wait(); }
  void Open() { open_.set_value(); }

 private:
  std::promise<void> entered_;
  std::promise<void> open_;
};

struct HeldWorker {
  explicit HeldWorker(SaveWorker& held) : worker(held) { Hold(); }
  HeldWorker() { Hold(); }
  SaveWorker own;
  SaveWorker& worker = own;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  void Hold() {
    worker.Start();
    worker.Submit(gate);
    gate->WaitUntilHeld();
  }
};

}  // namespace platform
