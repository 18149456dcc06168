// The same seed and options give the same run in the browser as on the desktop: the trace a
// headless page logs is, line for line and byte for byte, the one the desktop program writes.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {launch, nativeTrace, openGame, query, serve} from '../support.mjs';

const cases = [
  {seed: 1, autoplay: 2},
  {seed: 7, autoplay: 2, 'autoplay-accept': true},
  {seed: 3, autoplay: 1, 'start-map': 6},
  {seed: 11, autoplay: 1, 'autoplay-accept': true, clock: '2027-01-01T10:00:00+09:00', lang: 'th_TH'},
];

function commandLine(options) {
  const args = ['--headless'];
  for (const [k, v] of Object.entries(options)) {
    if (k === 'autoplay') args.push('--autoplay=' + v);
    else if (v === true) args.push('--' + k);
    else args.push('--' + k, String(v));
  }
  return args;
}

describe('the seeded headless trace', () => {
  let server, browser;
  before(async () => {
    server = await serve();
    ({browser} = await launch());
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  for (const options of cases) {
    test('equals the desktop\'s: ' + commandLine(options).join(' '), async () => {
      const expected = nativeTrace(commandLine(options));
      // A new player, as the desktop's new folder is.
      const context = await browser.createBrowserContext();
      const {log} = await openGame(context, server.url + query({headless: true, ...options, trace: 'console'}));
      assert.equal(await log.exit(), 0);
      const got = log.trace();
      assert.ok(expected.some((line) => line.split('\t')[1] === 'run'), 'the desktop\'s trace has no run that ended');
      const first = got.findIndex((line, i) => line !== expected[i]);
      assert.equal(got.length, expected.length, 'line ' + (first + 1) + ': ' + got[first] + ' | desktop: ' + expected[first]);
      assert.equal(first, -1, 'line ' + (first + 1) + ': ' + got[first] + ' | desktop: ' + expected[first]);
      assert.deepEqual(log.messages.filter((m) => m.type === 'error'), []);
      await context.close();
    });
  }
});
