#include "platform/web/persistent_folder.h"

#include <emscripten.h>

#include "platform/storage/data_written.h"
#include "platform/web/js_string.h"

namespace platform {
namespace {

bool written = false;

// The folder's state lives on the page's side (kept_folder.js).
EM_JS(void, MountIdbfs, (const char* path), { Module["torreFolder"] = Module["torreKeptFolder"](UTF8ToString(path)); });

EM_JS(bool, IdbfsLoaded, (), {
  const folder = Module["torreFolder"];
  return !!(folder && folder.loaded);
});

EM_JS(bool, IdbfsHeldElsewhere, (), {
  const folder = Module["torreFolder"];
  return !!(folder && folder.heldElsewhere);
});

// Why the browser gives the page no storage, on the heap; null when it does.
EM_JS(char*, IdbfsRefused, (), {
  const folder = Module["torreFolder"];
  return folder && folder.refused ? stringToNewUTF8(folder.refused) : 0;
});

// The oldest result not yet taken, on the heap; null when there is none.
EM_JS(char*, TakeIdbfsResult, (), {
  const folder = Module["torreFolder"];
  if (!folder || !folder.results.length) return 0;
  return stringToNewUTF8(folder.results.shift());
});

EM_JS(void, SaveIdbfs, (), {
  const folder = Module["torreFolder"];
  if (folder) folder.save();
});

}  // namespace

void PersistentFolder::Mount(const std::string& path) {
  MountIdbfs(path.c_str());
  SetDataWrittenListener([] { written = true; });
}

bool PersistentFolder::ready() {
  return IdbfsLoaded();
}

bool PersistentFolder::heldElsewhere() {
  return IdbfsHeldElsewhere();
}

std::optional<std::string> PersistentFolder::refused() {
  return TakeJsString(IdbfsRefused());
}

std::optional<std::string> PersistentFolder::TakeResult() {
  return TakeJsString(TakeIdbfsResult());
}

void PersistentFolder::SaveIfWritten() {
  if (!written) return;
  written = false;
  SaveIdbfs();
}

}  // namespace platform
