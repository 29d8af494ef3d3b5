// The service worker that keeps the site working offline after its first
// visit: the site's files are kept on install, every answer from the
// network refreshes them, and without a network the kept ones answer (a
// page address with any query is the page).
var Kept = 'geometry-demos';
importScripts('catalogue.js');
var Files = ['./', 'index.html', 'page.js', 'share.js', 'page.css', 'catalogue.js', 'demos.js',
             'demos.wasm'].concat(DemoCatalogue.map(function (d) {
  return 'gallery/' + d.name + '.png';
}));

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Kept).then(function (cache) { return cache.addAll(Files); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (answer) {
    if (answer.ok) {
      var copy = answer.clone();
      caches.open(Kept).then(function (cache) { return cache.put(request, copy); });
    }
    return answer;
  }, function (offline) {
    return caches.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then(function (kept) { return kept || Promise.reject(offline); });
  }));
});
