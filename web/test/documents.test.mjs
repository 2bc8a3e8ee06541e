// Whatever lands in the documents folder reaches the browser's lasting storage (IndexedDB) by the
// next pass, a file rewritten at the same length within the same second as before included: the
// page's stat() tells whole seconds, the folder watch looks at the milliseconds its files keep.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { live, Probe, siteDir } from './game.mjs';

let server;
let browser;
let probe;

before(async () => {
  server = await serve(siteDir, 0);
  browser = await launchPhone();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await probe.waitForState('the title', live('title'), 60000);
  await probe.until('the store to be written', 'Module.wavelornStorage.idle()');
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// In the page: a file written just after a second begins, then, once that has been stored,
// rewritten at the same length; what IndexedDB holds for it afterwards, a few rounds over.
const ROUNDS = `(async () => {
  const s = Module.wavelornStorage;
  const wait = (ms) => new Promise((r) => setTimeout(r, ms));
  const stored = (path) => new Promise((done) => {
    const open = indexedDB.open('/documents');
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(db.objectStoreNames[0]).objectStore(db.objectStoreNames[0]).get(path);
      get.onsuccess = () => {
        db.close();
        done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
      get.onerror = () => done(null);
    };
    open.onerror = () => done(null);
  });
  const rounds = [];
  for (let round = 0; round < 3; ++round) {
    while (Date.now() % 1000 > 50) await wait(5);
    const second = Math.floor(Date.now() / 1000);
    const synced = s.synced;
    FS.writeFile('/documents/note.txt', 'first ' + round);
    while (s.synced === synced || !s.idle()) await wait(5);
    FS.writeFile('/documents/note.txt', 'again ' + round);
    const sameSecond = Math.floor(Date.now() / 1000) === second;
    await wait(300);
    while (!s.idle()) await wait(5);
    rounds.push({ sameSecond, stored: await stored('/documents/note.txt'), wanted: 'again ' + round });
  }
  return rounds;
})()`;

test('a file rewritten at the same length in the same second reaches storage', async () => {
  const rounds = await probe.value(ROUNDS);
  assert.ok(Array.isArray(rounds), 'the rounds ran in the page');
  for (const r of rounds) assert.equal(r.stored, r.wanted, `what IndexedDB holds (${JSON.stringify(r)})`);
  const same = rounds.some((r) => r.sameSecond);
  assert.ok(same, `a rewrite fell in the second of the write before (${JSON.stringify(rounds)})`);
});
