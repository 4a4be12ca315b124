// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps the page's files, so the game plays
// offline after a first visit. Every request still goes to the server first
// (a page published anew is played anew); the kept copy answers only when
// the server cannot be reached. The editor's module is kept once fetched.
var kept_files = 'ledgeshot-page';
var first_visit = ['./', 'index.html', 'page.js', 'share.js', 'editor.js', 'touch.js', 'key_names.js',
                   'ledgeshot.js.gz', 'ledgeshot.wasm.gz', 'ledgeshot.data.gz', 'manifest.json',
                   'ledgeshot-64.png', 'ledgeshot-192.png', 'ledgeshot-512.png'];

self.addEventListener('install', function(event) {
  var requests = first_visit.map(function(name) { return new Request(name, {cache: 'force-cache'}); });
  event.waitUntil(caches.open(kept_files).then(function(cache) { return cache.addAll(requests); })
    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(kept_files).then(function(cache) { cache.put(request, copy); });
    }
    return response;
  }, function(offline) {
    return caches.match(request, {ignoreSearch: true}).then(function(kept) {
      if (kept) return kept;
      throw offline;
    });
  }));
});
