#pragma once
// Every write of this process fails with EFBIG while it lives, as on a full disk (root
// too): a tiny file-size limit, with SIGXFSZ ignored as the game ignores it.
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FullDisk {
 public:
  FullDisk() {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit tiny = previous_;
    tiny.rlim_cur = 8;  // a file of up to 8 bytes still fits
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace testing_support
