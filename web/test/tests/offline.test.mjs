// The game as an app on a phone's home screen: its manifest and icons, the service worker that
// keeps the whole site for play with no network, and a new version that replaces the old one
// whole, offered on the title, with the player's store untouched.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {decodePng} from '../png.mjs';
import {cssPoint, launch, openGame, query, root, serve, site, stillButton, tempProfile, waitForGame} from '../support.mjs';

// The version and files sealed into a site's sw.js.
function sealed(dir) {
  const line = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').split('\n').find((l) => l.startsWith('const SITE = '));
  return JSON.parse(line.slice('const SITE = '.length, -1));
}
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// What the page's caches hold: each cache's name and, for each file, the digest of its bytes.
async function caches(page) {
  return page.evaluate(async () => {
    const hex = async (b) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', b)),
                                        (x) => x.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const name of await self.caches.keys()) {
      const cache = await self.caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const file = new URL(request.url).pathname.split('/').pop();
        out[name][file] = await hex(await (await cache.match(request)).arrayBuffer());
      }
    }
    return out;
  });
}
// Until the service worker runs this page's site.
async function workerActive(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated');
  }, {timeout: 300_000, polling: 200});
}
// A copy of the built site to change.
function copySite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'loglark-site-'));
  fs.cpSync(site, dir, {recursive: true});
  return dir;
}
function seal(dir) {
  execFileSync('python3', [path.join(root, 'tools', 'web-site.py'), '--seal', dir], {stdio: 'ignore'});
}

describe('the installed app', () => {
  let server;
  before(async () => { server = await serve(); });
  after(async () => { await server?.close(); });

  test('its manifest parses and lists the game\'s icons, each at its size, and the page is installable', async () => {
    const {browser} = await launch();
    try {
      const page = (await browser.pages())[0];
      await openGame(browser, server.url, {page});
      await workerActive(page);
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const m = JSON.parse(manifest.data);
      assert.equal(m.name, 'Loglark');
      assert.equal(m.short_name, 'Loglark');
      assert.equal(m.display, 'fullscreen');
      assert.equal(m.orientation, 'landscape');
      // Opened from the home screen it starts as a new visit: no options in its address.
      assert.equal(new URL(m.start_url, manifest.url).href, server.url);
      for (const c of [m.theme_color, m.background_color]) assert.match(c, /^#[0-9a-f]{6}$/);
      assert.equal(await page.$eval('meta[name=theme-color]', (e) => e.content), m.theme_color);
      assert.match(await page.$eval('meta[name=viewport]', (e) => e.content), /user-scalable=no/);

      const sizes = new Set();
      for (const icon of m.icons) {
        const response = await page.evaluate(async (src) => {
          const r = await fetch(src);
          return {ok: r.ok, type: r.headers.get('Content-Type'), bytes: Array.from(new Uint8Array(await r.arrayBuffer()))};
        }, new URL(icon.src, manifest.url).href);
        assert.ok(response.ok, icon.src);
        assert.equal(response.type, 'image/png', icon.src);
        const png = decodePng(Buffer.from(response.bytes));
        assert.equal(png.width + 'x' + png.height, icon.sizes, icon.src);
        sizes.add(icon.sizes + ' ' + icon.purpose);
      }
      for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.has(wanted), wanted);
      // A maskable icon fills its square; a plain one has clear corners.
      const corner = (file) => decodePng(fs.readFileSync(path.join(site, file))).pixels[3];
      assert.equal(corner('icon-maskable-512.png'), 255);
      assert.equal(corner('icon-512.png'), 0);

      const installable = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installable.installabilityErrors, []);
    } finally {
      await browser.close();
    }
  });

  test('the service worker keeps the whole site: with no network a reload starts the game and plays a run',
       async () => {
    const dir = copySite();
    const own = await serve(dir);
    const {browser} = await launch();
    try {
      const context = await browser.createBrowserContext();
      const url = own.url + query({headless: true, autoplay: 1, seed: 5, trace: 'console'});
      const first = await openGame(context, url);
      assert.equal(await first.log.exit(), 0);
      await workerActive(first.page);
      const {version, files} = sealed(dir);
      const held = await caches(first.page);
      assert.deepEqual(Object.keys(held), ['loglark-' + version]);
      const wanted = Object.fromEntries(Object.entries(files).map(([f, d]) => [f.split('/').pop(), d]));
      assert.deepEqual(held['loglark-' + version], wanted, 'every file of the site, each as sealed');

      // No host and no network.
      await own.close();
      await first.page.setOfflineMode(true);
      const messages = first.log.messages.length;
      await first.page.reload();
      const exit = await first.log.waitFor(/^loglark: exit -?\d+$/, {seen: false});
      assert.equal(exit.text, 'loglark: exit 0');
      const again = first.log.messages.slice(messages).filter((m) => /^\d+\t/.test(m.text)).map((m) => m.text);
      assert.ok(again.some((l) => l.split('\t')[1] === 'run'), 'a run played offline');
      assert.deepEqual(first.log.errors, []);
      await context.close();
    } finally {
      await browser.close();
      await own.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });

  test('a new version replaces the cache whole, is offered on the title, and leaves the store alone', async () => {
    const dir = copySite();
    const own = await serve(dir);
    const {browser} = await launch({profile: tempProfile()});
    try {
      const page = (await browser.pages())[0];
      // Version 1, and coins won with it.
      let game = await openGame(browser, own.url + query({headless: true, autoplay: 1, seed: 8}), {page});
      assert.equal(await game.log.exit(), 0);
      await workerActive(page);
      await page.evaluate(() => Module.loglarkSynced());
      const v1 = sealed(dir).version;

      // Version 2 on the host: one file changed.
      fs.appendFileSync(path.join(dir, 'page.css'), '\n/* the second version */\n');
      seal(dir);
      const v2 = sealed(dir);
      assert.notEqual(v2.version, v1);

      game = await openGame(browser, own.url + query({seed: 8, trace: 'console'}), {page});
      const offered = await waitForGame(page, (s) => s.state === 'Prepare' && /new version of Loglark/.test(s.message) &&
                                                    s.buttons.some((b) => b.window === 'UiMsg' && b.name === 'BtnOk'),
                                        {what: 'the new version offered'});
      const coins = offered.coins;
      assert.ok(coins > 0, 'the first version\'s coins');
      // Fetched whole beside the old one, which still serves the page: never a mix.
      const waiting = await caches(page);
      assert.deepEqual(Object.keys(waiting).sort(), ['loglark-' + v1, 'loglark-' + v2.version].sort());
      assert.equal(waiting['loglark-' + v2.version]['page.css'], sha256(fs.readFileSync(path.join(dir, 'page.css'))));
      assert.doesNotMatch(await page.evaluate(async () => (await fetch('page.css')).text()), /second version/);

      // Taken: the page starts again, all of it the new version's, the old cache gone.
      const ok = await stillButton(page, 'UiMsg', 'BtnOk');
      const at = await cssPoint(page, ok.rect);
      const reloaded = page.waitForNavigation({timeout: 300_000});
      await page.touchscreen.tap(at.x, at.y);
      await reloaded;
      const after = await waitForGame(page, (s) => s.state === 'Prepare', {what: 'the new version\'s title'});
      assert.equal(after.coins, coins, 'the store is untouched');
      assert.match(await page.evaluate(async () => (await fetch('page.css')).text()), /second version/);
      const now = await caches(page);
      assert.deepEqual(Object.keys(now), ['loglark-' + v2.version]);
      const wanted = Object.fromEntries(Object.entries(v2.files).map(([f, d]) => [f.split('/').pop(), d]));
      assert.deepEqual(now['loglark-' + v2.version], wanted);
      assert.equal(after.message, '', 'offered once');

      // A third version whose new file on the host is not the sealed one (a site caught half
      // copied): not installed, the second plays on. (Unchanged files come from the second's
      // cache, so only a changed one can be caught so.)
      fs.appendFileSync(path.join(dir, 'index.html'), '\n<!-- the third version -->\n');
      seal(dir);
      fs.appendFileSync(path.join(dir, 'index.html'), '\n<!-- changed after sealing -->\n');
      const failed = await page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        const found = new Promise((resolve) => r.addEventListener('updatefound', () => {
          const w = r.installing;
          w.addEventListener('statechange', () => { if (w.state === 'redundant' || w.state === 'installed') resolve(w.state); });
        }));
        await r.update().catch(() => {});
        return found;
      });
      assert.equal(failed, 'redundant');
      assert.deepEqual(Object.keys(await caches(page)), ['loglark-' + v2.version]);
    } finally {
      await browser.close();
      await own.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });
});
