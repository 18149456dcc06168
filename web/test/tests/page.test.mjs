// The page in a real browser: it loads clean, draws the title, takes a tap, keeps a second tab
// out and says so when the browser cannot run it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {decodePng, share} from '../png.mjs';
import {launch, openGame, patience, query, serve, waitUntil} from '../support.mjs';

const sky = (r, g, b) => b > 150 && b > r + 30;
const green = (r, g, b) => g > r + 40 && g > b + 40;

// The title at 1280 x 720: sky above, and the green play button in the bottom middle.
function titleShown(png) {
  const image = decodePng(png);
  return share(image, {x: 320, y: 20, w: 640, h: 80}, sky) > 0.5 &&
         share(image, {x: 520, y: 640, w: 80, h: 30}, green) > 0.8;
}

// Screenshots until the title is there, or `timeout` has passed; the last one when it never is.
// (Nothing is evaluated in the page meanwhile: puppeteer's evaluations count as the player's
// gestures.)
async function waitForTitle(page, timeout = patience) {
  const deadline = Date.now() + timeout;
  let png;
  do {
    png = await page.screenshot({type: 'png'});
    if (titleShown(png)) return {shown: true, png};
  } while (Date.now() < deadline);
  return {shown: false, png};
}

describe('the page', () => {
  let server, browser;
  before(async () => {
    server = await serve();
    ({browser} = await launch());
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  test('loads with no console error and no failed request, and draws the title', async () => {
    const context = await browser.createBrowserContext();
    const {page, log} = await openGame(context, server.url);
    const title = await waitForTitle(page);
    assert.ok(title.shown, 'the title was never drawn (sky and play button)');
    // A blank or black canvas has one colour; the title has many.
    const image = decodePng(title.png);
    const colours = new Set();
    for (let i = 0; i < image.pixels.length; i += 4 * 97) colours.add(image.pixels.readUInt32BE(i));
    assert.ok(colours.size > 200, 'only ' + colours.size + ' colours on the title');
    assert.deepEqual(log.errors, []);
    assert.deepEqual(log.failed, []);
    assert.deepEqual(log.messages.filter((m) => m.type === 'error'), []);
    assert.equal(await page.evaluate(() => document.getElementById('status').hidden), true);
    await context.close();
  });

  test('a touch tap on the play button starts a run, and the sound', async () => {
    const context = await browser.createBrowserContext();
    const {page, log} = await openGame(context, server.url + query({seed: 3, trace: 'console'}), {touch: true});
    assert.ok((await waitForTitle(page)).shown, 'the title was never drawn (sky and play button)');
    // Browsers hold a page's sound until a tap or a key (an evaluation is a gesture, but starts
    // nothing).
    const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    assert.equal(await sound(), 'suspended');
    // The button takes taps once its entrance is over, which the page does not tell: a tap
    // that starts the run is traced in its own frame, so a tap with no run after a while came
    // too early and is made again, until the deadline (SwiftShader draws a few frames a second).
    const deadline = Date.now() + patience;
    let started = false, taps = 0;
    while (!started && Date.now() < deadline) {
      await page.touchscreen.tap(640, 655);
      ++taps;
      started = await log.waitFor(/^\d+\tstate\tto=GameReady\tfrom=Prepare$/, {timeout: 20_000}).then(() => true, () => false);
    }
    assert.ok(started, taps + ' taps in ' + patience + ' ms did not start a run; last messages: ' +
                       JSON.stringify(log.messages.slice(-5)));
    await log.waitFor(/^\d+\tstate\tto=PLAY\tfrom=GameReady$/);
    await waitUntil(page, () => Module.SDL2.audioContext.state === 'running', 'the sound running after the tap');
    assert.deepEqual(log.messages.filter((m) => m.type === 'error'), []);
    await context.close();
  });

  test('a second tab of the game is refused and plays nothing', async () => {
    const context = await browser.createBrowserContext();
    const first = await openGame(context, server.url);
    await waitUntil(first.page, () => window.Module && Module.calledRun, 'the first tab running the game');
    const second = await openGame(context, server.url);
    await waitUntil(second.page, () => document.getElementById('status').classList.contains('problem'),
                    'the second tab saying it cannot run');
    const text = await second.page.evaluate(() => document.getElementById('status').textContent);
    assert.match(text, /already open in another tab/);
    assert.equal(await second.page.evaluate(() => typeof window.Module), 'undefined');
    // The first goes on.
    assert.equal(await first.page.evaluate(() => document.getElementById('status').hidden), true);
    await context.close();
  });

  test('a file of the game that cannot be loaded is said on the page', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/loglark.wasm') ? r.respond({status: 404, body: 'gone'}) : r.continue()));
    await page.goto(server.url, {timeout: patience});
    await waitUntil(page, () => document.getElementById('status').classList.contains('problem'),
                    'the page saying its file could not be loaded');
    assert.match(await page.evaluate(() => document.getElementById('status').textContent), /could not be loaded/);
    await context.close();
  });
});

describe('a browser that cannot run the game', () => {
  let server;
  before(async () => { server = await serve(); });
  after(() => server?.close());

  for (const {name, flags, before: prepare, says} of [
    {name: 'without WebGL 2', flags: ['--disable-webgl2'], says: /needs WebGL 2/},
    // As a browser with WebAssembly turned off by its policy: the page sees no WebAssembly.
    {name: 'without WebAssembly', before: () => { delete globalThis.WebAssembly; }, says: /needs a browser that runs WebAssembly/},
  ]) {
    test(name + ' gets a clear message', async () => {
      const {browser} = await launch({args: flags});
      try {
        const page = await browser.newPage();
        if (prepare) await page.evaluateOnNewDocument(prepare);
        await page.goto(server.url, {timeout: patience});
        await waitUntil(page, () => document.getElementById('status').classList.contains('problem'),
                        'the page saying it cannot run ' + name);
        assert.match(await page.evaluate(() => document.getElementById('status').textContent), says);
        assert.equal(await page.evaluate(() => document.getElementById('canvas').hidden), true);
      } finally {
        await browser.close();
      }
    });
  }
});
