// Where the crossfades' long frames go: the phone bench's first visit (web/bench/bench.mjs: a new
// profile, 844 x 390 at twice the density, touch, the CPU slowed 4x, one shared 1.6 Mbit/s link)
// with a Chrome trace taken over the splash -> title and finale -> title crossfades. For every frame
// over 50 ms it prints, on stdout, the page's main-thread tasks inside it (their length and what
// took most of each), and a tally of the main thread's time by kind over all of the long frames.
//
// Usage: node trace.mjs SITE [OUT]   (OUT: a folder for the raw traces, trace-*.json)
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { centre, labelled, toPage } from '../test/game.mjs';
import { openThrottledPhone, pause, playPuzzle, PUZZLE, untilScene } from './phone.mjs';

const siteDir = process.argv[2] === '--again' ? null : resolve(process.argv[2]);
const outDir = process.argv[3] ? resolve(process.argv[3]) : null;
const CATEGORIES = [
  'toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame',
  'v8', 'v8.execute', 'disabled-by-default-v8.gc', 'blink', 'blink.user_timing', 'loading', 'gpu', 'cc', 'viz',
  'benchmark', 'input', 'sequence_manager', 'disabled-by-default-devtools.timeline.stack',
].join(',');

async function startTrace(cdp) {
  await cdp.send('Tracing.start', { categories: CATEGORIES, transferMode: 'ReturnAsStream', bufferUsageReportingInterval: 1000 });
}

async function endTrace(cdp) {
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.end');
  const { stream } = await done;
  let text = '';
  for (;;) {
    const chunk = await cdp.send('IO.read', { handle: stream, size: 1 << 22 });
    text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString() : chunk.data;
    if (chunk.eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const parsed = JSON.parse(text);
  return Array.isArray(parsed) ? parsed : parsed.traceEvents;
}

// The page's performance.now() in trace microseconds: a mark made at a known page time.
async function markOffset(probe, name) {
  return probe.value(`(() => { const t = performance.now(); performance.mark(${JSON.stringify(name)}); return t; })()`);
}

// Complete ('X') events and B/E pairs of one thread as [{name, ts, dur, depth}] in trace microseconds.
function threadEvents(events, pid, tid) {
  const out = [];
  const open = [];
  for (const e of events) {
    if (e.pid !== pid || e.tid !== tid) continue;
    if (e.ph === 'X' && typeof e.dur === 'number') out.push({ name: e.name, cat: e.cat, ts: e.ts, dur: e.dur, args: e.args });
    else if (e.ph === 'B') open.push(e);
    else if (e.ph === 'E') {
      for (let i = open.length - 1; i >= 0; i--) {
        if (open[i].name === e.name || !e.name) {
          const b = open.splice(i, 1)[0];
          out.push({ name: b.name, cat: b.cat, ts: b.ts, dur: e.ts - b.ts, args: b.args });
          break;
        }
      }
    }
  }
  out.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  return out;
}

function threads(events) {
  const names = new Map();
  const procs = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.name === 'process_name') procs.set(e.pid, e.args.name);
  }
  return { names, procs };
}

// The page's renderer main thread: the one that holds the mark.
function pageThread(events, mark) {
  const m = events.find((e) => e.name === mark && (e.cat || '').includes('user_timing'));
  if (!m) throw new Error(`no mark ${mark} in the trace`);
  return { pid: m.pid, tid: m.tid, ts: m.ts };
}

// A task's own time by the name of its innermost events (children's time taken from parents).
function selfTimes(task, inner) {
  const kids = inner.filter((e) => e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e !== task);
  const self = new Map();
  // Each event's self time: its length less its direct children's.
  const stack = [];
  const all = [task, ...kids].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const childSum = new Map();
  for (const e of all) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    if (stack.length) childSum.set(stack[stack.length - 1], (childSum.get(stack[stack.length - 1]) || 0) + e.dur);
    stack.push(e);
  }
  for (const e of all) {
    const key = label(e);
    self.set(key, (self.get(key) || 0) + Math.max(0, e.dur - (childSum.get(e) || 0)));
  }
  return self;
}

function label(e) {
  if (e.name === 'FunctionCall' && e.args && e.args.data) {
    const d = e.args.data;
    return `FunctionCall(${d.functionName || '?'}@${(d.url || '').split('/').pop()}:${d.lineNumber ?? ''})`;
  }
  if (e.name === 'TimerFire' || e.name === 'FireAnimationFrame' || e.name === 'EventDispatch') {
    const d = (e.args && e.args.data) || {};
    return `${e.name}${d.type ? '(' + d.type + ')' : ''}`;
  }
  return e.name;
}

const ms = (us) => Math.round(us / 100) / 10;

function report(name, events, mark, markPageMs, frames, from, to, passes) {
  const { names, procs } = threads(events);
  const page = pageThread(events, mark);
  const toTrace = (t) => page.ts + (t - markPageMs) * 1000;
  const main = threadEvents(events, page.pid, page.tid);
  // Top-level tasks only (a RunTask holds another of its own).
  const tasks = [];
  for (const e of main) {
    if (e.name !== 'ThreadControllerImpl::RunTask' && e.name !== 'RunTask') continue;
    const last = tasks[tasks.length - 1];
    if (last && e.ts < last.ts + last.dur) continue;
    tasks.push(e);
  }
  const inside = frames.filter((t) => t >= from && t <= to);
  const tally = new Map();
  let longCount = 0;
  const gaps = [];
  for (let i = 1; i < inside.length; i++) gaps.push(inside[i] - inside[i - 1]);
  console.log(`${name}: ${gaps.length} frames, max ${gaps.length ? Math.round(Math.max(...gaps) * 10) / 10 : 'n/a'} ms, over 50: ${gaps.filter((g) => g > 50).length}`);
  console.log(`  intervals: ${gaps.map((g) => Math.round(g)).join(' ')}`);
  // Other busy threads over the whole fade.
  const busy = new Map();
  const a0 = toTrace(from), b0 = toTrace(to);
  for (const e of events) {
    if (e.ph !== 'X' || e.name !== 'ThreadControllerImpl::RunTask') continue;
    if (e.ts < a0 || e.ts > b0) continue;
    const k = `${procs.get(e.pid) || e.pid}/${names.get(`${e.pid}:${e.tid}`) || e.tid}`;
    busy.set(k, (busy.get(k) || 0) + e.dur);
  }
  console.log(`  busy threads over the fade (${Math.round(to - from)} ms): ` +
    [...busy].sort((x, y) => y[1] - x[1]).slice(0, 10).map(([k, v]) => `${k} ${ms(v)}`).join(', '));
  const whole = new Map();
  for (const t of tasks.filter((t) => t.ts >= a0 && t.ts < b0)) for (const [k, v] of selfTimes(t, main)) whole.set(k, (whole.get(k) || 0) + v);
  console.log(`  the page's main thread over the whole fade, by kind: ` +
    [...whole].sort((x, y) => y[1] - x[1]).slice(0, 14).map(([k, v]) => `${k} ${ms(v)}`).join(', '));
  for (let i = 1; i < inside.length; i++) {
    const a = inside[i - 1], b = inside[i];
    if (b - a <= 50) continue;
    longCount++;
    const p = passes.filter((q) => q.at >= a - 1 && q.at < b).map((q) =>
      `@${Math.round(q.at - a)} frames ${q.frames} step ${q.step.toFixed(1)} draw ${q.draw.toFixed(1)} prefetch ${q.prefetch.toFixed(1)} pictures ${q.pictures.toFixed(1)} uploads ${q.uploads}`);
    console.log(`   passes: ${p.join(' ; ') || 'none'}`);
    const ta = toTrace(a), tb = toTrace(b);
    const inFrame = tasks.filter((t) => t.ts + t.dur > ta && t.ts < tb);
    console.log(`  +${Math.round(a - from)} ms: ${Math.round((b - a) * 10) / 10} ms, ${inFrame.length} tasks, busy ${ms(inFrame.reduce((n, t) => n + Math.min(t.ts + t.dur, tb) - Math.max(t.ts, ta), 0))} ms`);
    for (const t of inFrame) {
      if (t.dur < 500) {
        const self = selfTimes(t, main);
        for (const [k, v] of self) tally.set(k, (tally.get(k) || 0) + v);
        continue;
      }
      const self = selfTimes(t, main);
      const top = [...self].filter(([k]) => k !== 'ThreadControllerImpl::RunTask' && k !== 'RunTask').sort((x, y) => y[1] - x[1]).slice(0, 5);
      for (const [k, v] of self) tally.set(k, (tally.get(k) || 0) + v);
      console.log(`     @${Math.round((t.ts - ta) / 100) / 10} ${ms(t.dur)} ms: ${top.map(([k, v]) => `${k} ${ms(v)}`).join(', ')}`);
    }
  }
  if (longCount) {
    console.log(`  tally over the long frames' tasks:`);
    for (const [k, v] of [...tally].sort((x, y) => y[1] - x[1]).slice(0, 25)) console.log(`     ${ms(v)} ms  ${k}`);
  }
}

// node trace.mjs --again OUT: the report again from the traces a run kept.
if (process.argv[2] === '--again') {
  const dir = resolve(process.argv[3]);
  for (const [name, file, mark] of [['splash->title', 'splash', 'wl-mark-1'], ['tap->puzzle', 'tap', 'wl-mark-2'], ['finale->title', 'finale', 'wl-mark-3']]) {
    const meta = JSON.parse(readFileSync(join(dir, `meta-${file}.json`), 'utf8'));
    const ev = JSON.parse(readFileSync(join(dir, `trace-${file}.json`), 'utf8'));
    report(name, ev, mark, meta.mark, meta.frames, meta.from, meta.to, meta.passes || []);
  }
  process.exit(0);
}

const { server, url, browser, page, cdp, probe, finger } = await openThrottledPhone(siteDir);
try {
  await page.goto(url, { waitUntil: 'commit' });
  await probe.until('the first frame', 'window.Module && Module.wavelornPage && Module.wavelornPage.firstFrameMs', 240000);
  await startTrace(cdp);
  const mark1 = await markOffset(probe, 'wl-mark-1');
  const title = await untilScene(probe, 'title', 240000);
  await pause(500);
  const first = await probe.value(`({ frame: Module.wavelornPage.firstFrameMs, frames: __bench.frames })`);
  const ev1 = await endTrace(cdp);
  if (outDir) {
    mkdirSync(outDir, { recursive: true });
    writeFileSync(join(outDir, 'trace-splash.json'), JSON.stringify(ev1));
  }
  const log1 = await probe.value('Module.wavelornFrameLog');
  if (outDir) writeFileSync(join(outDir, 'meta-splash.json'), JSON.stringify({ mark: mark1, frames: first.frames, from: first.frame + 4400, to: title, passes: log1 }));
  report('splash->title', ev1, 'wl-mark-1', mark1, first.frames, first.frame + 4400, title, log1);

  await pause(10000);
  let st = await probe.state();
  let box = await probe.canvasBox();
  await startTrace(cdp);
  const mark2 = await markOffset(probe, 'wl-mark-2');
  const tapAt = await probe.value('performance.now()');
  await finger.tap(toPage(st, box, centre(labelled(st, PUZZLE.thumbnail))));
  const puzzleLive = await untilScene(probe, PUZZLE.scene, 120000, tapAt);
  await pause(300);
  const ev2 = await endTrace(cdp);
  if (outDir) writeFileSync(join(outDir, 'trace-tap.json'), JSON.stringify(ev2));
  console.log(`tapToPuzzleLiveMs: ${puzzleLive === null ? 'n/a' : Math.round(puzzleLive - tapAt)}`);
  const framesTap = await probe.value('__bench.frames');
  const log2 = await probe.value('Module.wavelornFrameLog');
  if (outDir) writeFileSync(join(outDir, 'meta-tap.json'), JSON.stringify({ mark: mark2, frames: framesTap, from: tapAt, to: puzzleLive ?? tapAt + 1500, passes: log2 }));
  report('tap->puzzle', ev2, 'wl-mark-2', mark2, framesTap, tapAt, puzzleLive ?? tapAt + 1500, log2);

  await playPuzzle(probe, finger);
  st = await probe.state();
  box = await probe.canvasBox();
  await startTrace(cdp);
  const mark3 = await markOffset(probe, 'wl-mark-3');
  const backAt = await probe.value('performance.now()');
  await finger.tap(toPage(st, box, labelled(st, 'back button')));
  const titleAgain = await untilScene(probe, 'title', 60000, backAt);
  await pause(300);
  const ev3 = await endTrace(cdp);
  if (outDir) writeFileSync(join(outDir, 'trace-finale.json'), JSON.stringify(ev3));
  const frames = await probe.value('__bench.frames');
  const log3 = await probe.value('Module.wavelornFrameLog');
  if (outDir) writeFileSync(join(outDir, 'meta-finale.json'), JSON.stringify({ mark: mark3, frames, from: backAt, to: titleAgain ?? backAt + 1500, passes: log3 }));
  report('finale->title', ev3, 'wl-mark-3', mark3, frames, backAt, titleAgain ?? backAt + 1500, log3);
} finally {
  await browser.close();
  server.close();
}
