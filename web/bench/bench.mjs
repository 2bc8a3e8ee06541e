// The phone bench of the browser build: Debian's Chromium with a new profile, 844 x 390 at twice
// the density, touch, the CPU slowed 4x, on a static host that shapes one shared link for the page
// and the service worker alike (one token bucket at 1.6 Mbit/s across every connection, 150 ms
// added to each response). Each measure is taken WAVELORN_BENCH_RUNS times (3) and the median is
// printed as "name: value" lines, with the floor beside it: a bare SDL program built with the same
// toolchain, and a static page that shows the splash picture.
//
// Usage: node bench.mjs SITE BARE PICTURE   (web/bench/run.sh stages the three folders)
import { resolve } from 'node:path';

import { serve } from '../serve.mjs';
import { gpuCompositing, launchPhone } from '../test/chromium.mjs';
import { centre, FRAME_LOG, labelled, Probe, toPage } from '../test/game.mjs';
import { Finger } from '../test/touch.mjs';
import { LINK, pause, playPuzzle, PUZZLE, untilScene, WATCH } from './phone.mjs';

const [siteDir, bareDir, pictureDir] = process.argv.slice(2).map((d) => resolve(d));
const RUNS = Number(process.env.WAVELORN_BENCH_RUNS || 3);
const CPU_SLOWDOWN = 4;
// WAVELORN_BENCH_FRAMES=1: each run also prints, on stderr, every frame over 50 ms of the two
// crossfades with what the game's passes spent in it and the files that arrived meanwhile.
const FRAME_DETAIL = process.env.WAVELORN_BENCH_FRAMES === '1';
// WAVELORN_BENCH_FILES=1: each run also prints, on stderr, every answer sent before the title was
// live: when it started and ended (ms from the page's first request), its bytes, status and path.
const FILE_DETAIL = process.env.WAVELORN_BENCH_FILES === '1';

const median = (xs) => {
  const v = xs.filter((x) => typeof x === 'number' && Number.isFinite(x)).sort((a, b) => a - b);
  if (!v.length) return null;
  const m = Math.floor(v.length / 2);
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
};

// The frames over 50 ms between `from` and `to`, each with the passes that ran in it and the files
// that arrived in it.
function longFrames(name, frames, passes, files, from, to) {
  const inside = frames.filter((t) => t >= from && t <= to);
  const r = (x) => Math.round(x * 10) / 10;
  for (let i = 1; i < inside.length; i++) {
    const a = inside[i - 1], b = inside[i];
    if (b - a <= 50) continue;
    const p = passes.filter((q) => q.at >= a - 1 && q.at < b).map((q) =>
      `@${r(q.at - from)} frames ${q.frames} step ${r(q.step)} draw ${r(q.draw)} prefetch ${r(q.prefetch)} pictures ${r(q.pictures)} uploads ${q.uploads} decoding ${q.decoding}`);
    const f = files.filter((q) => q.at >= a && q.at <= b).map((q) => q.path);
    console.error(`  ${name} +${r(a - from)} ms: ${r(b - a)} ms | ${p.join(' ; ') || 'no pass'}${f.length ? ' | arrived ' + f.join(' ') : ''}`);
  }
}

async function phone() {
  const browser = await launchPhone();
  const { context } = browser;
  await context.addInitScript(WATCH);
  if (FRAME_DETAIL) await context.addInitScript(FRAME_LOG);
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  // The browser's own cache stays on: a repeat visit is a repeat visit.
  return { context, page, probe: new Probe(cdp), finger: new Finger(cdp), close: () => browser.close() };
}

async function shapedServer(dir) {
  const log = [];
  const server = await serve(dir, 0, { link: LINK, onResponse: (r) => log.push(r) });
  return { server, log, url: `http://127.0.0.1:${server.address().port}/` };
}

// When the game last made `scene` live (its change over) after `after`, by the page's own clock
// (web/js/page.js). Polled slowly: the time is the page's, and a probe that ran often would take
// the very frames being timed.

// The scene manager's crossfade; a scene is reported live as it ends.
const CROSSFADE_MS = 1000;

// The intervals between the frames shown from `from` to `to`. With `leadIn` the interval that ends
// at the first of them counts too: the frame that builds a scene starts its crossfade, and a long
// one shows as the still frame before the fade moves.
function intervals(frames, from, to, leadIn = false) {
  const before = leadIn ? frames.filter((t) => t < from).pop() : undefined;
  const inside = frames.filter((t) => (t >= from && t <= to) || t === before);
  const gaps = [];
  for (let i = 1; i < inside.length; i++) gaps.push(inside[i] - inside[i - 1]);
  return { max: gaps.length ? Math.max(...gaps) : null, over50: gaps.filter((g) => g > 50).length, count: gaps.length };
}

const bytesSent = (log) => log.reduce((n, r) => n + r.bytes, 0);
// Files whose whole body went out more than once.
const twice = (log) => {
  const seen = new Map();
  for (const r of log) if (r.status === 200 && r.method === 'GET') seen.set(r.path, (seen.get(r.path) || 0) + 1);
  return [...seen].filter(([, n]) => n > 1).map(([p]) => p);
};

async function quiet(server, ms, limitMs) {
  const end = Date.now() + limitMs;
  let last = server.stats.bytes;
  let since = Date.now();
  while (Date.now() < end) {
    await pause(250);
    if (server.stats.bytes !== last) {
      last = server.stats.bytes;
      since = Date.now();
    } else if (Date.now() - since >= ms) return true;
  }
  return false;
}

// One first visit of the game, then a repeat visit in the same profile.
async function gameRun() {
  const out = {};
  const { server, log, url } = await shapedServer(siteDir);
  const b = await phone();
  const { page, probe, finger } = b;
  try {
    await page.goto(url, { waitUntil: 'commit' });
    const title = await untilScene(probe, 'title', 240000);
    const titleBytes = server.stats.bytes;
    if (FILE_DETAIL) {
      const sent = log.slice().sort((x, y) => x.start - y.start);
      const t0 = sent.length ? sent[0].start : 0;
      for (const r of sent)
        console.error(`  ${Math.round(r.start - t0)}\t${Math.round(r.end - t0)}\t${r.bytes}\t${r.status}\t${r.encoding || ''}\t${r.path}`);
      console.error(`  answers before the title: ${sent.length}, ${bytesSent(sent)} bytes`);
    }
    const first = await probe.value(`({ picture: __bench.picture, frame: Module.wavelornPage.firstFrameMs, frames: __bench.frames })`);
    out.firstVisitFirstPictureMs = Math.min(first.picture ?? Infinity, first.frame ?? Infinity);
    out.firstVisitLaunchPictureMs = first.picture;
    out.firstVisitFirstFrameMs = first.frame;
    out.firstVisitTitleLiveMs = title;
    out.firstVisitBytesBeforeTitle = titleBytes;
    // The splash hands over at 4.5 s and the title fades in over 1 s.
    const splashFade = intervals(first.frames, first.frame + 4400, title);
    out.splashToTitleMaxFrameMs = splashFade.max;
    out.splashToTitleFramesOver50ms = splashFade.over50;
    // The crossfade alone: the title is live as the 1 s fade that shows it ends. The window above
    // also holds the frames before it, when the splash stands still while the title is readied.
    const splashCrossfade = intervals(first.frames, title - CROSSFADE_MS, title, true);
    out.splashToTitleCrossfadeMaxFrameMs = splashCrossfade.max;
    out.splashToTitleCrossfadeFramesOver50ms = splashCrossfade.over50;

    // A thumbnail tapped 10 s after the title is live.
    await pause(10000);
    let st = await probe.state();
    let box = await probe.canvasBox();
    const tapAt = await probe.value('performance.now()');
    await finger.tap(toPage(st, box, centre(labelled(st, PUZZLE.thumbnail))));
    const puzzleLive = await untilScene(probe, PUZZLE.scene, 120000, tapAt);
    out.tapToPuzzleLiveMs = puzzleLive === null ? null : puzzleLive - tapAt;
    const released = await probe.value('__bench.released');
    out.releaseToPuzzleLiveMs = puzzleLive === null || released === null ? null : puzzleLive - released;

    // The puzzle done, its finale playing, then back to the title.
    await playPuzzle(probe, finger);
    st = await probe.state();
    box = await probe.canvasBox();
    const back = labelled(st, 'back button');
    const backAt = await probe.value('performance.now()');
    await finger.tap(toPage(st, box, back));
    const titleAgain = await untilScene(probe, 'title', 60000, backAt);
    const frames = await probe.value('__bench.frames');
    const finaleFade = intervals(frames, backAt, titleAgain ?? backAt + 1500);
    out.finaleToTitleMaxFrameMs = finaleFade.max;
    out.finaleToTitleFramesOver50ms = finaleFade.over50;
    if (titleAgain !== null) {
      const finaleCrossfade = intervals(frames, titleAgain - CROSSFADE_MS, titleAgain, true);
      out.finaleToTitleCrossfadeMaxFrameMs = finaleCrossfade.max;
      out.finaleToTitleCrossfadeFramesOver50ms = finaleCrossfade.over50;
    }
    if (FRAME_DETAIL) {
      const detail = await probe.value('({ passes: Module.wavelornFrameLog || [], files: Module.wavelornAssets.log })');
      longFrames('splash->title', first.frames, detail.passes, detail.files, first.frame + 4400, title);
      longFrames('finale->title', frames, detail.passes, detail.files, backAt, titleAgain ?? backAt + 1500);
    }

    // Everything the first visit brings, the service worker's included.
    await quiet(server, 8000, 300000);
    out.firstVisitBytes = bytesSent(log);
    out.firstVisitFilesFetchedTwice = twice(log).length;
    out.firstVisitTwice = twice(log);
    out.firstVisitRequests = log.length;

    // A repeat visit.
    const before = server.stats.bytes;
    await page.goto('about:blank');
    await page.goto(url, { waitUntil: 'commit' });
    const repeatTitle = await untilScene(probe, 'title', 120000);
    const repeat = await probe.value(`({ picture: __bench.picture, frame: Module.wavelornPage.firstFrameMs })`);
    out.repeatVisitFirstPictureMs = Math.min(repeat.picture ?? Infinity, repeat.frame ?? Infinity);
    out.repeatVisitFirstFrameMs = repeat.frame;
    out.repeatVisitTitleLiveMs = repeatTitle;
    out.repeatVisitBytesBeforeTitle = server.stats.bytes - before;
  } finally {
    await b.close();
    server.close();
  }
  return out;
}

async function bareRun() {
  const { server, url } = await shapedServer(bareDir);
  const b = await phone();
  try {
    await b.page.goto(url, { waitUntil: 'commit' });
    const t = await b.probe.until('the bare first frame', 'window.bareFirstFrameMs', 120000);
    return { bareSdlFirstFrameMs: t, bareSdlBytes: server.stats.bytes };
  } finally {
    await b.close();
    server.close();
  }
}

async function pictureRun() {
  const { server, url } = await shapedServer(pictureDir);
  const b = await phone();
  try {
    await b.page.goto(url, { waitUntil: 'commit' });
    const t = await b.probe.until('the picture', 'window.__bench && __bench.picture', 60000);
    return { staticPictureFirstPictureMs: t, staticPictureBytes: server.stats.bytes };
  } finally {
    await b.close();
    server.close();
  }
}

const runs = [];
for (let i = 0; i < RUNS; i++) {
  const r = { ...(await pictureRun()), ...(await bareRun()), ...(await gameRun()) };
  console.error(`run ${i + 1}: ${JSON.stringify(r)}`);
  runs.push(r);
}
const keys = Object.keys(runs[0]).filter((k) => !Array.isArray(runs[0][k]));
console.log(`runs: ${RUNS}`);
console.log(`link: ${(LINK.bytesPerSecond * 8) / 1e6} Mbit/s shared, ${LINK.latencyMs} ms per response, CPU ${CPU_SLOWDOWN}x slower`);
console.log(`compositing: ${gpuCompositing() ? 'in the GPU process, as a phone composites' : 'in software (the canvas read back every frame)'}`);
for (const k of keys) {
  const m = median(runs.map((r) => r[k]));
  console.log(`${k}: ${m === null ? 'n/a' : Math.round(m * 10) / 10}`);
}
const fetchedTwice = [...new Set(runs.flatMap((r) => r.firstVisitTwice || []))];
console.log(`firstVisitFetchedTwice: ${fetchedTwice.length ? fetchedTwice.join(' ') : 'none'}`);
