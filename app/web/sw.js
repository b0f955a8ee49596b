// The page's service worker: keeps the files of one build in a cache named by their content, so
// that a later start reads them from the phone and a start without a network plays. A new
// build is fetched in the background (the browser looks at this file at every start) and kept
// beside the old one; it takes over at the next start, once no page of the old build is open
// (never under a page that is loading the old one), and the old build's cache goes. The game's
// save lives in IndexedDB, which nothing here touches.
'use strict';

// The build's name and files with their SHA-256, written by scripts/web-package.mjs.
const kBuild = { version: 'unpackaged', files: [] };
const kCachePrefix = 'facets-';
const kCache = kCachePrefix + kBuild.version;
const kPaths = new Set(kBuild.files.map((file) => file.path));

function scoped(path) {
  return new URL(path, self.registration.scope).href;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file of the build, each checked against its hash: a server halfway through putting up
// another build fails the install, which the browser tries again at a later start.
async function keepBuild() {
  if (kBuild.files.length === 0) {
    throw new Error('this service worker names no build');
  }
  const cache = await caches.open(kCache);
  await Promise.all(kBuild.files.map(async (file) => {
    // The browser's own cache may answer after asking the server (a 304): the page has just
    // downloaded these files.
    const response = await fetch(scoped(file.path), { cache: 'no-cache' });
    if (!response.ok) {
      throw new Error(file.path + ': ' + response.status);
    }
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest !== file.sha256) {
      throw new Error(file.path + ' is not the file of build ' + kBuild.version);
    }
    await cache.put(scoped(file.path), response);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild().catch(async (error) => {
    await caches.delete(kCache);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return;
  }
  let path = url.pathname.slice(scope.pathname.length);
  // The page itself, whatever options its address carries.
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) {
    path = 'index.html';
  }
  if (!kPaths.has(path)) {
    return;
  }
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(scoped(path)))
    .then((kept) => kept || fetch(request)));
});
