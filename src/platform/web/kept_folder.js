// The data folder kept in IndexedDB through Emscripten's IDBFS, with what IDBFS leaves
// out: a copy the browser aborts (a quota refused at commit fires only `abort`), a
// connection the browser closed (the site's data cleared while playing), and one tab at
// a time where the page has no Web Locks (an address that is not a secure origin).
Module["torreKeptFolder"] = function(dir) {
  // results: what each read or copy came to ("" kept, else why not), for the game to take.
  // refused: why the browser gives the page no storage at all; the game cannot start.
  const folder = {loaded : false, unread : "", heldElsewhere : false, refused : "", saving : false, again : false,
                  results : [], retry : 0};
  // A failed copy is tried again this long after, written or not: memory stays newer.
  const kRetryMs = 3000;

  watchConnections();
  IDBFS.getRemoteSet = remoteSet;
  IDBFS.reconcile = reconcile;
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);

  function refuse(why) {
    if (!folder.refused) folder.refused = String(why);
  }

  // A browser without IndexedDB, or one that refuses it to this page (a sandboxed frame,
  // storage turned off): opening throws, or the API is missing.
  function storageAvailable() {
    // (IDBFS's own check aborts the whole program.)
    if (typeof indexedDB === "undefined" || !indexedDB) {
      refuse("this browser has no IndexedDB");
      return false;
    }
    return true;
  }

  // A connection the browser closed is forgotten, so the next copy opens a new one
  // instead of every copy failing until the page is reloaded.
  function watchConnections() {
    const getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
      getDB(name, function(error, db) {
        if (db && !db.torreWatched) {
          db.torreWatched = true;
          db.addEventListener("close", function() { forget(name, db); });
        }
        callback(error, db);
      });
    };
  }

  // After a failure the connection may be the cause (closed under the page): the next
  // read or copy opens a new one.
  function forget(name, db) {
    if (!db || IDBFS.dbs[name] !== db) return;
    delete IDBFS.dbs[name];
    db.close();
  }

  // What IndexedDB holds, by path and time; IDBFS's own goes on with an undefined set
  // when its transaction fails.
  function remoteSet(mount, callback) {
    IDBFS.getDB(mount.mountpoint, function(error, db) {
      // (IDBFS's failed open passes neither an error nor a connection)
      if (error || !db) return callback(error || new Error("IndexedDB would not open"));
      const entries = {};
      let ended = false;
      const end = function(error) {
        if (ended) return;
        ended = true;
        if (error) forget(mount.mountpoint, db);
        callback(error, error ? undefined : {type : "remote", db : db, entries : entries});
      };
      try {
        const transaction = db.transaction([ IDBFS.DB_STORE_NAME ], "readonly");
        transaction.onerror = (event) => {
          end(event.target.error || transaction.error || new Error("the read failed"));
          event.preventDefault();
        };
        transaction.onabort = () => end(transaction.error || new Error("the browser aborted the read"));
        const cursor = transaction.objectStore(IDBFS.DB_STORE_NAME).index("timestamp").openKeyCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return end(null);
          entries[at.primaryKey] = {"timestamp" : at.key};
          at.continue();
        };
      } catch (error) {
        end(error);
      }
    });
  }

  // IDBFS's own reconcile with the transaction's `abort` heard and each failure's real
  // reason passed on (IDBFS's handlers pass an undefined one).
  function reconcile(src, dst, callback) {
    const changed = (key) => !dst.entries[key] ||
                             src.entries[key]["timestamp"].getTime() != dst.entries[key]["timestamp"].getTime();
    const create = Object.keys(src.entries).filter(changed).sort();
    const remove = Object.keys(dst.entries).filter((key) => !src.entries[key]).sort().reverse();
    if (create.length + remove.length === 0) return callback(null);
    const db = src.type === "remote" ? src.db : dst.db;
    let transaction;
    try {
      transaction = db.transaction([ IDBFS.DB_STORE_NAME ], "readwrite");
    } catch (error) {
      // A closed connection throws here: the next copy opens another.
      forget(dir, db);
      return callback(error);
    }
    let ended = false;
    const end = function(error) {
      if (ended) return;
      ended = true;
      if (error) forget(dir, db);
      callback(error);
    };
    const fail = function(error) {
      if (!error || ended) return;
      end(error);
      try {
        transaction.abort();
      } catch (ignored) {
        // already finished
      }
    };
    transaction.onerror = (event) => {
      fail(event.target.error || transaction.error || new Error("the copy failed"));
      event.preventDefault();
    };
    transaction.onabort = () => end(transaction.error || new Error("the browser aborted the copy"));
    transaction.oncomplete = () => end(null);
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const request = (make, then) => {
      let req;
      try {
        req = make();
      } catch (error) {
        return fail(error);
      }
      req.onsuccess = () => then(req.result);
      // The transaction's onerror hears it too, with the same reason.
    };
    const local = (step) => {
      const error = step();
      if (error) fail(error);
    };
    for (const path of create) {
      if (dst.type === "local") {
        request(() => store.get(path), (entry) => local(() => storeLocal(path, entry)));
      } else {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          if (error) return fail(error);
          request(() => store.put(entry, path), () => {});
        });
      }
    }
    for (const path of remove) {
      if (dst.type === "local") {
        IDBFS.removeLocalEntry(path, (error) => fail(error));
      } else {
        request(() => store.delete(path), () => {});
      }
    }
  }

  function storeLocal(path, entry) {
    let failure = null;
    IDBFS.storeLocalEntry(path, entry, (error) => { failure = error; });
    return failure;
  }

  function load() {
    FS.syncfs(true, function(error) {
      if (error && error.name === "SecurityError") return refuse(error);
      if (error) {
        folder.unread = String(error);
        folder.results.push("the browser's storage could not be read: " + error);
      }
      folder.loaded = true;
    });
  }

  // One tab at a time: two would each keep their own copy and overwrite the other's
  // saves. A secure origin has Web Locks, held until the tab closes; elsewhere the tabs
  // ask each other over a BroadcastChannel.
  function claim() {
    if (!storageAvailable()) return;
    if (navigator.locks) {
      let request;
      try {
        request = navigator.locks.request("torre-data-folder", {ifAvailable : true}, function(lock) {
          if (!lock) {
            folder.heldElsewhere = true;
            return;
          }
          load();
          return new Promise(function() {});
        });
      } catch (error) {
        return refuse(error);
      }
      request.catch(refuse);
    } else if (typeof BroadcastChannel === "function") {
      claimByAsking();
    } else {
      load();
    }
  }

  // The tab holding the folder answers every tab that asks for it; a tab that hears no
  // answer within kAnswerMs takes it. Two asking at once: the lower id wins. A tab that
  // closes or crashes answers no more, so its hold ends with it.
  function claimByAsking() {
    const kAnswerMs = 400;
    const channel = new BroadcastChannel("torre-data-folder");
    const id = String(Math.random()).slice(2) + String(Date.now());
    let holding = false;
    let lost = false;
    channel.onmessage = function(event) {
      const message = event.data || {};
      if (message.ask && message.ask !== id) {
        if (holding) {
          channel.postMessage({held : id});
        } else if (!lost && message.ask < id) {
          lost = true;
        }
      } else if (message.held && !holding) {
        lost = true;
      }
    };
    channel.postMessage({ask : id});
    setTimeout(function() {
      if (lost) {
        folder.heldElsewhere = true;
        channel.close();
        return;
      }
      holding = true;
      load();
    }, kAnswerMs);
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
    clearTimeout(folder.retry);
    folder.saving = true;
    FS.syncfs(false, function(error) {
      folder.saving = false;
      folder.results.push(error ? "the browser would not keep them: " + error : "");
      if (folder.again) {
        folder.again = false;
        folder.save();
      } else if (error) {
        folder.retry = setTimeout(folder.save, kRetryMs);
      }
    });
  };
  // A page being closed or sent to the background gets no more frames.
  addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") folder.save();
  });
  addEventListener("pagehide", function() { folder.save(); });

  claim();
  return folder;
};
