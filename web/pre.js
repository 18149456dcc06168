// Runs inside the game's module, before the program starts (pthread workers skip preRun).
//
// The player's folder lives in IndexedDB: it is mounted at /persist (the program's
// XDG_DATA_HOME) and read in before main. Every write under it marks the folder changed; a
// change reaches IndexedDB within kSyncDelayMs, and at once when the page asks (loglarkSync: the
// page hidden or left, page.js).
// /dev/loglark-trace is the trace's console: each line it is given is one console message.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  'use strict';
  var kFolder = '/persist';
  var kSyncDelayMs = 500;
  var page = Module['loglarkPage'] || {};

  ENV['XDG_DATA_HOME'] = kFolder;
  FS.mkdir(kFolder);
  FS.mount(IDBFS, {}, kFolder);

  var syncing = false;
  var again = false;
  var timer = 0;
  var waiters = [];
  var changed = false;
  var ready = false;
  var syncs = 0;

  function settle() {
    if (syncing || changed || timer) return;
    var w = waiters;
    waiters = [];
    w.forEach(function (resolve) { resolve(syncs); });
  }
  function sync() {
    if (timer) {
      clearTimeout(timer);
      timer = 0;
    }
    if (!ready) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    changed = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      ++syncs;
      if (error) console.warn('loglark: the player\'s data could not be kept in this browser: ' + error);
      if (again) {
        again = false;
        sync();
        return;
      }
      settle();
    });
  }
  function touched(path) {
    if (typeof path !== 'string' || path.lastIndexOf(kFolder + '/', 0) !== 0) return;
    changed = true;
    if (!timer && ready) timer = setTimeout(sync, kSyncDelayMs);
  }
  function track(name, pathOf) {
    var inner = FS[name];
    FS[name] = function () {
      var result = inner.apply(this, arguments);
      touched(pathOf.apply(null, arguments));
      return result;
    };
  }
  function streamPath(stream) { return stream && stream.path; }
  function firstPath(path) { return typeof path === 'string' ? PATH_FS.resolve(path) : streamPath(path); }
  track('write', streamPath);
  track('truncate', firstPath);
  track('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  track('rename', function (from) { return PATH_FS.resolve(from); });
  track('unlink', firstPath);
  track('mkdir', firstPath);
  track('rmdir', firstPath);

  // Whatever was written goes to IndexedDB now (the page does this when it is hidden or left,
  // after the program saved); resolves once it is there.
  Module['loglarkSync'] = function () {
    if (changed) sync();
    return Module['loglarkSynced']();
  };
  // What the game shows (web/WebInspect.h), for tests and a look through the console.
  Module['loglarkInspect'] = function () {
    return JSON.parse(UTF8ToString(Module['_loglark_web_inspect']()));
  };
  // Resolves once everything written so far is in IndexedDB (tests, the page's own use).
  Module['loglarkSynced'] = function () {
    return new Promise(function (resolve) {
      waiters.push(resolve);
      settle();
    });
  };

  addRunDependency('loglark-persist');
  FS.syncfs(true, function (error) {
    if (error) console.warn('loglark: the player\'s data could not be read from this browser: ' + error);
    ready = true;
    if (changed && !timer) timer = setTimeout(sync, kSyncDelayMs);
    removeRunDependency('loglark-persist');
  });

  // The trace's console: bytes up to each newline are one message.
  var line = [];
  FS.createDevice('/dev', 'loglark-trace', null, function (byte) {
    if (byte === null || byte === undefined) return;
    if (byte === 10) {
      console.log(UTF8ArrayToString(line, 0));
      line = [];
    } else {
      line.push(byte);
    }
  });

  if (typeof page.started === 'function') page.started();
});
