// The page around the web build: checks the browser can run the game, turns the URL into the
// game's command line, shows the loading bar and every failure as a panel, and gives scripts
// window.CandyShot. candy-shot.js is loaded last and reads the global Module set up here.
(function () {
  "use strict";

  var params = new URLSearchParams(location.search);

  var TEXT = {
    en: {
      loading: "Loading…",
      loadingPercent: "Loading… {0} %",
      starting: "Starting…",
      turn: "Turn your phone sideways",
      storage: "Your progress will not be kept in this browser.",
      fullscreen: "Full screen",
      retry: "Try again",
      again: "Play again",
      cannotStart: "Candy Shot can't start",
      stopped: "Candy Shot stopped",
      ended: "Thanks for playing!",
      endedText: "The game has closed.",
      noWasm: "This browser cannot run the game: it has no WebAssembly. Please update it, or try another browser.",
      noWebGL: "This browser cannot show the game: WebGL is turned off or not available. Turn on hardware acceleration, update the browser, or try another one.",
      loadFailed: "A file of the game could not be loaded: {0}. Check the connection and try again.",
      scriptFailed: "The script {0} could not be loaded: {1}.",
      scriptOrigin: "The script must be a file served beside the page: {0}.",
      contextLost: "The browser took the game's graphics away (WebGL context lost).",
      exited: "The game stopped with code {0}.",
      crashed: "Something went wrong inside the game.",
    },
    ko: {
      loading: "불러오는 중…",
      loadingPercent: "불러오는 중… {0} %",
      starting: "시작하는 중…",
      turn: "휴대폰을 가로로 돌려 주세요",
      storage: "이 브라우저에서는 진행 상황이 저장되지 않아요.",
      fullscreen: "전체 화면",
      retry: "다시 시도",
      again: "다시 하기",
      cannotStart: "캔디 샷을 시작할 수 없어요",
      stopped: "캔디 샷이 멈췄어요",
      ended: "플레이해 주셔서 고마워요!",
      endedText: "게임이 종료되었어요.",
      noWasm: "이 브라우저는 WebAssembly를 지원하지 않아 게임을 실행할 수 없어요. 브라우저를 업데이트하거나 다른 브라우저를 사용해 주세요.",
      noWebGL: "이 브라우저에서는 WebGL을 사용할 수 없어 게임을 표시할 수 없어요. 하드웨어 가속을 켜거나 브라우저를 업데이트하거나 다른 브라우저를 사용해 주세요.",
      loadFailed: "게임 파일을 불러오지 못했어요: {0}. 연결을 확인하고 다시 시도해 주세요.",
      scriptFailed: "스크립트 {0}을(를) 불러오지 못했어요: {1}.",
      scriptOrigin: "스크립트는 페이지와 같은 곳에 있는 파일이어야 해요: {0}.",
      contextLost: "브라우저가 게임의 그래픽을 중단했어요 (WebGL 컨텍스트 손실).",
      exited: "게임이 코드 {0}(으)로 멈췄어요.",
      crashed: "게임 안에서 문제가 생겼어요.",
    },
  };

  function pickLanguage() {
    var asked = (params.get("lang") || "").toLowerCase();
    if (asked === "ko" || asked === "en") return asked;
    return (navigator.language || "").toLowerCase().indexOf("ko") === 0 ? "ko" : "en";
  }

  var lang = pickLanguage();
  var text = TEXT[lang];
  function say(key) {
    var args = Array.prototype.slice.call(arguments, 1);
    return text[key].replace(/\{(\d)\}/g, function (_, i) { return String(args[i]); });
  }

  function $(id) { return document.getElementById(id); }
  var canvas = $("canvas");
  var loading = $("loading");
  var bar = loading.querySelector(".bar");
  var loadingText = loading.querySelector(".loading-text");

  document.documentElement.lang = lang;
  document.querySelectorAll("[data-text]").forEach(function (el) { el.textContent = say(el.dataset.text); });

  // ---- Failures: one panel, the first failure wins (later ones are its consequences). ----

  var failed = false;
  var recentErrors = [];  // the game's last stderr lines, shown with a failure

  function showProblem(title, message, button) {
    if (failed) return;
    failed = true;
    $("problem-title").textContent = title;
    $("problem-message").textContent = message;
    var detail = $("problem-detail");
    var lines = recentErrors.filter(function (line) { return line.replace(/^\[\w+\] /, "") !== message; });
    if (lines.length) {
      detail.textContent = lines.join("\n");
      detail.hidden = false;
    }
    var retry = $("problem-retry");
    retry.textContent = button || say("retry");
    retry.onclick = function () { location.reload(); };
    loading.hidden = true;
    $("problem").hidden = false;
    rejectAll(new Error(message));
  }

  // The game's own fatal messages come before the first frame (it cannot start) or after it
  // (it was closed, or lost what it draws with).
  function fatal(message) { showProblem(say(started ? "stopped" : "cannotStart"), message); }

  // ---- window.CandyShot: the automation API. ----

  var readyResolve, readyReject;
  var ready = new Promise(function (resolve, reject) { readyResolve = resolve; readyReject = reject; });
  ready.catch(function () {});  // a failed start is shown on the page; awaiting callers still see it
  var pending = {};  // script ticket -> {resolve, reject}
  var started = false;

  function rejectAll(error) {
    readyReject(error);
    Object.keys(pending).forEach(function (ticket) { pending[ticket].reject(error); });
    pending = {};
  }

  function requireGame() {
    if (failed) throw new Error("the game is not running");
    if (!started) throw new Error("the game has not started yet (await CandyShot.ready)");
  }

  function toBase64(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 0x8000) {
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
    }
    return btoa(parts.join(""));
  }

  // The exports are called directly, not through ccall: while the game waits inside a frame
  // (an Asyncify sleep), ccall would hand back a Promise of the sleeping call's result.
  function exported(name) {
    var fn = Module["_" + name];
    if (typeof fn !== "function") throw new Error("the game does not export " + name);
    return fn;
  }

  function withCString(text, use) {
    if (typeof Module._malloc !== "function") return Module.ccall(use.exportName, "number", ["string"], [text]);
    var size = Module.lengthBytesUTF8(text) + 1;
    var at = Module._malloc(size);
    if (!at) throw new Error("out of memory for the script text");
    try {
      Module.stringToUTF8(text, at, size);
      return use(at);
    } finally {
      Module._free(at);
    }
  }

  function runScript(text) {
    var run = function (at) { return exported("candy_run_script")(at); };
    run.exportName = "candy_run_script";
    return withCString(text, run);
  }

  window.CandyShot = {
    ready: ready,
    state: function () {
      requireGame();
      return JSON.parse(Module.UTF8ToString(exported("candy_state_json")()));
    },
    run: function (script) {
      return new Promise(function (resolve, reject) {
        requireGame();
        var ticket = runScript(String(script));
        if (!ticket) {
          reject(new Error(Module.UTF8ToString(exported("candy_last_error")())));
          return;
        }
        pending[ticket] = { resolve: resolve, reject: reject };
      });
    },
    screenshot: function () {
      requireGame();
      var at = exported("candy_screenshot_png")();
      var size = exported("candy_screenshot_size")();
      if (!at || size <= 0) throw new Error(Module.UTF8ToString(exported("candy_last_error")()) || "no frame to capture");
      return "data:image/png;base64," + toBase64(Module.HEAPU8.subarray(at, at + size));
    },
  };

  // ---- The loading bar. ----

  var dependenciesSeen = 0;
  function setProgress(fraction, label) {
    fraction = Math.max(0, Math.min(1, fraction));
    bar.style.setProperty("--progress", fraction.toFixed(3));
    bar.setAttribute("aria-valuenow", String(Math.round(fraction * 100)));
    loadingText.textContent = label;
  }

  function setStatus(status) {
    if (failed || started) return;
    // The data package reports "Downloading data... (loaded/total)".
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
    if (m && Number(m[2]) > 0) {
      var fraction = Number(m[1]) / Number(m[2]);
      setProgress(fraction, say("loadingPercent", Math.floor(fraction * 100)));
    } else if (status && /^Running/.test(status)) {
      setProgress(1, say("starting"));
    }
  }

  function monitorRunDependencies(left) {
    if (failed || started) return;
    dependenciesSeen = Math.max(dependenciesSeen, left);
    if (left === 0 && dependenciesSeen > 0) setProgress(1, say("starting"));
  }

  function firstFrame() {
    if (started || failed) return;
    started = true;
    if (window.performance && performance.mark) performance.mark("candy-first-frame");  // for the figures
    loading.classList.add("done");
    setTimeout(function () { loading.hidden = true; }, 400);
    placeFullscreenButton();
    registerServiceWorker();
    readyResolve(true);
  }

  // ---- Notices, the portrait card and the fullscreen button. ----

  var noticeTimer = 0;
  function showNotice(message, seconds) {
    var notice = $("notice");
    notice.textContent = message;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, seconds * 1000);
  }

  var portrait = window.matchMedia("(orientation: portrait)");
  var coarse = window.matchMedia("(pointer: coarse)");
  function isTouchDevice() { return navigator.maxTouchPoints > 0 || coarse.matches; }
  function checkOrientation() {
    $("turn").hidden = !(portrait.matches && isTouchDevice());
  }

  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement || null; }
  function fullscreenAvailable() {
    var el = $("game");
    return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled) &&
      !!(el.requestFullscreen || el.webkitRequestFullscreen);
  }

  function toggleFullscreen() {
    var el = $("game");
    if (fullscreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var request = el.requestFullscreen ? el.requestFullscreen({ navigationUI: "hide" }) : el.webkitRequestFullscreen();
    Promise.resolve(request).then(function () {
      // Phones: hold the game sideways while it fills the screen (not every browser may).
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(function () {});
    canvas.focus();
  }

  // In a letterbox bar when one is wide enough, so it never covers the game; else the corner.
  function placeFullscreenButton() {
    var button = $("fullscreen");
    button.classList.toggle("active", !!fullscreenElement());
    var w = window.innerWidth, h = window.innerHeight;
    var sideBar = (w - h * 16 / 9) / 2, topBar = (h - w * 9 / 16) / 2;
    var size = 44, margin = 10;
    button.style.left = button.style.top = button.style.right = button.style.bottom = "";
    if (sideBar >= size + 2 * margin) {
      button.style.right = Math.round((sideBar - size) / 2) + "px";
      button.style.top = margin + "px";
    } else if (topBar >= size + 2 * margin) {
      button.style.right = margin + "px";
      button.style.top = Math.round((topBar - size) / 2) + "px";
    }
  }

  function setUpPage() {
    checkOrientation();
    [portrait, coarse].forEach(function (query) {
      if (query.addEventListener) query.addEventListener("change", checkOrientation);
      else query.addListener(checkOrientation);  // Safari before 14
    });
    window.addEventListener("resize", function () { checkOrientation(); placeFullscreenButton(); });
    if (fullscreenAvailable()) {
      var button = $("fullscreen");
      button.title = say("fullscreen");
      button.setAttribute("aria-label", say("fullscreen"));
      button.hidden = false;
      button.addEventListener("click", toggleFullscreen);
      document.addEventListener("fullscreenchange", placeFullscreenButton);
      document.addEventListener("webkitfullscreenchange", placeFullscreenButton);
      placeFullscreenButton();
    }
    // A right click is the game's "give up the aim", not the browser's menu.
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    canvas.addEventListener("webglcontextlost", function () { showProblem(say("stopped"), say("contextLost")); });
  }

  // ---- Before loading: can this browser run it at all? ----

  function hasWebAssembly() {
    return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
  }

  function hasWebGL() {
    try {
      var probe = document.createElement("canvas");
      var gl = probe.getContext("webgl2") || probe.getContext("webgl");
      if (!gl) return false;
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();  // the game makes its own context; free this one now
      return true;
    } catch (e) {
      return false;
    }
  }

  // ---- The game's command line from the URL. ----

  function gameArguments() {
    var args = [];
    [["scene", "--scene"], ["level", "--level"], ["seed", "--seed"], ["ads", "--ads"]].forEach(function (p) {
      var value = params.get(p[0]);
      if (value !== null && value !== "") args.push(p[1], value);
    });
    args.push("--lang", lang);
    return args;
  }

  // Only a file of this site: a link must not make the page fetch and run someone else's script.
  function fetchScript(name) {
    var url;
    try {
      url = new URL(name, location.href);
    } catch (e) {
      return Promise.reject(new Error(say("scriptOrigin", name)));
    }
    if (url.origin !== location.origin) return Promise.reject(new Error(say("scriptOrigin", name)));
    return fetch(url.href, { cache: "no-cache" }).then(function (response) {
      if (!response.ok) throw new Error(say("scriptFailed", name, response.status + " " + response.statusText));
      return response.text();
    }, function (error) {
      throw new Error(say("scriptFailed", name, error.message));
    });
  }

  function printErr(line) {
    recentErrors.push(String(line));
    if (recentErrors.length > 6) recentErrors.shift();
    // stderr is the game's log: only its error lines are page errors.
    line = String(line);
    if (/^\[error\]/.test(line)) console.error(line);
    else if (/^\[warning\]/.test(line)) console.warn(line);
    else console.log(line);
  }

  function loadGame(scriptText) {
    var Module = {
      canvas: canvas,
      arguments: gameArguments(),
      locateFile: function (path) { return path; },
      setStatus: setStatus,
      monitorRunDependencies: monitorRunDependencies,
      print: function (line) { console.log(line); },
      printErr: printErr,
      onAbort: function (what) {
        what = what ? String(what) : "";
        if (!started && /wasm/i.test(what) && /fetch|load/i.test(what)) fatal(say("loadFailed", "candy-shot.wasm"));
        else showProblem(say("stopped"), say("crashed") + (what ? " (" + what + ")" : ""));
      },
      onExit: function (code) {
        if (code === 0) showProblem(say("ended"), say("endedText"), say("again"));
        else showProblem(say("stopped"), say("exited", code));
      },
      onCandyFirstFrame: firstFrame,
      onCandyFatal: function (message) { fatal(String(message)); },
      onCandyStorage: function (persistent) { if (!persistent) showNotice(say("storage"), 6); },
      onCandyScriptDone: function (ticket, ok, message) {
        var waiter = pending[ticket];
        if (!waiter) return;
        delete pending[ticket];
        if (typeof message === "number") message = message ? Module.UTF8ToString(message) : "";
        if (ok) waiter.resolve(true);
        else waiter.reject(new Error(message || "the script stopped"));
      },
    };
    if (scriptText !== null) Module.candyScriptText = scriptText;
    window.Module = Module;

    var script = document.createElement("script");
    script.src = "candy-shot.js";
    script.async = true;
    script.onerror = function () { fatal(say("loadFailed", "candy-shot.js")); };
    document.body.appendChild(script);
  }

  // A failed download inside candy-shot.js (the wasm, the data package) surfaces as an error
  // event or a rejected promise; before the first frame that means the game cannot start.
  function watchLoadFailures() {
    window.addEventListener("error", function (e) {
      if (started) return;
      if (e.target && e.target.tagName === "SCRIPT") fatal(say("loadFailed", e.target.src.split("/").pop()));
      else if (e.target && e.target !== window) return;  // a picture of the page: not the game's
      else if (e.message) {
        var message = String(e.message).replace(/^Uncaught /, "");
        var download = /NetworkError for: (\S+)/.exec(message);  // the data package's request
        fatal(download ? say("loadFailed", download[1]) : say("crashed") + " (" + message + ")");
      }
    }, true);
    window.addEventListener("unhandledrejection", function (e) {
      if (started) return;
      // The game's one fetch() of its own is the wasm (the data package comes by XHR).
      if (e.reason instanceof TypeError) fatal(say("loadFailed", "candy-shot.wasm"));
      else fatal(say("crashed") + " (" + (e.reason && e.reason.message ? e.reason.message : String(e.reason)) + ")");
    });
  }

  // A few seconds after the first frame: the game's files are in the HTTP cache by then (and
  // written out), so the worker's copy of them costs no second download on a first visit.
  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    setTimeout(function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("offline play is not available: " + error.message);
      });
    }, 3000);
  }

  function start() {
    setUpPage();
    if (!hasWebAssembly()) return fatal(say("noWasm"));
    if (!hasWebGL()) return fatal(say("noWebGL"));
    watchLoadFailures();
    var scriptName = params.get("script");
    if (!scriptName) return loadGame(null);
    fetchScript(scriptName).then(loadGame, function (error) { fatal(error.message); });
  }

  start();
})();
