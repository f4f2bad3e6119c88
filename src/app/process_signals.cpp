/*
 * Installs the signal handlers: a hang-up is raised again as SIGTERM, and after CatchQuitSignals
 * both SIGINT and SIGTERM just set an atomic flag for the frame loop to poll.
 */
#include "app/process_signals.h"

#include <signal.h>

#include <atomic>

namespace torre {
namespace {

std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnQuitSignal(int) {
  quitSignalled = true;
}

// raise() is safe in a handler; SIGTERM's own handler decides what happens.
void OnHangUp(int) {
  ::raise(SIGTERM);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets interrupted reads and writes resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void HandleProcessSignals() {
  Handle(SIGXFSZ, SIG_IGN);
  Handle(SIGHUP, OnHangUp);
}

void CatchQuitSignals() {
  Handle(SIGINT, OnQuitSignal);
  Handle(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() {
  return quitSignalled;
}

}  // namespace torre
