// Runs before the game's main (emscripten --pre-js): the player's data folder in IndexedDB, the
// page's script file, and sound started by the first tap. See WEB-CONTRACT.md for the page side.
(function() {
  "use strict";
  // Where the game keeps its data folder (SDL_GetPrefPath in a browser: /libsdl/<org>/<app>/).
  var SAVE_ROOT = "/libsdl";
  var SCRIPT_FILE = "/tmp/candy-script.txt";
  var SYNC_DELAY_MS = 50;

  var persistent = false;
  var syncing = false;  // one write-back in flight
  var again = false;    // a change came during it
  var timer = 0;

  function notifyStorage(value) {
    if (typeof Module.onCandyStorage === "function") {
      try { Module.onCandyStorage(value); } catch (e) { console.error(e); }
    }
  }

  // Writes the data folder back to IndexedDB: debounced, one at a time, and once more when a
  // change came while one was under way.
  function syncNow() {
    timer = 0;
    if (!persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn("candy-shot: saving to IndexedDB failed", err);
      if (again) { again = false; schedule(); }
    });
  }
  function schedule() {
    if (!persistent) return;
    if (syncing) { again = true; return; }
    if (!timer) timer = setTimeout(syncNow, SYNC_DELAY_MS);
  }
  Module.candySyncSaves = schedule;

  function underSaves(path) {
    return typeof path === "string" && (path === SAVE_ROOT || path.indexOf(SAVE_ROOT + "/") === 0);
  }

  // Every change the game makes under the data folder (a committed store change ends with its
  // journal deleted; the other files are written and renamed into place) queues a write-back.
  function watchWrites() {
    var wrap = function(name, pathOf) {
      var original = FS[name];
      FS[name] = function() {
        var result = original.apply(FS, arguments);
        if (underSaves(pathOf.apply(null, arguments))) schedule();
        return result;
      };
    };
    wrap("write", function(stream) { return stream && stream.path; });
    wrap("close", function(stream) { return stream && stream.path; });
    wrap("ftruncate", function(fd) { var s = FS.getStream(fd); return s && s.path; });
    wrap("truncate", function(path) { return typeof path === "string" ? path : ""; });
    wrap("unlink", function(path) { return path; });
    wrap("rename", function(from, to) { return underSaves(from) ? from : to; });
    wrap("mkdir", function(path) { return path; });
    wrap("rmdir", function(path) { return path; });
  }

  function fallBackToMemory(why) {
    console.warn("candy-shot: progress will not be kept (" + why + ")");
    persistent = false;
    try { FS.unmount(SAVE_ROOT); } catch (e) {}
    try { FS.mount(MEMFS, {}, SAVE_ROOT); } catch (e) {}
  }

  function mountSaves() {
    try { FS.mkdir(SAVE_ROOT); } catch (e) {}
    var idbOk = false;
    try { idbOk = typeof indexedDB !== "undefined" && indexedDB !== null; } catch (e) {}
    if (!idbOk) { fallBackToMemory("no IndexedDB"); notifyStorage(false); return; }
    try {
      FS.mount(IDBFS, {}, SAVE_ROOT);
    } catch (e) {
      fallBackToMemory(String(e));
      notifyStorage(false);
      return;
    }
    // Read before main runs, so the title already shows the saved progress.
    addRunDependency("candy-saves");
    var settled = false;
    var settle = function(ok, why) {
      if (settled) return;
      settled = true;
      if (ok) persistent = true;
      else fallBackToMemory(why);
      notifyStorage(ok);
      removeRunDependency("candy-saves");
    };
    try {
      FS.syncfs(true, function(err) { settle(!err, err ? String(err) : ""); });
    } catch (e) {
      settle(false, String(e));
    }
  }

  // The page's script file (URL parameter `script`): the command line names it now, before the
  // runtime reads Module.arguments; the file is written once the file system is there.
  var hasScript = typeof Module.candyScriptText === "string";
  if (hasScript) Module.arguments = (Module.arguments || []).concat(["--script", SCRIPT_FILE]);
  function writeScript() {
    if (!hasScript) return;
    try { FS.mkdirTree("/tmp"); } catch (e) {}
    FS.writeFile(SCRIPT_FILE, Module.candyScriptText);
  }

  // Browsers keep sound off until the player does something: the first tap, click or key
  // resumes the audio context the game's sound device made.
  var gestureSeen = false;
  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function startSoundOnGesture() {
    var events = ["pointerdown", "touchstart", "mousedown", "keydown"];
    var resume = function() {
      gestureSeen = true;
      var ctx = audioContext();
      if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
      if (ctx && ctx.state !== "suspended") {
        events.forEach(function(e) { window.removeEventListener(e, resume, true); });
      }
    };
    events.forEach(function(e) { window.addEventListener(e, resume, true); });
  }

  // A hidden tab is silent (the game also takes it as focus loss, through SDL's window events);
  // sound comes back with the tab once the player has allowed it.
  document.addEventListener("visibilitychange", function() {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden && ctx.state === "running") ctx.suspend();
    else if (!document.hidden && gestureSeen && ctx.state === "suspended") ctx.resume();
  });

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function() {
    // SDL_Delay would suspend the game through Asyncify, which only the page's scripts use.
    ENV["SDL_EMSCRIPTEN_ASYNCIFY"] = "0";
    writeScript();
    mountSaves();
    watchWrites();
    startSoundOnGesture();
  });
  // Leaving the page writes back what is still pending.
  window.addEventListener("pagehide", function() { if (timer) { clearTimeout(timer); syncNow(); } });
})();
