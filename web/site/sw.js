// The game's service worker: the whole site kept on the phone, so that the game starts and plays
// with no network, and a new version replaced in one piece.
//
// SITE (tools/web-site.py writes it) lists every file of this version with its SHA-256. On
// install the worker fills a cache of its own, named by the version, with exactly those files,
// each checked against its digest (taken from an older version's cache when it has not changed,
// else from the host): one file missing or different and the install fails, the
// old version plays on, and the browser tries again later. A worker serves only from its own
// cache, so a page never sees two versions' files. A new version waits until the player takes
// it (the game offers it on the title: the page posts 'take-over') or every page of the game is
// closed; then the old caches are deleted. The player's store is in IndexedDB, which none of
// this touches.
//
// Whatever it serves carries the headers of cross-origin isolation, which the game's workers
// need: a host that cannot send them still runs the game once this worker is in (the page
// reloads itself under it on a first visit).
'use strict';

const SITE = {"version": "unsealed", "files": {}};

const PREFIX = 'loglark-';
const CACHE = PREFIX + SITE.version;
const DIGEST_HEADER = 'X-Loglark-Sha256';
const TYPES = {
  html: 'text/html; charset=utf-8', js: 'text/javascript; charset=utf-8', css: 'text/css; charset=utf-8',
  wasm: 'application/wasm', data: 'application/octet-stream', png: 'image/png', json: 'application/json',
  webmanifest: 'application/manifest+json', txt: 'text/plain; charset=utf-8', svg: 'image/svg+xml',
};

function base() { return new URL('./', self.registration.scope); }
function urlOf(name) { return new URL(name, base()).href; }
function typeOf(name) { return TYPES[name.split('.').pop()] || 'application/octet-stream'; }

async function sha256(bytes) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The bytes of `name` at `digest`: from any version's cache that holds them, else the network.
async function bytesOf(name, digest, others) {
  for (const cache of others) {
    const hit = await cache.match(urlOf(name));
    if (hit && hit.headers.get(DIGEST_HEADER) === digest) return hit.arrayBuffer();
  }
  // What the page itself just loaded is in the HTTP cache: asked again (a host's ETag makes
  // that cheap), and only when that is not this version's file, from the host afresh.
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(urlOf(name), {cache: mode, credentials: 'same-origin'});
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const bytes = await response.arrayBuffer();
    if (await sha256(bytes) === digest) return bytes;
  }
  throw new Error(name + ' on the host is not the file of this version (the site is being changed?)');
}

async function fill() {
  const names = Object.keys(SITE.files);
  if (!names.length) throw new Error('this worker was never sealed (tools/web-site.py)');
  const others = [];
  for (const key of await caches.keys()) {
    if (key.startsWith(PREFIX) && key !== CACHE) others.push(await caches.open(key));
  }
  // A cache of this name left by an install that stopped half way holds checked files only.
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(names.map(async (name) => {
      const digest = SITE.files[name];
      const had = await cache.match(urlOf(name));
      if (had && had.headers.get(DIGEST_HEADER) === digest) return;
      const bytes = await bytesOf(name, digest, others);
      await cache.put(urlOf(name), new Response(bytes, {
        status: 200,
        headers: {'Content-Type': typeOf(name), [DIGEST_HEADER]: digest},
      }));
    }));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => { event.waitUntil(fill()); });

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over') self.skipWaiting();
  if (event.data && event.data.type === 'version' && event.ports[0]) event.ports[0].postMessage(SITE.version);
});

// The response with the headers of cross-origin isolation; what the browser already decoded
// loses its encoding.
function isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  headers.delete(DIGEST_HEADER);
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

// The site's file a request asks for, or null: the page itself for the site's address with any
// query (the options), the files by their path.
function siteFile(request) {
  const url = new URL(request.url);
  const root = base();
  if (url.origin !== root.origin || !url.pathname.startsWith(root.pathname)) return null;
  let name = decodeURIComponent(url.pathname.slice(root.pathname.length));
  if (name === '') name = 'index.html';
  return Object.prototype.hasOwnProperty.call(SITE.files, name) ? name : null;
}

async function serve(request, name) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(urlOf(name));
  // Not there (storage cleared under a live worker): as a plain host would answer.
  return isolated(hit || await fetch(request));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const name = siteFile(request);
  if (name) {
    event.respondWith(serve(request, name));
  } else if (new URL(request.url).origin === self.location.origin) {
    // Other files of the host (a replay the address names): the network, isolated as the rest.
    event.respondWith(fetch(request).then(isolated));
  }
});
