#include "platform/storage/set_aside.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/storage/data_written.h"

namespace platform {
namespace {

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view why) {
  const std::string stem = path.string() + "." + std::string(why) + "-" + Timestamp();
  std::filesystem::path aside = stem;
  std::error_code ec;
  // symlink_status: a dangling link already there takes the name too.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = stem + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) throw std::system_error(ec, "keeping " + path.string() + " aside as " + aside.string());
  NotifyDataWritten();  // a page's persistent copy must lose the old name and gain the new
  return aside;
}

}  // namespace platform
