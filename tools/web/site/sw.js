// Offline play: keeps a copy of the site so the game starts without a network after the first
// visit. Requests go to the network first (a rebuilt game is never mixed with old files), and
// the copy is renewed only when a file changed; without a network the copy answers.
"use strict";

// Bump when the list below or this worker's behaviour changes: the old copy is then dropped.
var CACHE = "candy-shot-v1";
var PREFIX = "candy-shot-";

// The page itself: needed before anything shows, cached at install or not at all.
var SHELL = [
  "./", "index.html", "web.js", "style.css", "manifest.webmanifest",
  "logo.png", "ball.png", "backdrop.png",
  "icons/icon-48.png", "icons/icon-128.png", "icons/icon-192.png", "icons/icon-512.png",
];
// The game: large; usually already in the HTTP cache from the visit that installed the worker,
// and cached later from the network if that fails now.
var GAME = ["candy-shot.js", "candy-shot.wasm", "candy-shot.data"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SHELL).then(function () {
      return Promise.all(GAME.map(function (name) {
        // The copy the page has just used, from the HTTP cache when it is there.
        return fetch(name, { cache: "force-cache" }).then(function (response) {
          if (response.ok) return cache.put(name, response);
        }).catch(function () {});
      }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// Two copies are the same file when the server's validators say so.
function sameFile(a, b) {
  var tag = a.headers.get("ETag");
  if (tag) return tag === b.headers.get("ETag");
  var modified = a.headers.get("Last-Modified");
  return !!modified && modified === b.headers.get("Last-Modified") &&
    a.headers.get("Content-Length") === b.headers.get("Content-Length");
}

function keep(cache, key, response) {
  return cache.match(key).then(function (cached) {
    if (!cached || !sameFile(cached, response)) return cache.put(key, response);
  });
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || request.headers.has("Range")) return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every address of the page (any URL parameters) is the one index.html.
  var key = request.mode === "navigate" ? new URL("index.html", self.registration.scope).href : url.href;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return fetch(request).then(function (response) {
      if (response.ok && response.type === "basic") {
        event.waitUntil(keep(cache, key, response.clone()).catch(function () {}));
      }
      return response;
    }, function (networkError) {
      return cache.match(key).then(function (cached) {
        if (cached) return cached;
        throw networkError;
      });
    });
  }));
});
