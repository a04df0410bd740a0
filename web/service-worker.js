// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Keeps the site on the player's device after a first visit, so the game
// starts with no network. tools/make_web_offline.py fills in the
// version and the build (a digest of the site's files) and lists the files;
// a new build is a new worker with a cache of its own, which replaces the
// old cache whole.
//
// The new worker waits, as the browser has it, until no page of the old one
// is open: a page loaded from one build never takes a file from another,
// and a game (and its replay) runs on the build it started with. Requests
// for anything else (the board's pages, other sites) go to the network as
// if there were no worker.
var VERSION = '@VERSION@';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var PREFIX = 'tessel-site-';
var CACHE = PREFIX + VERSION + '-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server, so no file of an older build comes from the
    // browser's own cache; a file the page has just loaded is not sent again.
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The site's own files, from this build's cache; the folder itself is its
// index.html.
var scope = new URL(self.registration.scope);
var kept = {};
FILES.forEach(function (file) { kept[new URL(file, scope).pathname] = file; });
kept[scope.pathname] = 'index.html';

self.addEventListener('fetch', function (event) {
  var request = event.request, url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || !(url.pathname in kept))
    return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(kept[url.pathname]).then(function (found) {
      return found || fetch(request);
    });
  }));
});
