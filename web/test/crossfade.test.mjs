// Crossfades that have nothing left to make: a change builds its scene, and the scene's pictures
// are uploaded and its texts rendered in the time frames leave, before its crossfade begins, so
// that no frame of the crossfade uploads a picture or renders a text. Read from the game's own
// log of its passes (web/src/web_loop.cpp), which tells each pass's stage of a change: the
// splash -> title crossfade, then title -> puzzle. Nor does a file fetched in the background finish
// in one: its check and write wait for the fade to end (puzzle -> title).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { centre, FRAME_LOG, labelled, live, pause, Probe, siteDir as site, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const pageErrors = [];

let server;
let browser;
let game;
// One of the last puzzle's pictures, fetched in the background: its answer waits for `release`.
const HELD = 'assets/puz12holes@2x.png';
let heldAsked = false;
let release = () => {};
const released = new Promise((r) => (release = r));

before(async () => {
  server = await serve(site, 0, {
    hold: (path) => {
      if (path.replace(/^\//, '') !== HELD) return undefined;
      heldAsked = true;
      return released;
    },
  });
  browser = await launchPhone();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => {
    pageErrors.push(e.message);
    console.error('page error:', e.message);
  });
  await page.addInitScript(FRAME_LOG);
  const probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/?sw=0`);
  game = { page, probe, finger: await Finger.on(page) };
});

after(async () => {
  release();
  if (browser) await browser.close();
  if (server) server.close();
});

// The passes of the change to `scene` after `fromAt`, by the stage of the change each ended in:
// waiting for files and pictures, waiting for the built scene to be drawable, its effect.
async function passesOfChange(scene, fromAt) {
  const liveAt = await game.probe.value(
    `Module.wavelornPage.scenesLive.filter((s) => s.scene === ${JSON.stringify(scene)}).pop().at`);
  const log = await game.probe.value(`Module.wavelornFrameLog.filter((p) => p.at > ${fromAt} && p.at < ${liveAt})`);
  const stage = (name) => log.filter((p) => p.change === name);
  return { files: stage('files'), drawable: stage('drawable'), fading: stage('effect') };
}

function expectNothingMade(fading, what) {
  assert.ok(fading.length >= 5, `passes during the ${what} crossfade (${fading.length})`);
  const counted = fading.filter((p) => typeof p.texts === 'number' && typeof p.uploads === 'number');
  assert.equal(counted.length, fading.length, 'every pass counts its uploads and texts');
  const busy = fading.filter((p) => p.uploads > 0 || p.texts > 0);
  assert.deepEqual(busy, [], `no picture uploaded and no text rendered in the ${what} crossfade`);
}

test('the splash -> title crossfade uploads no picture and renders no text', async () => {
  await game.probe.waitForState('the title', live('title'), 60000);
  const { drawable, fading } = await passesOfChange('title', 0);
  expectNothingMade(fading, 'splash -> title');
  // The title's texts were made all the same: ahead, while it waited built and the splash was on.
  assert.ok(drawable.length > 0, 'the built title waited to be drawable');
  const texts = drawable.reduce((n, p) => n + p.texts, 0);
  assert.ok(texts > 0, `texts rendered before the crossfade (${texts})`);
  assert.deepEqual(pageErrors, []);
});

test('the title -> puzzle crossfade uploads no picture and renders no text', async () => {
  await game.probe.waitForState('the title', live('title'), 60000);
  // The puzzles' files come in the background once the title is live.
  await pause(3000);
  const st = await game.probe.state();
  const box = await game.probe.canvasBox();
  const tapAt = await game.probe.value('performance.now()');
  await game.finger.tap(toPage(st, box, centre(labelled(st, 'thumb2'))));
  await game.probe.waitForState('puzzle 2', live('puzzle2'), 30000);
  const { files, drawable, fading } = await passesOfChange('puzzle2', tapAt);
  expectNothingMade(fading, 'title -> puzzle');
  const ahead = [...files, ...drawable];
  console.log(`before the crossfade: ${files.length} passes waiting for pictures, ${drawable.length} for the ` +
    `built puzzle, ${ahead.reduce((n, p) => n + p.uploads, 0)} uploads, ${ahead.reduce((n, p) => n + p.texts, 0)} texts`);
  assert.deepEqual(pageErrors, []);
});

test('a file fetched in the background is written after the crossfade its bytes arrive in', async () => {
  await game.probe.waitForState('puzzle 2', live('puzzle2'), 60000);
  const end = Date.now() + 30000;
  while (!heldAsked && Date.now() < end) await pause(100);
  assert.ok(heldAsked, `${HELD} asked for in the background`);
  const st = await game.probe.state();
  const box = await game.probe.canvasBox();
  const backAt = await game.probe.value('performance.now()');
  await game.finger.tap(toPage(st, box, centre(labelled(st, 'back button'))));
  // Its bytes go out once the fade back to the title has begun.
  await game.probe.until('the crossfade to the title',
    `Module.wavelornFrameLog.some((p) => p.at > ${backAt} && p.change === 'effect')`, 30000);
  release();
  await game.probe.waitForState('the title', live('title'), 30000);
  const { fading } = await passesOfChange('title', backAt);
  expectNothingMade(fading, 'puzzle -> title');
  const from = fading[0].at;
  const to = fading[fading.length - 1].at;
  const path = HELD.replace(/^assets\//, '');
  await game.probe.until(`${path} written`, `Module.wavelornAssets.states[${JSON.stringify(path)}] === 'ready'`, 30000);
  const log = await game.probe.value('Module.wavelornAssets.log');
  const written = log.filter((f) => f.at >= from && f.at <= to);
  assert.deepEqual(written, [], 'no file checked and written during the crossfade');
  const held = log.filter((f) => f.path === path && f.outcome === 'network');
  assert.equal(held.length, 1, `${path} written once`);
  assert.ok(held[0].at > to, `written after the fade (at ${held[0].at}, the fade's last pass at ${to})`);
  assert.deepEqual(pageErrors, []);
});
