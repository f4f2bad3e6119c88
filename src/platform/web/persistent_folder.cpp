#include "platform/web/persistent_folder.h"

#include <emscripten.h>

#include "platform/storage/data_written.h"
#include "platform/web/js_string.h"

namespace platform {
namespace {

bool written = false;

// The folder's state lives on the page's side: `loaded`, and the copy in flight.
EM_JS(void, MountIdbfs, (const char* path), {
  const dir = UTF8ToString(path);
  // results: what each copy came to ("" kept, else why not), for the game to take.
  const folder = {dir : dir, loaded : false, unread : "", heldElsewhere : false, saving : false, again : false,
                  results : []};
  Module["torreFolder"] = folder;
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  const load = function() {
    FS.syncfs(true, function(error) {
      if (error) {
        folder.unread = String(error);
        folder.results.push("the browser's storage could not be read: " + error);
      }
      folder.loaded = true;
    });
  };
  // One tab at a time: two would each keep their own copy and overwrite the other's
  // saves. The lock is held until the tab closes; a page served without a secure origin
  // has no locks, and goes on without one.
  if (!navigator.locks) {
    load();
  } else {
    navigator.locks.request("torre-data-folder", {ifAvailable : true}, function(lock) {
      if (!lock) {
        folder.heldElsewhere = true;
        return;
      }
      load();
      return new Promise(function() {});
    });
  }
  folder.save = function() {
    // Before the kept files are in, a copy would replace them with an empty folder; if
    // they could not be read, so would every copy.
    if (!folder.loaded) return;
    if (folder.unread) {
      folder.results.push("the saves kept there could not be read (" + folder.unread + "); nothing is written over them");
      return;
    }
    if (folder.saving) {
      folder.again = true;
      return;
    }
    folder.saving = true;
    FS.syncfs(false, function(error) {
      folder.saving = false;
      folder.results.push(error ? "the browser would not keep them: " + error : "");
      if (folder.again) {
        folder.again = false;
        folder.save();
      }
    });
  };
  // A page being closed or sent to the background gets no more frames.
  addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") folder.save();
  });
  addEventListener("pagehide", function() { folder.save(); });
});

EM_JS(bool, IdbfsLoaded, (), {
  const folder = Module["torreFolder"];
  return !!(folder && folder.loaded);
});

EM_JS(bool, IdbfsHeldElsewhere, (), {
  const folder = Module["torreFolder"];
  return !!(folder && folder.heldElsewhere);
});

// The oldest result not yet taken, on the heap; null when there is none.
EM_JS(char*, TakeIdbfsResult, (), {
  const folder = Module["torreFolder"];
  if (!folder || folder.results.length === 0) return 0;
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

std::optional<std::string> PersistentFolder::TakeResult() {
  return TakeJsString(TakeIdbfsResult());
}

void PersistentFolder::SaveIfWritten() {
  if (!written) return;
  written = false;
  SaveIdbfs();
}

}  // namespace platform
