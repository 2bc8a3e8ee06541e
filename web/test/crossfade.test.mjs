// Crossfades that have nothing left to make: a change builds its scene, and the scene's pictures
// are uploaded and its texts rendered in the time frames leave, before its crossfade begins, so
// that no frame of the crossfade uploads a picture or renders a text. Read from the game's own
// log of its passes (web/src/web_loop.cpp), which tells each pass's stage of a change: the
// splash -> title crossfade, then title -> puzzle.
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

before(async () => {
  server = await serve(site, 0);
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
