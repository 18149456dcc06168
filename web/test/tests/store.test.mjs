// The player's store lives in the browser: what one visit won is there after a reload and
// after the browser is closed and started again on the same profile.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {launch, openGame, query, serve, tempProfile} from '../support.mjs';

// The wallet after each saved change: "coins value=V hidden=H" lines (H: coins won but not
// shown yet), with the Gold picked up on the same frame.
function wallet(trace) {
  const out = [];
  for (const line of trace) {
    const f = line.split('\t');
    if (f[1] === 'coins') {
      const value = Number(f[2].slice('value='.length)), hidden = Number(f[3].slice('hidden='.length));
      out.push({frame: f[0], total: value + hidden});
    }
  }
  const picked = (frame) => trace.filter((l) => l.startsWith(frame + '\tpickup\tkind=Gold\t'))
      .reduce((sum, l) => sum + Number(l.split('amount=')[1]), 0);
  return {first: out[0], last: out[out.length - 1], picked};
}

describe('the player\'s store', () => {
  let server;
  before(async () => { server = await serve(); });
  after(() => server?.close());

  test('keeps the coins of a visit across a reload and a restart of the browser', async () => {
    const profile = tempProfile();
    const visit = async (browser, seed) => {
      const pages = await browser.pages();
      const {page, log} = await openGame(browser, server.url + query({headless: true, autoplay: 1, seed, trace: 'console'}));
      assert.equal(await log.exit(), 0);
      // Everything written is in IndexedDB before the page goes.
      await page.evaluate(() => Module.loglarkSynced());
      await page.close();
      for (const p of pages) await p.close();
      return wallet(log.trace());
    };

    let {browser} = await launch({profile});
    const first = await visit(browser, 5);
    assert.ok(first.last.total > 0, 'the bot won no coins');
    const second = await visit(browser, 6);
    assert.equal(second.first.total, first.last.total + second.picked(second.first.frame));
    await browser.close();

    ({browser} = await launch({profile}));
    const third = await visit(browser, 7);
    assert.equal(third.first.total, second.last.total + third.picked(third.first.frame));
    await browser.close();
  });
});
