// The web build measured beside the desktop build, in one run on this machine (make bench-web):
//   - the simulation headless: a multiple of real time, and game logic per play frame (the
//     bot's five runs of seed 1, as bench_run_bench plays them);
//   - frames per second of a bot run drawn at 1280x720 and 1950x900 (the page in Chromium's
//     SwiftShader, the desktop in Mesa's llvmpipe, both on the CPU);
//   - navigation to the first frame and to the title on screen, on a first visit;
//   - the bytes a first visit transfers, compressed as tools/web-serve.py serves them;
//   - a phone: a bot run on a 915x412 screen at three device pixels each with the CPU slowed
//     down (LOGLARK_BENCH_THROTTLE, 4 by default, DevTools' mid-range phone), frames per second
//     once settled and the drawing resolution the page chose, beside a page made to draw at 2x.
// Figures, not checks: nothing here fails on a slow machine.
// LOGLARK_BENCH_PARTS=headless,fps,visit,phone chooses the parts (all by default).
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {decodePng, share} from './png.mjs';
import {inspect, launch, openGame, phone, query, root, serve, waitForGame} from './support.mjs';

const nativeBuild = process.env.LOGLARK_NATIVE_BUILD || path.join(root, 'build');
const program = path.join(nativeBuild, 'app', 'loglark');
const fpsFrames = Number(process.env.LOGLARK_BENCH_FRAMES || 1800);
const throttle = Number(process.env.LOGLARK_BENCH_THROTTLE || 4);
// Seconds a phone's page plays before it is measured (the resolution settles), and measured.
const phoneSettle = Number(process.env.LOGLARK_BENCH_PHONE_SETTLE || 30);
const phoneSeconds = Number(process.env.LOGLARK_BENCH_PHONE_SECONDS || 20);

function benchLine(log) {
  const line = log.messages.find((m) => m.text.startsWith('loglark: bench ')).text;
  const out = {};
  for (const part of line.slice('loglark: bench '.length).split(' ')) {
    const [k, v] = part.split('=');
    out[k] = Number(v);
  }
  return out;
}

function timed(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'loglark-bench-'));
  const t0 = process.hrtime.bigint();
  const r = spawnSync(program, [...args, '--data-dir', path.join(dir, 'player')], {encoding: 'utf8', maxBuffer: 1 << 28});
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  fs.rmSync(dir, {recursive: true, force: true});
  if (r.status !== 0) throw new Error(program + ' ' + args.join(' ') + ': ' + r.stderr);
  return {seconds, stdout: r.stdout};
}

function nativeRunBench() {
  const bench = path.join(nativeBuild, 'bench', 'bench_run_bench');
  const r = spawnSync(bench, ['--benchmark_filter=BM_RunFrames', '--benchmark_format=json'], {encoding: 'utf8'});
  if (r.status !== 0) throw new Error(bench + ': ' + r.stderr);
  const b = JSON.parse(r.stdout).benchmarks[0];
  return {usPerPlayFrame: b['us/play_frame'], usPerFrame: b['us/frame'], xRealtime: b.x_realtime, frames: b.frames};
}

const results = {};
const parts = (process.env.LOGLARK_BENCH_PARTS || 'headless,fps,visit,phone').split(',');
const server = await serve();
try {
  // --- headless simulation -------------------------------------------------------------
  if (parts.includes('headless')) {
  const native = nativeRunBench();
  const nativeProgram = timed(['--headless', '--autoplay=5', '--seed', '1', '--report']);
  const nativeFrames = JSON.parse(nativeProgram.stdout.slice(nativeProgram.stdout.indexOf('{'))).frames;
  {
    // The whole run on optimised code, as a player's page is a few seconds in: the five runs
    // take about a second, much of which V8 would otherwise spend in its baseline code while
    // it optimises the module.
    const {browser} = await launch({args: ['--js-flags=--no-liftoff --no-wasm-lazy-compilation']});
    const context = await browser.createBrowserContext();
    const {log} = await openGame(context, server.url + query({headless: true, autoplay: 5, seed: 1, bench: true}));
    if (await log.exit() !== 0) throw new Error('the headless page failed');
    const web = benchLine(log);
    results.headless = {
      frames: web.frames,
      web: {xRealtime: web.x_realtime, usPerPlayFrame: web['us/play_frame'], usPerFrame: web['us/frame']},
      nativeProgram: {xRealtime: nativeFrames / 60 / nativeProgram.seconds},
      nativeBench: native,
    };
    await browser.close();
  }
  }

  // --- frames per second of a bot run ----------------------------------------------------
  results.fps = [];
  for (const [width, height] of parts.includes('fps') ? [[1280, 720], [1950, 900]] : []) {
    const {browser} = await launch();
    const context = await browser.createBrowserContext();
    const {log} = await openGame(context, server.url + query({autoplay: 1, seed: 1, frames: fpsFrames, bench: true}),
                                 {width, height});
    if (await log.exit() !== 0) throw new Error('the drawn page failed');
    const web = benchLine(log);
    await browser.close();
    const n = timed(['--autoplay=1', '--seed', '1', '--frames', String(fpsFrames), '--size', width + 'x' + height]);
    results.fps.push({size: width + 'x' + height, swiftshader: web.fps, llvmpipe: fpsFrames / n.seconds,
                      webUsPerFrame: web['us/frame']});
  }

  // --- a phone's screen, its CPU throttled: frames per second and the resolution chosen ------
  results.phone = [];
  for (const fixed of parts.includes('phone') ? [null, 2] : []) {
    const {browser} = await launch();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    const options = {autoplay: 1, seed: 1};
    if (fixed) options['pixel-ratio'] = fixed;
    const {log} = await openGame(context, server.url + query(options), {...phone, page});
    await waitForGame(page, (s) => s.state === 'PLAY', {what: 'the bot\'s run'});
    await new Promise((resolve) => setTimeout(resolve, phoneSettle * 1000));
    const sample = () => page.evaluate(() => ({frame: Module.loglarkInspect().frame, at: performance.now(),
                                                ratio: Module.loglarkPixelRatio,
                                                canvas: [Module.canvas.width, Module.canvas.height]}));
    const a = await sample();
    await new Promise((resolve) => setTimeout(resolve, phoneSeconds * 1000));
    const b = await sample();
    const steps = log.messages.filter((m) => m.text.startsWith('loglark: drawing at ')).map((m) => m.text.slice(9));
    results.phone.push({fixed, fps: (b.frame - a.frame) / ((b.at - a.at) / 1000), ratio: b.ratio, canvas: b.canvas,
                        steps, state: (await inspect(page)).state});
    await browser.close();
  }

  // --- a first visit: time to the title, bytes transferred --------------------------------
  if (parts.includes('visit')) {
    const {browser} = await launch();
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const files = new Map();
    cdp.on('Network.responseReceived', (e) => files.set(e.requestId, {url: e.response.url, bytes: 0}));
    cdp.on('Network.loadingFinished', (e) => {
      const f = files.get(e.requestId);
      if (f) f.bytes = e.encodedDataLength;
    });
    const messages = [];
    page.on('console', (m) => messages.push({type: m.type(), text: m.text()}));
    await page.goto(server.url + query({bench: true, frames: 120}));
    let titleAt = null;
    for (let i = 0; i < 600 && titleAt === null; ++i) {
      const png = decodePng(await page.screenshot({type: 'png'}));
      if (share(png, {x: 320, y: 20, w: 640, h: 80}, (r, g, b) => b > 150 && b > r + 30) > 0.5 &&
          share(png, {x: 520, y: 640, w: 80, h: 30}, (r, g, b) => g > r + 40 && g > b + 40) > 0.8)
        titleAt = await page.evaluate(() => performance.now());
    }
    await page.waitForFunction(() => document.title.includes('ended'), {timeout: 300_000});
    const firstFrame = benchLine({messages}).first_frame_ms;
    await page.evaluate(() => Module.loglarkSynced());
    results.firstVisit = {
      firstFrameMs: firstFrame,
      titleOnScreenMs: titleAt,
      bytes: [...files.values()].reduce((s, f) => s + f.bytes, 0),
      files: [...files.values()].map((f) => ({file: new URL(f.url).pathname, bytes: f.bytes})),
    };
    await browser.close();
  }
} finally {
  server.close();
}

const r = results;
const f1 = (x) => x.toFixed(1), f2 = (x) => x.toFixed(2);
console.log('\n| measure | web (Chromium) | desktop | web / desktop |');
console.log('|---|---|---|---|');
if (r.headless) console.log(`| headless simulation, bot's 5 runs of seed 1 (${r.headless.frames} frames) | ${f1(r.headless.web.xRealtime)}x real time | ` +
            `${f1(r.headless.nativeProgram.xRealtime)}x (program), ${f1(r.headless.nativeBench.xRealtime)}x (bench_run_bench) | ` +
            `${f2(r.headless.web.xRealtime / r.headless.nativeProgram.xRealtime)} |`);
if (r.headless) console.log(`| game logic per play frame | ${f2(r.headless.web.usPerPlayFrame)} us | ${f2(r.headless.nativeBench.usPerPlayFrame)} us | ` +
            `${f2(r.headless.web.usPerPlayFrame / r.headless.nativeBench.usPerPlayFrame)} |`);
for (const x of r.fps)
  console.log(`| bot run drawn at ${x.size}, ${fpsFrames} frames | ${f1(x.swiftshader)} fps (SwiftShader) | ${f1(x.llvmpipe)} fps (llvmpipe) | ${f2(x.swiftshader / x.llvmpipe)} |`);
for (const x of r.phone)
  console.log(`| phone 915x412 at DPR 3, CPU ${throttle}x slower, ${x.fixed ? 'drawn at ' + x.fixed + 'x' : 'resolution adapting'} | ` +
              `${f1(x.fps)} fps at ${x.ratio.toFixed(3)}x (${x.canvas.join('x')}) | | |`);
for (const x of r.phone.filter((p) => p.steps.length)) console.log('  ' + x.steps.join('\n  '));
if (r.firstVisit) console.log(`| first visit: navigation to the first frame (the title's) | ${Math.round(r.firstVisit.firstFrameMs)} ms | | |`);
if (r.firstVisit) console.log(`| first visit: navigation to the title seen in a screenshot | ${r.firstVisit.titleOnScreenMs === null ? 'never' : Math.round(r.firstVisit.titleOnScreenMs) + ' ms'} | | |`);
if (r.firstVisit) console.log(`| first visit: bytes transferred (gzip as served) | ${(r.firstVisit.bytes / 1e6).toFixed(2)} MB | | |`);
if (r.firstVisit) console.log('\n' + r.firstVisit.files.map((f) => `  ${f.file} ${f.bytes}`).join('\n'));
if (process.env.LOGLARK_BENCH_JSON) fs.writeFileSync(process.env.LOGLARK_BENCH_JSON, JSON.stringify(results, null, 2));
