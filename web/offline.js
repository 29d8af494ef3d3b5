// The service worker that keeps the site working offline after its first
// visit, and quick on a poor network: the site's files are kept on install
// and answered from the store, a page address with any query being the page.
// Version is the build's digest of the site's files: a site built anew is a
// new worker, which keeps the new files and drops the old ones.
var Version = '@SITE_VERSION@';
var Kept = 'geometry-demos-' + Version;
importScripts('catalogue.js');
var Files = ['./', 'index.html', 'page.js', 'share.js', 'page.css', 'catalogue.js', 'demos.js',
             'demos.wasm'].concat(DemoCatalogue.map(function (d) {
  return 'gallery/' + d.name + '.png';
}));

// From the server itself, not from the browser's own cache of the files
// (which may still hold the site as it was).
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Kept).then(function (cache) {
    return cache.addAll(Files.map(function (file) {
      return new Request(file, { cache: 'reload' });
    }));
  })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('geometry-demos-') === 0 && name !== Kept;
    }).map(function (old) { return caches.delete(old); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // Matched in this version's store only (opening it would make it again
  // after a newer worker has dropped it).
  event.respondWith(caches.match(request, { cacheName: Kept,
                                            ignoreSearch: request.mode === 'navigate' })
    .then(function (kept) { return kept || fetch(request); }));
});
