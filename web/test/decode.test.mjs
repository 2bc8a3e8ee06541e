// Pictures decoded by the page's worker (web/js/pictures.js) instead of the game's own libpng and
// libjpeg: the pixels must be the ones the game decodes itself, the game must draw them, and a
// picture the game needs before the worker is done with it must still be drawn whole (decoded by
// the game). Screenshots go to $WAVELORN_WEB_SHOTS (default build-web/shots).
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { centre, labelled, live, pause, Probe, shotsDir as shots, siteDir as site, toPage } from './game.mjs';
import { comparePictures, decodePng } from './png.mjs';
import { Finger } from './touch.mjs';

const pageErrors = [];
const STATS = 'JSON.parse(JSON.stringify(Module.wavelornPictures.stats))';

let server;
let browser;

// A worker whose every answer reaches the page seconds late, as on a phone busy elsewhere: the
// game has drawn the title long before, from its own decoding.
const SLOW_WORKER = `(() => {
  const Plain = window.Worker;
  window.Worker = class extends Plain {
    set onmessage(f) {
      super.onmessage = (e) => setTimeout(() => f.call(this, e), 4000);
    }
  };
})()`;

// A new page on the game, up to the title, optionally with a script run before the page's own.
async function openGame(query, initScript, inBrowser = browser) {
  const page = await inBrowser.context.newPage();
  page.on('pageerror', (e) => {
    pageErrors.push(e.message);
    console.error('page error:', e.message);
  });
  if (initScript) await page.addInitScript(initScript);
  const probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/?sw=0${query}`);
  await probe.waitForState('the title', live('title'), 60000);
  return { page, probe, finger: await Finger.on(page) };
}

// Opens puzzle 2 from the title and takes a screenshot once its pieces rest in the tray.
async function puzzleShot(game, name) {
  const st = await game.probe.state();
  const box = await game.probe.canvasBox();
  await game.finger.tap(toPage(st, box, centre(labelled(st, 'thumb2'))));
  await game.probe.waitForState('puzzle 2', live('puzzle2'), 20000);
  await pause(1500);
  const file = join(shots, `decode-${name}.png`);
  await game.page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
  return decodePng(readFileSync(file));
}

let plain; // the game decoding every picture itself
let plainShot;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site, 0);
  browser = await launchPhone();
  plain = await openGame('&pictures=page');
  plainShot = await puzzleShot(plain, 'page');
  const stats = await plain.probe.value(STATS);
  assert.equal(stats.asked, 0, 'with ?pictures=page nothing is handed to the worker');
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the worker decodes every picture to the very pixels the game decodes itself', async () => {
  // Every picture of the site that has arrived by now: the splash's, the title's, puzzle 2's.
  const files = await plain.probe.value(`(() => {
    const a = Module.wavelornAssets;
    return Object.keys(a.list()).filter((p) => /\\.(png|jpg)$/.test(p) && a.present(p)).map((p) => a.root + '/' + p);
  })()`);
  assert.ok(files.length >= 10, `pictures on hand to compare (${files.length})`);
  const seen = { jpg: 0, opaquePng: 0, clearPng: 0 };
  let worstMean = 0;
  let worstMax = 0;
  for (const file of files) {
    // Opaque ones through a 2D canvas, the ones with transparency through WebGL (a canvas would
    // premultiply them): both must come back, unrounded. Without WebGL a transparent one is refused.
    const plainCheck = await plain.probe.value(`Module.wavelornPictures.check(${JSON.stringify(file)}, false)`);
    const r = await plain.probe.value(`Module.wavelornPictures.check(${JSON.stringify(file)}, true)`);
    assert.ok(r && plainCheck, `${file} decodes in the game`);
    if (!r.opaque) assert.equal(plainCheck.refused, 'not opaque', `${file}: refused without WebGL`);
    else assert.equal(plainCheck.maxDifference, r.maxDifference, `${file}: opaque, decoded one way`);
    assert.equal(r.refused, undefined, `${file} comes back from the worker`);
    assert.ok(r.maxDifference <= 1, `${file}: no channel more than 1 apart (${r.maxDifference})`);
    assert.ok(r.meanDifference < 0.01, `${file}: mean difference ${r.meanDifference}`);
    worstMean = Math.max(worstMean, r.meanDifference);
    worstMax = Math.max(worstMax, r.maxDifference);
    if (file.endsWith('.jpg')) seen.jpg++;
    else if (r.opaque) seen.opaquePng++;
    else seen.clearPng++;
  }
  console.log(`compared ${files.length} pictures: ${JSON.stringify(seen)}, worst difference ${worstMax}, worst mean ${worstMean}`);
  assert.ok(seen.jpg > 0, 'JPEG backgrounds among them');
  assert.ok(seen.opaquePng > 0, 'opaque PNGs among them');
  assert.ok(seen.clearPng > 0, 'pictures with transparency among them');
});

test('the game draws what the worker decoded, the same as its own decoding', async () => {
  const game = await openGame('');
  const stats = await game.probe.value(STATS);
  console.log(`worker on the title: ${JSON.stringify(stats)}`);
  assert.ok(stats.taken > 0, 'pictures of the splash and title were taken from the worker');
  assert.equal(stats.refused, 0, 'by default the ones with transparency are the worker\'s too (its own PNG reader)');
  const shot = await puzzleShot(game, 'worker');
  const after = await game.probe.value(STATS);
  assert.ok(after.taken > stats.taken, 'the puzzle\'s pictures were taken from the worker');
  const d = comparePictures(plainShot, shot);
  console.log(`puzzle, worker against the game's own decoding: mean difference ${d.meanDifference.toFixed(3)}`);
  assert.ok(d.meanDifference < 1, `the same puzzle on the screen (${d.meanDifference.toFixed(3)})`);
  await game.page.close();
});

test('a picture needed before the worker has it is decoded by the game and drawn whole', async () => {
  // A browser of its own, new as the first one was: the strip where a first visit has it.
  const fresh = await launchPhone();
  const game = await openGame('', SLOW_WORKER, fresh);
  const shot = await puzzleShot(game, 'slow-worker');
  const stats = await game.probe.value(STATS);
  console.log(`slow worker: ${JSON.stringify(stats)}`);
  assert.ok(stats.asked > 0, 'the pictures were handed to the worker');
  assert.ok(stats.dropped > 0, 'answers that came too late were let go');
  const d = comparePictures(plainShot, shot);
  console.log(`puzzle with a slow worker: mean difference ${d.meanDifference.toFixed(3)}`);
  assert.ok(d.meanDifference < 1, `the same puzzle on the screen (${d.meanDifference.toFixed(3)})`);
  await fresh.close();
});

test('no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
