// The documents folder lives in IndexedDB (IDBFS) so settings survive a reload and work offline.
// Before main() runs, the stored copy is read into memory; after each save the game asks for a
// sync, and syncs never overlap: a request during one runs once more when it ends.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/documents';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('wavelorn-documents');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (some private modes) the game still runs, remembering nothing.
    if (err) console.warn('wavelorn: stored files could not be read', err);
    Module['wavelornStorage'].loaded = !err;
    removeRunDependency('wavelorn-documents');
  });
});

Module['wavelornStorage'] = {
  loaded: false,
  synced: 0,
  failed: 0,
  busy: false,
  again: false,
  save: function () {
    var s = Module['wavelornStorage'];
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    FS.syncfs(false, function (err) {
      s.busy = false;
      if (err) s.failed++;
      else s.synced++;
      if (s.again) {
        s.again = false;
        s.save();
      }
    });
  },
  // True when nothing is waiting to be written (what a test waits for before reloading).
  idle: function () {
    var s = Module['wavelornStorage'];
    return !s.busy && !s.again;
  }
};
