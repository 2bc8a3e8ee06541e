// Pictures decoded by the browser in a worker of the page, so that the main thread of a phone only
// copies the pixels and uploads them. The picture decoder (engine/sdl/picture_decoder.cpp) asks
// for a picture when the game first wants it; the file's bytes, read from /assets, go to the
// worker, which decodes them with the browser's own decoder (createImageBitmap, neither
// premultiplied nor converted between colour spaces) and sends back the straight RGBA pixels.
// The decoder takes them once they are there and decodes with its own libraries otherwise: no
// worker or OffscreenCanvas, a decode error, a picture drawn before the worker is done with it.
// An opaque picture is read back from a 2D canvas. A 2D canvas keeps its pixels premultiplied,
// which would round off the colour of half-transparent ones, so a picture with transparency is
// left to the decoder; with "?pictures=all" it goes through a WebGL texture in the worker instead
// (neither premultiplied nor converted: the same pixels), which is off by default because that
// WebGL shares the GPU with the game's own canvas and held up more frames of a crossfade than it
// saved.
//
// "?pictures=page" in the address leaves every picture to the decoder's own libraries.
Module['wavelornPictures'] = {
  worker: null,
  off: false, // no worker to be had (or it broke): nothing is asked of it
  straight: /[?&]pictures=all(&|$)/.test(location.search), // transparent ones through WebGL too
  nextId: 0,
  jobs: {}, // full path -> {id, state: 'working' | 'ready' | 'failed', width, height, pixels}
  stats: { asked: 0, decoded: 0, refused: 0, taken: 0, dropped: 0 },

  source: function () {
    // Straight pixels of a picture with transparency, through a WebGL texture that is neither
    // premultiplied nor converted on its way in: null without WebGL here.
    var gl = null;
    var straight = function (bitmap) {
      if (gl === null) {
        try {
          gl = new OffscreenCanvas(1, 1).getContext('webgl', { premultipliedAlpha: false, antialias: false }) || false;
        } catch (e) {
          gl = false;
        }
      }
      if (!gl || gl.isContextLost()) return null;
      var w = bitmap.width, h = bitmap.height;
      var most = gl.getParameter(gl.MAX_TEXTURE_SIZE);
      if (w > most || h > most) return null;
      var tex = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, tex);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      var fb = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tex, 0);
      var px = null;
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE) {
        px = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
      }
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(fb);
      gl.deleteTexture(tex);
      return px && gl.getError() === gl.NO_ERROR ? px : null;
    };
    self.onmessage = function (e) {
      var m = e.data;
      var reply = function (r) {
        r.id = m.id;
        r.path = m.path;
        return r;
      };
      createImageBitmap(new Blob([m.bytes], { type: m.type }),
                        { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(function (bitmap) {
        var w = bitmap.width, h = bitmap.height;
        var g = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
        g.drawImage(bitmap, 0, 0);
        var px = g.getImageData(0, 0, w, h).data;
        for (var i = 3; i < px.length; i += 4) {
          if (px[i] !== 255) {
            // A 2D canvas keeps its pixels premultiplied: these come from WebGL, or not at all.
            px = m.straight ? straight(bitmap) : null;
            break;
          }
        }
        bitmap.close();
        if (!px) self.postMessage(reply({ refused: 'not opaque' }));
        else self.postMessage(reply({ width: w, height: h, pixels: px.buffer }), [px.buffer]);
      }).catch(function (err) {
        self.postMessage(reply({ refused: String(err && err.message || err) }));
      });
    };
  },

  start: function () {
    var p = Module['wavelornPictures'];
    if (p.worker || p.off) return p.worker;
    try {
      if (/[?&]pictures=page(&|$)/.test(location.search) || typeof Worker === 'undefined' ||
          typeof OffscreenCanvas === 'undefined' || typeof createImageBitmap === 'undefined') {
        throw new Error('no worker for pictures');
      }
      var url = URL.createObjectURL(new Blob(['(' + p.source.toString() + ')();'], { type: 'text/javascript' }));
      p.worker = new Worker(url);
    } catch (e) {
      p.off = true;
      return null;
    }
    p.worker.onmessage = function (e) {
      var d = e.data;
      var job = p.jobs[d.path];
      if (!job || job.id !== d.id) return; // let go meanwhile
      if (d.pixels) {
        job.state = 'ready';
        job.width = d.width;
        job.height = d.height;
        job.pixels = new Uint8Array(d.pixels);
        p.stats.decoded++;
      } else {
        job.state = 'failed';
        p.stats.refused++;
      }
    };
    p.worker.onerror = function () {
      // A worker that cannot run: what it had is decoded by the game itself.
      p.off = true;
      Object.keys(p.jobs).forEach(function (k) {
        if (p.jobs[k].state === 'working') p.jobs[k].state = 'failed';
      });
    };
    return p.worker;
  },

  // Hands the file's bytes to the worker; false when there is no worker or no such file.
  ask: function (path) {
    var p = Module['wavelornPictures'];
    if (p.jobs[path]) return p.jobs[path].state !== 'failed';
    var w = p.start();
    if (!w) return false;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return false;
    }
    if (bytes.byteOffset !== 0 || bytes.byteLength !== bytes.buffer.byteLength) bytes = bytes.slice();
    var id = ++p.nextId;
    p.jobs[path] = { id: id, state: 'working' };
    p.stats.asked++;
    w.postMessage({ id: id, path: path, type: /\.jpg$/.test(path) ? 'image/jpeg' : 'image/png', bytes: bytes.buffer,
                    straight: p.straight },
                  [bytes.buffer]);
    return true;
  },
  // 0: not the worker's (never asked, or refused), 1: being decoded, 2: pixels ready.
  state: function (path) {
    var job = Module['wavelornPictures'].jobs[path];
    if (!job || job.state === 'failed') return 0;
    return job.state === 'working' ? 1 : 2;
  },
  // Copies the pixels into the game's surface when they are ready and of the size its header
  // gave; the job is let go either way.
  take: function (path, width, height, dest, pitch) {
    var p = Module['wavelornPictures'];
    var job = p.jobs[path];
    if (!job) return false;
    delete p.jobs[path];
    if (job.state !== 'ready' || job.width !== width || job.height !== height) {
      p.stats.dropped++;
      return false;
    }
    var row = width * 4;
    if (pitch === row) {
      HEAPU8.set(job.pixels, dest);
    } else {
      for (var y = 0; y < height; y++) HEAPU8.set(job.pixels.subarray(y * row, (y + 1) * row), dest + y * pitch);
    }
    p.stats.taken++;
    return true;
  },
  // For the tests: decodes the file both ways, in a worker of its own (through WebGL for a picture
  // with transparency when `straight`) and as the game does itself (web/src/picture_check.cpp),
  // and says how far apart the two are. Resolves to
  // {width, height, opaque, maxDifference, meanDifference}, or {refused} when the worker would not
  // hand the pixels over, or null when the game cannot decode the file.
  check: function (path, straight) {
    var p = Module['wavelornPictures'];
    var name = new TextEncoder().encode(path + '\0');
    if (name.length > Module['_wavelorn_decode_path_room']()) return Promise.resolve(null);
    HEAPU8.set(name, Module['_wavelorn_decode_path']());
    var at = Module['_wavelorn_decode_here']() >> 2;
    if (!at) return Promise.resolve(null);
    var width = HEAPU32[at], height = HEAPU32[at + 1];
    var here = HEAPU8.slice((at + 2) * 4, (at + 2) * 4 + width * height * 4);
    var opaque = true;
    for (var i = 3; i < here.length; i += 4) if (here[i] !== 255) { opaque = false; break; }
    var bytes = FS.readFile(path).slice();
    var url = URL.createObjectURL(new Blob(['(' + p.source.toString() + ')();'], { type: 'text/javascript' }));
    var worker = new Worker(url);
    return new Promise(function (resolve) {
      worker.onmessage = function (e) {
        worker.terminate();
        var d = e.data;
        if (!d.pixels) {
          resolve({ width: width, height: height, opaque: opaque, refused: d.refused });
          return;
        }
        var there = new Uint8Array(d.pixels);
        var max = 0, sum = 0;
        if (d.width !== width || d.height !== height) max = 256;
        else {
          for (var k = 0; k < here.length; k++) {
            var diff = Math.abs(here[k] - there[k]);
            sum += diff;
            if (diff > max) max = diff;
          }
        }
        resolve({ width: width, height: height, opaque: opaque, maxDifference: max, meanDifference: sum / here.length });
      };
      worker.postMessage({ id: 1, path: path, type: /\.jpg$/.test(path) ? 'image/jpeg' : 'image/png', bytes: bytes.buffer,
                           straight: !!straight },
                         [bytes.buffer]);
    });
  },
  drop: function (path) {
    var p = Module['wavelornPictures'];
    if (p.jobs[path]) {
      delete p.jobs[path];
      p.stats.dropped++;
    }
  }
};
