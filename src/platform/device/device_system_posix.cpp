#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/device_system.h"

extern char** environ;

namespace platform {

std::string SystemLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

void OpenWithSystem(const std::string& url, const std::shared_ptr<std::atomic<LinkOpening>>& outcome) {
  // The link goes to xdg-open as one argument: nothing in it can reach a shell.
  std::string program = "xdg-open";
  std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Debug::LogWarning("Device: could not start xdg-open for " + url);
    outcome->store(LinkOpening::Failed);
    return;
  }
  // Reap it off the main thread, so the frame never waits on the opener; its exit
  // status says whether anything took the link.
  std::thread([pid, outcome] {
    int status = 0;
    const bool opened = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome->store(opened ? LinkOpening::Opened : LinkOpening::Failed);
  }).detach();
}

}  // namespace platform
