// The page's service worker: it keeps the page's files, so that after one visit over http(s)
// the page opens and converts with the server gone (install.js registers it; a page opened from
// a file has none).
//
// The build writes the list of files and the version (a digest of their contents) into the
// copy of this file beside the page, so that any change of any file is a new worker and a new
// cache:
//   kFiles    every file laid out in the page's folder, and './' (the address the page is
//             opened and installed at)
//   kVersion  the digest; the browser sees the worker's own bytes change and installs it
'use strict';

const kFiles = [@RADIXCONV_PAGE_FILES@];
const kVersion = '@RADIXCONV_PAGE_VERSION@';

// One origin may hold several copies of the page (folders of one static host) and other sites'
// caches: a cache is named by this worker's scope, and only this scope's older ones are removed.
const kPrefix = 'radixconv ' + self.registration.scope + ' ';
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
  // Each file from the server, not from the browser's HTTP cache, which may still hold the
  // previous version's; a file that cannot be read fails the install, and the old worker stays.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(kPrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page from the cache, the network where the cache has no answer (a file of a later
// version, an address outside the list). The fragment never reaches here, and a query (a link
// with ?utm=...) does not change the page, so it is ignored.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(request)));
});
