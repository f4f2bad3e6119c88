#pragma once
// What the process-wide stores (Data, Achievements, Settings) share at start-up: the
// first store component registers itself and survives scene reloads, a later one
// removes its own object (and still runs its start-up); and the first run, which writes
// the start values when the store's file is missing.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace torre {

template <class Store>
void RegisterOrRemove(platform::Ref<Store>& instance, Store& self) {
  if (!instance) {
    instance = &self;
    platform::DontDestroyOnLoad(self.gameObject());
  } else if (instance.get() != &self) {
    platform::Destroy(self.gameObject());
  }
}

// Logs "<owner>: Checkeando si existe el archivo." and then `existingLine` when `fileName`
// exists, or the creation lines around `save`; true when it wrote the file.
bool SaveWhenMissing(std::string_view owner, std::string_view fileName, std::string_view existingLine,
                     const std::function<void()>& save);

}  // namespace torre
