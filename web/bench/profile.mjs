// What the game's code does in the crossfades' long frames: the phone bench's first visit (as
// trace.mjs runs it) with V8's sampling profiler on over the splash -> title, tap -> puzzle and
// finale -> title changes. For every frame over 50 ms it prints the functions that took most of it,
// by their own time and with what they called. Function names need a build linked with
// --profiling-funcs (say a copy of build-web/game configured with
// -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2 --profiling-funcs").
//
// Usage: node profile.mjs SITE
import { resolve } from 'node:path';

import { centre, labelled, toPage } from '../test/game.mjs';
import { openThrottledPhone, pause, playPuzzle, PUZZLE, untilScene } from './phone.mjs';

const siteDir = resolve(process.argv[2]);

// The samples of a profile as [{at (page ms), stack: [function names, innermost first]}].
function samples(profile, pageStartMs) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const stacks = new Map();
  const stackOf = (id) => {
    if (stacks.has(id)) return stacks.get(id);
    const s = [];
    for (let k = id; k !== undefined; k = parent.get(k)) {
      const f = byId.get(k).callFrame;
      s.push(f.functionName || `(${f.url.split('/').pop() || 'anonymous'})`);
    }
    stacks.set(id, s);
    return s;
  };
  const out = [];
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    out.push({ at: pageStartMs + (t - profile.startTime) / 1000, stack: stackOf(profile.samples[i]) });
  }
  return out;
}

function top(map, n) {
  return [...map].sort((a, b) => b[1] - a[1]).slice(0, n);
}

function report(name, all, frames, from, to, passes, intervalMs) {
  const inside = frames.filter((t) => t >= from && t <= to);
  const gaps = [];
  for (let i = 1; i < inside.length; i++) gaps.push(inside[i] - inside[i - 1]);
  console.log(`${name}: ${gaps.length} frames, max ${gaps.length ? Math.round(Math.max(...gaps)) : 'n/a'} ms, over 50: ${gaps.filter((g) => g > 50).length}`);
  console.log(`  intervals: ${gaps.map((g) => Math.round(g)).join(' ')}`);
  for (let i = 1; i < inside.length; i++) {
    const a = inside[i - 1], b = inside[i];
    if (b - a <= 50) continue;
    const p = passes.filter((q) => q.at >= a - 1 && q.at < b).map((q) =>
      `frames ${q.frames} step ${q.step.toFixed(1)} draw ${q.draw.toFixed(1)} prefetch ${q.prefetch.toFixed(1)} uploads ${q.uploads}`);
    console.log(`  +${Math.round(a - from)} ms: ${Math.round(b - a)} ms; passes: ${p.join(' ; ') || 'none'}`);
    const own = new Map(), incl = new Map();
    for (const s of all) {
      if (s.at < a || s.at >= b) continue;
      own.set(s.stack[0], (own.get(s.stack[0]) || 0) + intervalMs);
      for (const f of new Set(s.stack)) incl.set(f, (incl.get(f) || 0) + intervalMs);
    }
    console.log(`     own: ${top(own, 12).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ')}`);
    console.log(`     with callees: ${top(incl, 30).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ')}`);
  }
}

const INTERVAL_US = 250;
const { server, url, browser, page, cdp, probe, finger } = await openThrottledPhone(siteDir);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: INTERVAL_US });

async function profiled(run) {
  const startMs = await probe.value('performance.now()');
  await cdp.send('Profiler.start');
  const result = await run();
  const { profile } = await cdp.send('Profiler.stop');
  return { result, all: samples(profile, startMs) };
}

try {
  await page.goto(url, { waitUntil: 'commit' });
  await probe.until('the first frame', 'window.Module && Module.wavelornPage && Module.wavelornPage.firstFrameMs', 240000);
  const one = await profiled(async () => {
    const title = await untilScene(probe, 'title', 240000);
    await pause(500);
    return title;
  });
  const first = await probe.value(`({ frame: Module.wavelornPage.firstFrameMs, frames: __bench.frames, passes: Module.wavelornFrameLog })`);
  report('splash->title', one.all, first.frames, first.frame + 4400, one.result, first.passes, INTERVAL_US / 1000);

  await pause(10000);
  let st = await probe.state();
  let box = await probe.canvasBox();
  const tapAt = await probe.value('performance.now()');
  const two = await profiled(async () => {
    await finger.tap(toPage(st, box, centre(labelled(st, PUZZLE.thumbnail))));
    const live = await untilScene(probe, PUZZLE.scene, 120000, tapAt);
    await pause(300);
    return live;
  });
  console.log(`tapToPuzzleLiveMs: ${two.result === null ? 'n/a' : Math.round(two.result - tapAt)}`);
  let after = await probe.value(`({ frames: __bench.frames, passes: Module.wavelornFrameLog })`);
  report('tap->puzzle', two.all, after.frames, tapAt, two.result ?? tapAt + 1500, after.passes, INTERVAL_US / 1000);

  await playPuzzle(probe, finger);
  st = await probe.state();
  box = await probe.canvasBox();
  const backAt = await probe.value('performance.now()');
  const three = await profiled(async () => {
    await finger.tap(toPage(st, box, labelled(st, 'back button')));
    const live = await untilScene(probe, 'title', 60000, backAt);
    await pause(300);
    return live;
  });
  after = await probe.value(`({ frames: __bench.frames, passes: Module.wavelornFrameLog })`);
  report('finale->title', three.all, after.frames, backAt, three.result ?? backAt + 1500, after.passes, INTERVAL_US / 1000);
} finally {
  await browser.close();
  server.close();
}
