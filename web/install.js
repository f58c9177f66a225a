// Installing the page: over http(s) the page links its manifest (manifest.webmanifest), so that
// a phone can add it to its home screen, and registers a service worker (sw.js) that keeps the
// page's files, so that after one visit the page opens and converts with the server gone. A page
// opened from a file needs neither and has no origin a worker could belong to; there this script
// does nothing at all (a manifest linked there is refused by Chromium as a cross-origin request,
// which it reports as an error).
//
// A classic script, like page.js; it touches nothing of the form.
'use strict';

(function () {
  const served = location.protocol === 'https:' || location.protocol === 'http:';
  if (!served) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  // After the page's own work: the worker's first filling of its cache reads every file again,
  // and the first conversion should not wait behind it.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      // The page works without it, only not offline; a warning, not an error, says why.
      console.warn('Страница не будет работать без сети: ' + error.message);
    });
  });
})();
