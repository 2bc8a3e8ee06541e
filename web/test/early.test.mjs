// The files the page fetches before the game has started: the build's list (the splash's files and
// the title's that every language shares, at the screen's scale) goes out while the game's code is
// still on its way or starting, so that the link is never idle then. In Debian's Chromium as a
// phone held sideways ("@2x"), with a fresh profile, on a link slowed enough that the order of the
// requests shows (1 MB/s, 20 ms per answer). One of the title's files gets a server error for its
// first request: it is fetched again and the title still opens with it.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { createServer, request } from 'node:http';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { Probe, siteDir } from './game.mjs';

const LINK = { bytesPerSecond: 1e6, latencyMs: 20 };
const DROPPED = 'puz5@2x.png';

const open = [];
after(async () => {
  for (const c of open.reverse()) await c().catch(() => {});
});

// One first visit up to the live title; `query` goes on the page's address.
async function firstVisit(query, { drop = null } = {}) {
  const log = [];
  const refused = [];
  const upstream = await serve(siteDir, 0, { link: LINK, onResponse: (r) => log.push(r) });
  open.push(async () => upstream.close());
  // In front of it: the first request for `drop` gets a server error.
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (path === `/assets/${drop}` && refused.length === 0) {
      refused.push(path);
      res.writeHead(503, { 'Content-Type': 'text/plain' }).end('busy\n');
      return;
    }
    const up = request({ host: '127.0.0.1', port: upstream.address().port, path: req.url, method: req.method, headers: req.headers }, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    up.on('error', () => res.destroy());
    req.pipe(up);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  open.push(async () => server.close());
  const browser = await launchPhone();
  open.push(() => browser.close());
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`, { waitUntil: 'commit' });
  await probe.until('the live title', `window.Module && Module.wavelornPage && Module.wavelornPage.scenesLive.some((s) => s.scene === 'title')`, 90000);
  const seen = await probe.value(`(() => {
    const a = Module.wavelornAssets;
    const first = {};
    for (const e of performance.getEntriesByType('resource')) {
      const path = decodeURIComponent(new URL(e.name).pathname).replace(/^\\//, '');
      if (!(path in first) || e.startTime < first[path].start) first[path] = { start: e.startTime, end: e.responseEnd };
    }
    return {
      list: window.wavelornLaunch.files,
      firstFrame: Module.wavelornPage.firstFrameMs,
      scenes: JSON.parse(Module.UTF8ToString(Module._wavelorn_scene_files())),
      early: a.early,
      maxActive: a.maxActive,
      states: a.states,
      log: a.log,
      first,
      written: a.early.map((p) => { try { return [p, FS.stat('/assets/' + p).size, a.list()[p][0]]; } catch (e) { return [p, -1, -2]; } }),
      state: JSON.parse(Module.UTF8ToString(Module._wavelorn_state())),
    };
  })()`);
  return { seen, log, errors, refused };
}

// Whole bodies the server sent for each path.
const wholeAnswers = (log) => {
  const n = new Map();
  for (const r of log) if (r.method === 'GET' && r.status === 200 && r.complete) n.set(r.path, (n.get(r.path) || 0) + 1);
  return n;
};

test('the splash\'s and the title\'s files go out before the first frame, after the game\'s code, each once', async () => {
  const { seen, log, errors, refused } = await firstVisit('', { drop: DROPPED });
  const { list, first, firstFrame } = seen;
  assert.ok(list && list.start.length >= 4 && list.title.length >= 12, `a list at @2x: ${JSON.stringify(list)}`);
  // Only what the game itself asks for on this screen, at its scale.
  const gameTitle = seen.scenes.title;
  for (const f of list.title) assert.ok(gameTitle.includes(f), `${f} is one of the title's files (${gameTitle.join(' ')})`);
  for (const f of [...list.start, ...list.title]) assert.doesNotMatch(f, /@4x|^(?!.*@2x).*\.png$/, `${f}: the @2x variant`);
  assert.ok(list.title.includes(DROPPED));

  // Every one after the wasm's last byte, and as many as the loader keeps on their way at once
  // (its first ones) before the first frame.
  const wasm = first['wavelorn.wasm'];
  assert.ok(wasm, 'the wasm was fetched');
  for (const f of list.title) {
    const t = first[`assets/${f}`];
    assert.ok(t, `${f} was fetched`);
    assert.ok(t.start >= wasm.end - 1, `${f} asked for at ${Math.round(t.start)} ms, after the wasm's last byte at ${Math.round(wasm.end)} ms`);
  }
  for (const f of list.title.slice(0, seen.maxActive)) {
    const t = first[`assets/${f}`];
    assert.ok(t.start < firstFrame, `${f} asked for at ${Math.round(t.start)} ms, before the first frame at ${Math.round(firstFrame)} ms`);
  }
  // The splash's own beside the game's code: before its last byte (the launch picture is the one
  // the page showed, from the browser's cache).
  for (const f of list.start.filter((f) => !/^splashscreen/.test(f))) {
    const t = first[`assets/${f}`];
    assert.ok(t && t.start < wasm.end, `${f} asked for at ${t && Math.round(t.start)} ms, beside the wasm (done at ${Math.round(wasm.end)} ms)`);
  }

  // Each went over the link whole exactly once; the dropped one after a failed first try.
  const whole = wholeAnswers(log);
  for (const f of [...list.start, ...list.title]) {
    if (/^splashscreen/.test(f)) continue; // the launch picture's, counted below with the rest
    assert.equal(whole.get(`/assets/${f}`), 1, `${f} sent whole once`);
  }
  const twice = [...whole].filter(([, n]) => n > 1).map(([p]) => p);
  assert.deepEqual(twice, [], 'no file sent whole twice');
  const tries = seen.log.filter((e) => e.path === DROPPED);
  assert.ok(tries.length >= 2 && tries[0].outcome !== 'network' && tries[tries.length - 1].outcome === 'network',
    `${DROPPED}: failed, then fetched again: ${JSON.stringify(tries)}`);
  assert.deepEqual(refused, [`/assets/${DROPPED}`], 'its first answer was an error');

  // Every file of the list written whole, at the length listed, and the title drawn with them.
  for (const [p, size, listed] of seen.written) assert.equal(size, listed, `${p} written whole`);
  for (const p of seen.early) assert.equal(seen.states[p], 'ready', p);
  assert.ok(seen.state.objects.some((o) => o.image === DROPPED.replace('@2x', '')), 'the dropped thumbnail is on the title');
  assert.deepEqual(errors, []);
});

test('without the early fetching (?early=0) the title\'s files wait for the game to ask', async () => {
  const { seen, log } = await firstVisit('?early=0');
  assert.deepEqual(seen.early, []);
  // The contrast that shows the first test's order is the list's doing: here the title's files
  // are asked for once the first frame is drawn, none before.
  const starts = seen.list.title.map((f) => seen.first[`assets/${f}`]).filter(Boolean).map((t) => t.start);
  assert.ok(starts.length === seen.list.title.length, 'every file of the title fetched');
  assert.ok(Math.min(...starts) >= seen.firstFrame, `the first at ${Math.round(Math.min(...starts))} ms, after the first frame at ${Math.round(seen.firstFrame)} ms`);
  const twice = [...wholeAnswers(log)].filter(([, n]) => n > 1).map(([p]) => p);
  assert.deepEqual(twice, []);
});
