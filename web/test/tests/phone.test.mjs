// The game on a phone: a phone's screen and touch emulated (915 x 412 CSS pixels at three device
// pixels each). A tap starts a run and two fingers at once roll once; the HUD keeps inside the
// safe areas the browser gives; the page hidden pauses a run and its coins are stored; the
// browser's back button is the back key; held upright the page shows the turn-your-phone picture.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {decodePng, share} from '../png.mjs';
import {cssPoint, inspect, launch, openGame, phone, query, root, serve, stillButton, tempProfile, waitForGame} from '../support.mjs';

// An English text of the language table.
function text(id) {
  const line = fs.readFileSync(path.join(root, 'data', 'Chart', 'lng_en.txt'), 'utf8').split('\n')
      .find((l) => l.startsWith(id + '\t'));
  return line.slice(line.indexOf('\t') + 1).replace(/\\n/g, '\n');
}

const traceLine = (kind) => new RegExp('^\\d+\\t' + kind + '\\t');
const frameOf = (line) => Number(line.split('\t')[0]);

// Until the title's windows are in and still: the same buttons in the same places twice running.
async function titleSettled(page) {
  let last = '';
  return waitForGame(page, (s) => {
    if (s.state !== 'Prepare' || !s.windows.includes('UiBtnItem')) return false;
    const now = JSON.stringify(s.buttons);
    const still = now === last;
    last = now;
    return still;
  }, {every: 500, what: 'the title, settled'});
}

function inside(rect, safe) {
  const [x, y, w, h] = rect, [sx, sy, sw, sh] = safe;
  return x >= sx - 0.5 && y >= sy - 0.5 && x + w <= sx + sw + 0.5 && y + h <= sy + sh + 0.5;
}

// Taps the play button until a run is being set up (it takes taps once its entrance is over).
async function startRun(page, log) {
  for (let i = 0; i < 5; ++i) {
    const s = await inspect(page);
    const play = s.buttons.find((b) => b.name === 'BtnPlay');
    const at = await cssPoint(page, play.rect);
    await page.touchscreen.tap(at.x, at.y);
    if (await log.waitFor(/^\d+\tstate\tto=GameReady\tfrom=Prepare$/, {timeout: 30_000}).then(() => true, () => false)) break;
  }
  await log.waitFor(/^\d+\tstate\tto=PLAY\tfrom=GameReady$/);
}

describe('on a phone', () => {
  let server, browser;
  before(async () => {
    server = await serve();
    ({browser} = await launch());
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test('a touch tap starts a run in fullscreen, two fingers roll once, and the HUD keeps inside the safe areas',
       async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    // What the page asks of the screen.
    await page.evaluateOnNewDocument(() => {
      window.__locks = [];
      if (screen.orientation) screen.orientation.lock = (o) => { window.__locks.push(o); return Promise.resolve(); };
    });
    const cdp = await page.createCDPSession();
    // A notch on the left, a narrower cut on the right and a home bar below (CSS pixels).
    const insets = {left: 44, right: 30, top: 0, bottom: 21};
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    const {log} = await openGame(context, server.url + query({seed: 3, trace: 'console'}), {...phone, page});

    const checkHud = (s, what) => {
      // The insets in drawing pixels, whatever resolution the page draws at.
      const r = s.screen[0] / phone.width;
      const expected = [insets.left * r, insets.bottom * r, s.screen[0] - (insets.left + insets.right) * r,
                        s.screen[1] - (insets.top + insets.bottom) * r];
      s.safe.forEach((v, i) => assert.ok(Math.abs(v - expected[i]) <= 1, what + ': safe area ' + s.safe + ', not ' + expected));
      assert.ok(s.buttons.length > 0, what + ': no buttons');
      for (const b of s.buttons) assert.ok(inside(b.rect, s.safe), what + ': ' + b.window + '/' + b.name + ' at ' + b.rect);
    };
    checkHud(await titleSettled(page), 'the title');

    await startRun(page, log);
    assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true,
                 'the first tap asks for the whole screen');
    assert.deepEqual(await page.evaluate(() => window.__locks), ['landscape']);
    let last = '';
    checkHud(await waitForGame(page, (s) => {
      if (!s.windows.includes('UiBtnPause')) return false;
      const now = JSON.stringify(s.buttons);
      const still = now === last;
      last = now;
      return still;
    }, {every: 500, what: 'the pause button, settled'}), 'a run');

    // Two fingers at once (and spread as for a zoom): one roll, no zoom.
    const turns = () => log.trace().filter((l) => traceLine('turn').test(l));
    const before = turns().length;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 400, y: 200, id: 1}, {x: 500, y: 210, id: 2}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: 300, y: 150, id: 1}, {x: 650, y: 260, id: 2}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    const turn = await log.waitFor((m) => traceLine('turn').test(m.text) && turns().length > before, {seen: true});
    // Whatever the second finger did happened in that frame: wait for a later one.
    await log.waitFor((m) => /^\d+\t/.test(m.text) && frameOf(m.text) > frameOf(turn.text));
    assert.equal(turns().length, before + 1, 'a second finger at the same moment rolls nothing more');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
    assert.deepEqual(log.messages.filter((m) => m.type === 'error'), []);
    await context.close();
  });

  test('hidden during a run, the game pauses with its coins stored; back, the pause window waits', async () => {
    for (const how of ['another tab in front', 'frozen']) {
      const profile = tempProfile();
      let {browser: own} = await launch({profile});
      const page = (await own.pages())[0];
      const {log} = await openGame(own, server.url + query({autoplay: 1, seed: 4, trace: 'console'}), {...phone, page});
      await log.waitFor(/^\d+\tstate\tto=PLAY\tfrom=GameReady$/);
      const coinLine = await log.waitFor(traceLine('coins'));
      const total = (line) => line.split('\t').slice(2).reduce((sum, f) => sum + Number(f.split('=')[1]), 0);
      assert.ok(total(coinLine.text) > 0, how + ': a coin picked up');

      const cdp = await page.createCDPSession();
      // Another tab in front hides the page; a browser may then freeze it too (a phone's does
      // once it has been away a while), and thaw it before it shows it again.
      const other = await own.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'hidden');
      if (how === 'frozen') {
        await cdp.send('Page.setWebLifecycleState', {state: 'frozen'});
        await cdp.send('Page.setWebLifecycleState', {state: 'active'});
      }
      await page.evaluate(() => Module.loglarkSynced());
      const away = await inspect(page);
      const coins = log.trace().filter((l) => traceLine('coins').test(l)).map(total).pop();
      assert.ok(away.windows.includes('UiPause'), how + ': the pause window, in ' + away.windows);
      assert.equal(away.timeScale, 0, how);
      assert.equal(away.state, 'PLAY', how);
      assert.equal(away.coins, coins, how + ': the store holds the coins');
      const lastLine = log.trace().pop();

      await page.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'visible');
      const back = await waitForGame(page, (s) => s.frame > away.frame + 60, {what: 'sixty frames back'});
      assert.ok(back.windows.includes('UiPause'), how + ': still paused, in ' + back.windows);
      assert.equal(back.timeScale, 0, how);
      const after = log.trace().slice(log.trace().indexOf(lastLine) + 1);
      assert.deepEqual(after.filter((l) => /\t(score|pickup|turn|death)\t/.test(l)), [], how + ': the run went on unseen');
      await other.close();

      // The store on the disk: the browser killed, as a phone ends a paused app, and started again.
      own.process().kill('SIGKILL');
      await new Promise((resolve) => own.process().once('exit', resolve));
      ({browser: own} = await launch({profile}));
      const again = await openGame(own, server.url, {...phone, page: (await own.pages())[0]});
      const title = await waitForGame(again.page, (s) => s.state === 'Prepare');
      assert.equal(title.coins, coins, how + ': the coins after the browser was killed');
      await own.close();
    }
  });

  test('the browser\'s back button is the back key: it asks to quit on the title and pauses a run', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await openGame(context, server.url + query({seed: 5, trace: 'console'}), {...phone, page});
    const address = page.url();
    await titleSettled(page);
    const quit = text(15);
    await page.goBack();
    await waitForGame(page, (s) => s.message === quit, {what: 'the quit question'});
    assert.equal(page.url(), address, 'the page stays');
    await stillButton(page, 'UiMsg');
    await page.goBack();
    await waitForGame(page, (s) => s.message === '', {what: 'the question closed by the back key'});
    assert.equal(page.url(), address);

    await context.close();

    // During a run (the bot's, which lives long enough to be paused): the pause window, and back
    // again resumes it.
    const running = await browser.createBrowserContext();
    const other = await running.newPage();
    await openGame(running, server.url + query({seed: 5, autoplay: 1, trace: 'console'}), {...phone, page: other});
    const at = other.url();
    await waitForGame(other, (s) => s.state === 'PLAY' && s.windows.includes('UiBtnPause'), {what: 'the bot\'s run'});
    await stillButton(other, 'UiBtnPause');
    await other.goBack();
    const paused = await waitForGame(other, (s) => s.windows.includes('UiPause'), {what: 'the pause window'});
    assert.equal(paused.timeScale, 0);
    await stillButton(other, 'UiPause');
    await other.goBack();
    await waitForGame(other, (s) => !s.windows.includes('UiPause') && s.timeScale === 1, {what: 'the run resumed'});
    assert.equal(other.url(), at);
    await running.close();
  });

  test('the quit question answered yes leaves the page for the one before', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await openGame(context, server.url, {...phone, page});
    await titleSettled(page);
    await page.goBack();
    await waitForGame(page, (s) => s.message === text(15), {what: 'the quit question'});
    const ok = await stillButton(page, 'UiMsg', 'BtnOk');
    const at = await cssPoint(page, ok.rect);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForFunction(() => location.href === 'about:blank', {timeout: 120_000});
    await context.close();
  });

  test('held upright, the page shows the turn-your-phone picture and the run waits', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const {log} = await openGame(context, server.url + query({seed: 6, trace: 'console'}), {...phone, page});
    await titleSettled(page);
    await startRun(page, log);
    await waitForGame(page, (s) => s.windows.includes('UiBtnPause'));

    await page.setViewport({width: phone.height, height: phone.width, isMobile: true, hasTouch: true, deviceScaleFactor: 3});
    await page.waitForFunction(() => !document.getElementById('turn').hidden);
    const upright = decodePng(await page.screenshot({type: 'png'}));
    // The picture in the middle: the dark phone with the sky on its screen; the game hidden.
    const mid = {x: Math.round(upright.width * 0.3), y: Math.round(upright.height * 0.42),
                 w: Math.round(upright.width * 0.4), h: Math.round(upright.height * 0.16)};
    const ink = (r, g, b) => r < 60 && g < 60 && b < 70;
    const sky = (r, g, b) => b > 150 && b > r + 40;
    assert.ok(share(upright, mid, ink) > 0.03, 'the phone\'s body');
    assert.ok(share(upright, mid, sky) > 0.2, 'its screen');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).visibility), 'hidden');
    const waiting = await inspect(page);
    assert.ok(waiting.windows.includes('UiPause'), 'the run paused while upright');
    assert.ok(waiting.screen[0] > waiting.screen[1], 'the game keeps its landscape screen: ' + waiting.screen);

    await page.setViewport({width: phone.width, height: phone.height, isMobile: true, hasTouch: true, deviceScaleFactor: 3});
    await page.waitForFunction(() => document.getElementById('turn').hidden);
    const back = await waitForGame(page, (s) => s.frame > waiting.frame + 30, {what: 'thirty frames on its side'});
    assert.ok(back.windows.includes('UiPause'), 'the pause window waits for the player');
    assert.equal(back.timeScale, 0);
    await context.close();
  });
});
