// Scene changes in the browser that have nothing left to do once their crossfade starts: the
// page's worker reads every PNG, transparent ones too, to the game's own pixels; a change waits
// until the incoming scene's pictures are decoded and uploaded, and no frame of its crossfade
// decodes or uploads one; a worker that never answers holds a change up for seconds, not for good;
// the files of a scene the game waits for have the link to themselves; and the game's files are
// stored once on the device.
import assert from 'node:assert/strict';
import { join, dirname, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { centre, FRAME_LOG, labelled, live, pause, Probe, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.WAVELORN_WEB_SITE || join(resolve(here, '../../build-web'), 'game/site');
const pageErrors = [];

// Workers whose answers reach the page late, or never.
const workerDelayed = (ms) => `(() => {
  const Plain = window.Worker;
  window.Worker = class extends Plain {
    set onmessage(f) {
      super.onmessage = (e) => { if (${ms} >= 0) setTimeout(() => f.call(this, e), ${ms}); };
    }
  };
})()`;

let server;
let requests = []; // paths, in the order the server was asked for them
let held = null; // a path whose answer waits for `release`
let release = () => {};

before(async () => {
  server = await serve(site, 0, {
    hold: (path) => {
      requests.push(path);
      if (path !== held) return undefined;
      return new Promise((r) => (release = r));
    },
  });
});

after(() => {
  release();
  if (server) server.close();
});

async function openGame(initScripts, query = '?sw=0') {
  const browser = await launchPhone();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => {
    pageErrors.push(e.message);
    console.error('page error:', e.message);
  });
  for (const s of initScripts) await page.addInitScript(s);
  const probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
  return { browser, page, probe, finger: await Finger.on(page) };
}

async function tapThumbnail(game, k) {
  const st = await game.probe.state();
  const box = await game.probe.canvasBox();
  const at = await game.probe.value('performance.now()');
  await game.finger.tap(toPage(st, box, centre(labelled(st, `thumb${k}`))));
  return at;
}

test('the worker reads every PNG on hand, transparent or not, to the pixels the game decodes itself', async () => {
  const game = await openGame([], '?sw=0&pictures=page');
  try {
    await game.probe.waitForState('the title', live('title'), 60000);
    const files = await game.probe.value(`(() => {
      const a = Module.wavelornAssets;
      return Object.keys(a.list()).filter((p) => /\\.png$/.test(p) && a.present(p)).map((p) => a.root + '/' + p);
    })()`);
    assert.ok(files.length >= 10, `pictures on hand to compare (${files.length})`);
    let clear = 0;
    for (const file of files) {
      const r = await game.probe.value(`Module.wavelornPictures.check(${JSON.stringify(file)}, 'png')`);
      assert.ok(r, `${file} decodes in the game`);
      assert.equal(r.refused, undefined, `${file} comes back from the worker`);
      assert.equal(r.maxDifference, 0, `${file}: every channel of every pixel the same`);
      if (!r.opaque) clear++;
    }
    console.log(`compared ${files.length} PNG pictures, ${clear} with transparency`);
    assert.ok(clear > 0, 'pictures with transparency among them');
  } finally {
    await game.browser.close();
  }
});

test('a change waits for its pictures, and no frame of its crossfade decodes or uploads one', async () => {
  // The worker answers 1.5 s late: the puzzle's pictures are not ready when the thumbnail is tapped.
  // (Thumbnail 3: the title has the two puzzles nearest the middle, 1 and 2, decoded while it rests.)
  const game = await openGame([FRAME_LOG, workerDelayed(1500)]);
  try {
    await game.probe.waitForState('the title', live('title'), 60000);
    await pause(3000);
    const tapAt = await tapThumbnail(game, 3);
    // Waiting: the title stays on, busy, with nothing built yet.
    await pause(700);
    const waiting = await game.probe.state();
    assert.equal(waiting.scene, 'title');
    assert.equal(waiting.busy, true, 'the change is on');
    assert.equal(waiting.incoming, 'main', 'nothing built while the pictures are decoded');
    // The moment the puzzle is built, then the moment it is live.
    let builtAt = null;
    for (let i = 0; i < 400 && builtAt === null; i++) {
      const s = await game.probe.value(`(() => {
        const s = JSON.parse(Module.UTF8ToString(Module._wavelorn_state()));
        return { incoming: s.incoming, scene: s.scene, now: performance.now() };
      })()`);
      if (s.incoming === 'puzzle3' || s.scene === 'puzzle3') builtAt = s.now;
      else await pause(20);
    }
    assert.ok(builtAt !== null, 'the puzzle was built');
    await game.probe.waitForState('puzzle 3', live('puzzle3'), 20000);
    const liveAt = await game.probe.value(`Module.wavelornPage.scenesLive.filter((s) => s.scene === 'puzzle3').pop().at`);
    assert.ok(builtAt - tapAt >= 1000, `the change waited for the late worker (${Math.round(builtAt - tapAt)} ms)`);
    const passes = await game.probe.value(`Module.wavelornFrameLog.filter((p) => p.at > ${builtAt} && p.at < ${liveAt})`);
    assert.ok(passes.length >= 5, `passes during the crossfade (${passes.length})`);
    const busy = passes.filter((p) => p.uploads > 0);
    assert.deepEqual(busy, [], 'no picture decoded and uploaded in the crossfade');
    assert.equal(passes[passes.length - 1].decoding, 0, 'nothing left to decode');
  } finally {
    await game.browser.close();
  }
});

test('a worker that never answers holds a change up for seconds, not for good', async () => {
  const game = await openGame([workerDelayed(-1)]);
  try {
    await game.probe.waitForState('the title', live('title'), 90000);
    await tapThumbnail(game, 3);
    const st = await game.probe.waitForState('puzzle 3', live('puzzle3'), 30000);
    assert.ok(st.objects.some((o) => o.image === '3piece1.png'), 'the puzzle is there, its pieces in the tray');
  } finally {
    await game.browser.close();
  }
});

test('the files of a scene the game waits for have the link to themselves', async () => {
  requests = [];
  held = '/assets/titlepageback@2x.jpg';
  const game = await openGame([]);
  try {
    // The game asks for the title's files as the ones it waits for (the page may have started on
    // them before the game did).
    await game.probe.until('the held file waited for',
      `window.Module && Module.wavelornAssets && Module.wavelornAssets.foreground['titlepageback@2x.jpg'] &&
       Module.wavelornPage.firstFrameMs !== null`, 60000);
    const title = new Set(JSON.parse(await game.probe.value('Module.UTF8ToString(Module._wavelorn_scene_files())')).title
      .map((p) => `/assets/${p}`));
    // Fetches begun before that may still be reaching the server.
    await pause(300);
    const from = requests.length;
    await pause(2500);
    const meanwhile = requests.slice(from).filter((p) => p.startsWith('/assets/'));
    const others = meanwhile.filter((p) => !title.has(p));
    assert.deepEqual(others, [], 'only the title\'s files were fetched while one of them was on its way');
    release();
    held = null;
    await game.probe.waitForState('the title', live('title'), 60000);
    await pause(1500);
    const later = requests.slice(from).filter((p) => p.startsWith('/assets/') && !title.has(p));
    assert.ok(later.length > 0, 'the puzzles\' files come once the title\'s are in');
  } finally {
    release();
    held = null;
    await game.browser.close();
  }
});

test('the pictures, sounds and fonts are kept once, by the page\'s loader, not again by the service worker', async () => {
  const game = await openGame([], '');
  try {
    await game.probe.waitForState('the title', live('title'), 60000);
    await game.probe.until('the service worker in charge', 'navigator.serviceWorker.controller !== null', 30000);
    // A second start goes through the worker for every file.
    await game.page.reload();
    await game.probe.waitForState('the title again', live('title'), 60000);
    await pause(2000);
    const kept = await game.probe.value(`caches.keys().then(async (names) => {
      const out = {};
      for (const n of names) out[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
      return out;
    })`);
    const worker = Object.keys(kept).filter((n) => n.startsWith('wavelorn-'));
    assert.equal(worker.length, 1, `the worker's cache (${Object.keys(kept)})`);
    assert.ok(kept[worker[0]].includes('/wavelorn.wasm'), 'the worker keeps the game\'s code');
    assert.deepEqual(kept[worker[0]].filter((p) => p.startsWith('/assets/')), [], 'and none of its assets');
    const loader = kept['wavelorn.files'] || [];
    assert.ok(loader.includes('/assets/splashscreen@2x.jpg') && loader.some((p) => /^\/assets\/puz1@2x\.png$/.test(p)),
      `the loader keeps the pictures (${loader.length} files)`);
  } finally {
    await game.browser.close();
  }
});

test('no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
