#pragma once
// What Device asks of the system it runs on: a desktop's environment and link opener,
// or a browser's.
#include <atomic>
#include <memory>
#include <string>

#include "platform/device/device.h"

namespace platform {

// The user's locale name ("es_ES.UTF-8", "pt-BR"); empty when the system names none.
[[nodiscard]] std::string SystemLocaleName();
// Hands `url` to whatever opens links and sets `outcome` when it is known.
void OpenWithSystem(const std::string& url, const std::shared_ptr<std::atomic<LinkOpening>>& outcome);

}  // namespace platform
