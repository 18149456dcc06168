// What the browser tests and the benchmark share: the site served as a static host serves it
// (tools/web-serve.py), Debian's Chromium driven headless over the DevTools protocol, and a
// page's console read as the program's output.
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.LOGLARK_WEB_SITE || path.join(root, 'build-web', 'site');
export const nativeProgram = process.env.LOGLARK_NATIVE || path.join(root, 'build', 'app', 'loglark');

// How long anything the tests wait for may take: SwiftShader draws a few frames a second, far
// fewer on a loaded machine. Every wait is for a condition, and fails saying what it waited for.
export const patience = 300_000;

// The system's browser: CHROMIUM, or chromium on PATH.
export function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (Debian\'s chromium package; or set CHROMIUM)');
}

// Serves a site (this build's by default) on a free port of the loopback; close() stops the
// server and resolves once it has.
export async function serve(dir = site) {
  const server = spawn('python3', [path.join(root, 'tools', 'web-serve.py'), dir, '--port', '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const exited = new Promise((resolve) => server.on('exit', resolve));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error('web-serve.py gave no address within ' + patience + ' ms; it said: ' + out));
    }, patience);
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error('web-serve.py ended with status ' + code));
    });
  });
  return {url, close: () => { server.kill(); return exited; }};
}

// Resolves once `fn` holds in the page; fails naming `what` after `timeout`.
export async function waitUntil(page, fn, what, timeout = patience) {
  try {
    return await page.waitForFunction(fn, {timeout});
  } catch (e) {
    throw new Error(what + ': not within ' + timeout + ' ms (' + e.message + ')');
  }
}

// Chromium headless with SwiftShader's WebGL (no GPU here), nothing of its own on the network.
export function chromiumArgs(extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-default-apps', '--disable-features=Translate,MediaRouter', ...extra];
  // Chromium's sandbox refuses to start as root; a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'loglark-chromium-'));
}

export async function launch({profile = tempProfile(), args = []} = {}) {
  const browser = await puppeteer.launch({
    executablePath: browserPath(),
    headless: true,
    userDataDir: profile,
    args: chromiumArgs(args),
    defaultViewport: null,
    timeout: patience,
    protocolTimeout: 600_000,
  });
  return {browser, profile};
}

// A page of the game with everything it says recorded: console messages (type and text),
// uncaught errors and failed requests.
export async function openGame(context, url, {width = 1280, height = 720, touch = false, phone = false,
                                             scale = 1, page: reuse = null} = {}) {
  const page = reuse || await context.newPage();
  page.setDefaultTimeout(patience);
  await page.setViewport({width, height, hasTouch: touch || phone, isMobile: phone, deviceScaleFactor: scale});
  const log = {messages: [], errors: [], failed: [], waiters: []};
  const note = (entry) => {
    log.messages.push(entry);
    log.waiters = log.waiters.filter((w) => !w(entry));
  };
  page.on('console', (m) => note({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => log.errors.push(e.message));
  page.on('requestfailed', (r) => log.failed.push(r.url() + ': ' + (r.failure() || {}).errorText));
  page.on('response', (r) => { if (r.status() >= 400) log.failed.push(r.url() + ': ' + r.status()); });
  // Resolves with the first message (from now on, or already seen when `seen`) that matches.
  log.waitFor = (test, {seen = true, timeout = patience} = {}) => new Promise((resolve, reject) => {
    const match = (e) => (typeof test === 'function' ? test(e) : test.test(e.text));
    if (seen) {
      const found = log.messages.find(match);
      if (found) return resolve(found);
    }
    const timer = setTimeout(() => reject(new Error('no console message like ' + test + ' within ' + timeout +
                                                   ' ms; last: ' + JSON.stringify(log.messages.slice(-5)))),
                             timeout);
    log.waiters.push((e) => {
      if (!match(e)) return false;
      clearTimeout(timer);
      resolve(e);
      return true;
    });
  });
  // The program's exit status, once it has ended.
  log.exit = async (options) => Number((await log.waitFor(/^loglark: exit -?\d+$/, options)).text.split(' ').pop());
  // Trace lines: the console messages that are a frame number, a tab and an event.
  log.trace = () => log.messages.filter((m) => m.type === 'log' && /^\d+\t/.test(m.text)).map((m) => m.text);
  await page.goto(url);
  return {page, log};
}

// A phone held on its side: the screen of a 6.7-inch phone in CSS pixels at three device pixels
// each, with touch.
export const phone = {width: 915, height: 412, phone: true, scale: 3};

// What the game shows (web/WebInspect.h), once it runs.
export async function inspect(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module.loglarkInspect ? Module.loglarkInspect() : null));
}

// Waits until `test(inspect(page))` holds, looking every `every` ms (the game's state changes in
// its own frames, which SwiftShader draws a few a second under load).
export async function waitForGame(page, test, {timeout = patience, every = 100, what = 'the game'} = {}) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await inspect(page).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > until) throw new Error(what + ' never came within ' + timeout + ' ms; last: ' + JSON.stringify(last));
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

// A button of a window (web/WebInspect.h) once it stands still (`name` null: its first): windows
// grow and slide in, a tap at where a button was on its way in can miss it, and the back key
// waits for a window to be in.
export async function stillButton(page, window, name = null) {
  let was = '';
  const s = await waitForGame(page, (g) => {
    const now = JSON.stringify(g.buttons.find((b) => b.window === window && (name === null || b.name === name)) || null);
    const same = now !== 'null' && now === was;
    was = now;
    return same;
  }, {every: 500, what: window + '/' + name + ', still'});
  return s.buttons.find((b) => b.window === window && (name === null || b.name === name));
}

// The CSS point (from the top-left) at the middle of a rectangle of the game's drawing pixels
// (from the bottom-left).
export async function cssPoint(page, rect) {
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return {cw: box.width, ch: box.height, pw: c.width, ph: c.height, left: box.left, top: box.top};
  });
  const [x, y, w, h] = rect;
  return {x: size.left + (x + w / 2) * size.cw / size.pw, y: size.top + (size.ph - (y + h / 2)) * size.ch / size.ph};
}

// The trace the desktop program writes for the same options, on a new player's folder.
export function nativeTrace(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'loglark-native-'));
  const trace = path.join(dir, 'trace.txt');
  const r = spawnSync(nativeProgram, [...args, '--data-dir', path.join(dir, 'player'), '--trace', trace],
                      {encoding: 'utf8', timeout: 600_000});
  if (r.status !== 0) {
    const how = r.error ? r.error.message : r.signal ? 'signal ' + r.signal : 'status ' + r.status;
    throw new Error(nativeProgram + ' ' + args.join(' ') + ' ended with ' + how + ': ' + r.stderr);
  }
  const lines = fs.readFileSync(trace, 'utf8').split('\n');
  fs.rmSync(dir, {recursive: true, force: true});
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The query of the page for the options of the command line (without dashes).
export function query(options) {
  return '?' + Object.entries(options).map(([k, v]) => (v === true ? k : k + '=' + encodeURIComponent(v))).join('&');
}
