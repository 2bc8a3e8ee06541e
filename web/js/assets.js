// The game's pictures, sounds and fonts, fetched file by file into /assets as the game asks for
// them (web/src/asset_loader.cpp). The list of every file with its length and the start of its
// SHA-256 comes with the small package read in before main() (/assets/catalogue.json, written by
// the build). A file is written into the file system only once it has arrived whole and matches
// the list, in one write between two frames, so the game never reads half a file. A file that
// fails (the link drops, the server errs, the body is cut short or wrong) is fetched again after a
// growing pause, and the page says that the game is waiting for the network meanwhile.
//
// Plain fetch() throughout, so that a service worker sees every file fetched; the files checked are
// also kept in cache storage ("wavelorn.files"), so that the next visit picks up where this one
// stopped, online or off.
//
// The first files need not wait for the game to ask: the build lists the splash's files and the
// title's that every language shares, at each scale (web/tools/start_files.cpp, in the page as
// wavelornLaunch.files). The splash's are fetched as soon as this script runs, beside the game's
// code; the title's as soon as the game's code has arrived (fetched beside it, they would only
// slow it down), while it compiles and starts. Each is checked against the list of files once that
// is in the file system, and written only then, as any other.
Module['wavelornAssets'] = {
  root: '/assets',
  catalogue: null, // path -> [length, first hex digits of SHA-256]
  queue: [], // paths waiting for a fetch, first first
  states: {}, // path -> 'queued' | 'loading' | 'waiting' (to retry) | 'ready'
  active: 0,
  // A phone's browser opens about six connections to one host; four leave room for the page.
  maxActive: 4,
  retrying: 0,
  stats: { fetched: 0, bytes: 0, networkBytes: 0, retries: 0, rejected: 0 },
  log: [], // per file: {path, attempt, outcome, ms, at (when it ended)}, for the tests and for anyone chasing a stall
  startBytes: 0, // the files asked for before the first frame, for the cover's bar
  startTotal: 0,
  startCounted: {}, // path -> true: counted in startTotal
  listWaiters: [], // called once the list of files is in the file system

  // Read once the game's runtime is up (the small package holds it), never before.
  list: function () {
    var a = Module['wavelornAssets'];
    if (!a.catalogue) {
      try {
        a.catalogue = JSON.parse(FS.readFile(a.root + '/catalogue.json', { encoding: 'utf8' })).files;
      } catch (e) {
        console.error('wavelorn: no list of the game\'s files', e);
        a.catalogue = {};
      }
      var waiters = a.listWaiters;
      a.listWaiters = [];
      waiters.forEach(function (f) { f(); });
    }
    return a.catalogue;
  },
  // Resolves once the list is read: a file fetched before the game started waits here to be checked.
  whenListed: function () {
    var a = Module['wavelornAssets'];
    if (a.catalogue) return Promise.resolve();
    return new Promise(function (resolve) { a.listWaiters.push(resolve); });
  },
  listed: function (path) {
    return Object.prototype.hasOwnProperty.call(Module['wavelornAssets'].list(), path);
  },
  // On hand: written whole. A listed file nobody has asked for yet is asked for at the back.
  onHand: function (path) {
    var a = Module['wavelornAssets'];
    var s = a.states[path];
    if (s === 'ready') return true;
    if (!s && a.listed(path)) {
      if (a.inPackage(path)) return true;
      a.states[path] = 'queued';
      a.queue.push(path);
      a.pump();
    }
    return false;
  },
  // In the file system now (written whole, or from the package); asks for nothing.
  present: function (path) {
    try {
      return FS.isFile(FS.stat(Module['wavelornAssets'].root + '/' + path).mode);
    } catch (e) {
      return false;
    }
  },
  // The package read in before main() holds a few files already.
  inPackage: function (path) {
    var a = Module['wavelornAssets'];
    try {
      FS.stat(a.root + '/' + path);
    } catch (e) {
      return false;
    }
    a.states[path] = 'ready';
    return true;
  },
  // These paths next, in their order, ahead of every path asked for before; or, `background`,
  // after all of them, and only while no other file is on its way, so that the files of a scene
  // the game waits for have the link to themselves.
  background: {}, // path -> true: asked for in the background only
  foreground: {}, // path -> true: on its way, and asked for by the game as one it waits for
  activeForeground: 0,
  want: function (paths, background) {
    var a = Module['wavelornAssets'];
    if (background) {
      var behind = paths.filter(function (p, i) {
        return a.listed(p) && !a.states[p] && paths.indexOf(p) === i && !a.inPackage(p);
      });
      behind.forEach(function (p) {
        a.states[p] = 'queued';
        a.background[p] = true;
      });
      a.queue = a.queue.concat(behind);
      a.pump();
      return;
    }
    var ahead = [];
    paths.forEach(function (p) {
      if (!a.listed(p) || ahead.indexOf(p) >= 0) return;
      var s = a.states[p];
      if (s === 'loading') a.nowForeground(p);
      if (s === 'ready') return;
      if (!s && a.inPackage(p)) return;
      // The cover's bar counts what the first frame waits for, whoever started fetching it.
      if ((!Module['wavelornPage'] || Module['wavelornPage'].firstFrameMs === null) && !a.startCounted[p]) {
        a.startCounted[p] = true;
        a.startTotal += a.list()[p][0];
      }
      if (s === 'loading' || s === 'waiting') return;
      ahead.push(p);
      a.states[p] = 'queued';
      delete a.background[p];
    });
    if (!ahead.length) return;
    a.queue = ahead.concat(a.queue.filter(function (p) { return ahead.indexOf(p) < 0; }));
    a.pump();
  },
  nowForeground: function (path) {
    var a = Module['wavelornAssets'];
    delete a.background[path];
    a.letGo(path);
    if (a.foreground[path]) return;
    a.foreground[path] = true;
    a.activeForeground++;
  },
  doneLoading: function (path) {
    var a = Module['wavelornAssets'];
    if (!a.foreground[path]) return;
    delete a.foreground[path];
    a.activeForeground--;
  },
  pump: function () {
    var a = Module['wavelornAssets'];
    while (a.active < a.maxActive && a.queue.length) {
      var path = a.queue[0];
      if (a.states[path] !== 'queued') {
        a.queue.shift();
        continue;
      }
      if (a.background[path] && (a.activeForeground > 0 || a.hushed)) break;
      a.queue.shift();
      a.fetchOne(path, 1);
    }
    if (a.idle() && !a.tidied && a.catalogue) a.tidy();
  },
  // While a scene's crossfade plays, the files asked for in the background wait: none starts, and
  // one whose bytes arrive is checked, written and kept only once the fade is over, one a frame.
  // Each of those takes the main thread of a phone for several milliseconds, enough to make a
  // frame of the fade late; the link itself is idle for no longer than the fade. A held file the
  // game then asks for as one it waits for goes on at once.
  hushed: false,
  held: [], // [path, go] of the background files that arrived while hushed, first first
  hush: function (on) {
    var a = Module['wavelornAssets'];
    if (a.hushed === !!on) return;
    a.hushed = !!on;
    if (on) return;
    if (!a.letting) a.letOneGo();
    a.pump();
  },
  letting: false, // a frame is asked for to let the next held file go
  letOneGo: function () {
    var a = Module['wavelornAssets'];
    a.letting = false;
    if (a.hushed || !a.held.length) return;
    a.held.shift()[1]();
    if (a.held.length) {
      a.letting = true;
      requestAnimationFrame(a.letOneGo);
    }
  },
  letGo: function (path) {
    var a = Module['wavelornAssets'];
    for (var i = 0; i < a.held.length; i++) {
      if (a.held[i][0] !== path) continue;
      var go = a.held[i][1];
      a.held.splice(i, 1);
      go();
      return;
    }
  },
  // Resolves once a file that arrived may be checked and written: at once, but for a background
  // file while hushed.
  mayFinish: function (path) {
    var a = Module['wavelornAssets'];
    if (!a.hushed || !a.background[path]) return Promise.resolve();
    return new Promise(function (go) { a.held.push([path, go]); });
  },
  // The build's list of the first files, fetched before the game asks (see the top of this file).
  early: [], // paths fetched ahead of the game's asking, for the tests
  fetchAhead: function (paths) {
    var a = Module['wavelornAssets'];
    paths.forEach(function (p) {
      if (a.states[p]) return;
      a.states[p] = 'queued';
      a.early.push(p);
      a.queue.push(p);
    });
    a.pump();
  },
  startEarly: function () {
    var a = Module['wavelornAssets'];
    var launch = window.wavelornLaunch;
    var files = launch && launch.files;
    if (!files || /[?&]early=0(&|$)/.test(location.search)) return;
    var titleStarted = false;
    var title = function () {
      if (titleStarted) return;
      titleStarted = true;
      a.fetchAhead(files.title || []);
    };
    // The launch picture is among the splash's: taken from the browser's cache once it is shown.
    (launch.ready || Promise.resolve()).then(function () { a.fetchAhead(files.start || []); });
    // The game's code has arrived: its last byte is in, or the runtime is up already.
    a.whenListed().then(title);
    try {
      var seen = new PerformanceObserver(function (list) {
        if (list.getEntries().some(function (e) { return /\/wavelorn\.wasm$/.test(e.name.split('?')[0]); })) {
          seen.disconnect();
          title();
        }
      });
      seen.observe({ type: 'resource', buffered: true });
    } catch (e) {}
  },
  // Once all is in, kept copies of files this version no longer has go.
  tidied: false,
  tidy: function () {
    var a = Module['wavelornAssets'];
    a.tidied = true;
    if (!window.caches) return;
    caches.open(a.store).then(function (c) {
      return c.keys().then(function (keys) {
        return Promise.all(keys.map(function (req) {
          var path = decodeURI(new URL(req.url).pathname.replace(/^.*?\/assets\//, ''));
          return a.listed(path) ? null : c.delete(req);
        }));
      });
    }).catch(function () {});
  },
  // A pause that grows with each failure, to eight seconds, a little jittered so that files
  // that failed together do not all come back at once.
  pauseBefore: function (attempt) {
    return Math.min(8000, 400 * Math.pow(2, attempt - 2)) * (0.8 + 0.4 * Math.random());
  },
  hex: function (buffer) {
    var bytes = new Uint8Array(buffer);
    var s = '';
    for (var i = 0; i < bytes.length; i++) s += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
    return s;
  },
  // Length first, then the hash where the page may compute one (a secure context).
  // A file fetched before the game started is checked once the list is read.
  check: function (path, buffer) {
    var a = Module['wavelornAssets'];
    return a.whenListed().then(function () {
      var entry = a.list()[path];
      if (!entry) {
        var e = new Error('not listed');
        e.unlisted = true;
        throw e;
      }
      if (buffer.byteLength !== entry[0]) throw new Error('length ' + buffer.byteLength + ' of ' + entry[0]);
      if (!(window.crypto && crypto.subtle)) return buffer;
      return crypto.subtle.digest('SHA-256', buffer).then(function (d) {
        if (a.hex(d).slice(0, entry[1].length) !== entry[1]) throw new Error('contents differ');
        return buffer;
      });
    });
  },
  url: function (path) {
    return 'assets/' + encodeURI(path);
  },
  // The page keeps each file it checked in the browser's cache storage, so that the next visit,
  // online or off, starts from what this one got. A kept copy is checked again before use: one of
  // an older version of the game fails its hash and is fetched anew.
  store: 'wavelorn.files',
  kept: function (path) {
    var a = Module['wavelornAssets'];
    if (!window.caches) return Promise.resolve(null);
    return caches.open(a.store).then(function (c) {
      return c.match(a.url(path));
    }).then(function (r) {
      return r ? r.arrayBuffer() : null;
    }).catch(function () {
      return null;
    });
  },
  keep: function (path, buffer) {
    var a = Module['wavelornAssets'];
    if (!window.caches) return;
    caches.open(a.store).then(function (c) {
      return c.put(a.url(path), new Response(buffer, { headers: { 'Content-Length': String(buffer.byteLength) } }));
    }).catch(function () {});
  },
  fetchOne: function (path, attempt) {
    var a = Module['wavelornAssets'];
    var started = performance.now();
    // One of the active fetches while its bytes are on their way; the check after (which may
    // wait for the list of files) holds no place.
    var holding = false;
    var hold = function () {
      if (!holding) a.active++;
      holding = true;
    };
    var release = function () {
      if (!holding) return;
      holding = false;
      a.active--;
      a.pump();
    };
    hold();
    if (!a.background[path]) a.nowForeground(path);
    a.states[path] = 'loading';
    var url = a.url(path);
    // A first try takes what the browser has already, unasked (the launch picture the page showed
    // before any script is the splash's own background): the check below refuses another
    // version's. A retry goes past every cache; from the third on under its own address, in case
    // a cache on the way kept the broken answer.
    var init = attempt > 1 ? { cache: 'reload' } : { cache: 'force-cache' };
    if (attempt > 2) url += '?try=' + attempt;
    var network = function () {
      hold();
      return fetch(url, init).then(function (response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      }).then(function (b) {
        release();
        return a.mayFinish(path).then(function () { return a.check(path, b); });
      }).then(function (b) {
        return { buffer: b, from: 'network' };
      });
    };
    (attempt === 1 ? a.kept(path) : Promise.resolve(null)).then(function (buffer) {
      if (!buffer) return network();
      release();
      // A kept copy of another version fails its check and is fetched anew.
      return a.mayFinish(path).then(function () {
        return a.check(path, buffer);
      }).then(function (b) {
        return { buffer: b, from: 'kept' };
      }, function (e) {
        if (e && e.unlisted) throw e;
        return network();
      });
    }).then(function (got) {
      a.write(path, got.buffer);
      if (got.from === 'network') {
        a.keep(path, got.buffer);
        a.stats.networkBytes += got.buffer.byteLength;
      }
      a.doneLoading(path);
      release();
      a.log.push({ path: path, attempt: attempt, outcome: got.from, ms: Math.round(performance.now() - started), at: Math.round(performance.now()) });
      if (attempt > 1) a.retried(-1);
      a.pump();
    }, function (err) {
      a.doneLoading(path);
      release();
      if (err && err.unlisted) {
        // Not one of this version's files after all: nobody will ask for it.
        delete a.states[path];
        a.pump();
        return;
      }
      a.stats.rejected++;
      a.log.push({ path: path, attempt: attempt, outcome: String(err && err.message || err), ms: Math.round(performance.now() - started), at: Math.round(performance.now()) });
      if (attempt === 1) a.retried(1);
      a.stats.retries++;
      a.states[path] = 'waiting';
      setTimeout(function () {
        a.states[path] = 'queued';
        a.fetchOne(path, attempt + 1);
      }, a.pauseBefore(attempt + 1));
      a.pump();
    });
  },
  write: function (path, buffer) {
    var a = Module['wavelornAssets'];
    var full = a.root + '/' + path;
    var dir = full.slice(0, full.lastIndexOf('/'));
    if (dir !== a.root) FS.mkdirTree(dir);
    FS.writeFile(full, new Uint8Array(buffer));
    a.states[path] = 'ready';
    a.stats.fetched++;
    a.stats.bytes += buffer.byteLength;
    if (a.startCounted[path] && (!Module['wavelornPage'] || Module['wavelornPage'].firstFrameMs === null)) {
      a.startBytes += buffer.byteLength;
      var bar = document.querySelector('#progress > div');
      if (bar) bar.style.width = Math.min(100, 100 * a.startBytes / a.startTotal) + '%';
    }
  },
  // Counts the files waiting to be fetched again; the page's note shows while any is.
  retried: function (change) {
    var a = Module['wavelornAssets'];
    a.retrying += change;
    var note = document.getElementById('network');
    if (note) note.hidden = a.retrying <= 0;
  },
  // Nothing left to fetch of what was asked for.
  idle: function () {
    var a = Module['wavelornAssets'];
    return a.active === 0 && a.queue.length === 0 && a.retrying === 0;
  }
};

// The list of files is in the file system once the runtime is up, before main() runs.
(function () {
  var before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    if (before) before();
    Module['wavelornAssets'].list();
  };
  Module['wavelornAssets'].startEarly();
})();
