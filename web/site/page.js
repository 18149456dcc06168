// The page around the game: checks that this browser can run it, keeps a second tab of it out,
// fetches the files the address names, then loads the program (loglark.js) onto the canvas and
// feeds it the pointer events. What goes wrong is said on the page, not only in the console.
//
// On a phone it is the app around the game: the service worker (sw.js) keeps the site for
// offline play and brings new versions, which the game offers on its title; the first tap asks
// for fullscreen and landscape; held upright the page shows the turn-your-phone picture; the
// browser's safe-area insets go to the game; the page hidden, frozen or turned pauses the game as
// a phone pauses an app it sends away; the browser's back button is the game's back key.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var turn = document.getElementById('turn');
  var safeProbe = document.getElementById('safe-probe');
  // Options that name a file of the site: it is fetched and handed over as a file.
  var kFileOptions = ['replay', 'input'];
  // How often the page asks the host for a new version while it plays.
  var kUpdateCheckMs = 30 * 60 * 1000;
  // A first visit to a host that cannot send the isolation headers reloads once under the worker.
  var kIsolatingKey = 'loglark-isolating';

  var ended = false;
  // The page is going (a reload, another address, the tab closed): SDL takes that as quitting,
  // and the game's end then is no player's quit to answer.
  var unloading = false;
  window.addEventListener('beforeunload', function () { unloading = true; });
  var sw = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;

  function say(text, problem) {
    status.textContent = text;
    status.hidden = false;
    status.classList.toggle('problem', !!problem);
  }
  function fail(text) {
    say(text, true);
    canvas.hidden = true;
  }
  function running() {
    return !ended && window.Module && Module.calledRun && typeof Module._loglark_web_away === 'function';
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Loglark needs a browser that runs WebAssembly. This one does not (or it is turned off): ' +
         'try a current Chrome, Edge, Firefox or Safari.');
    return;
  }
  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    fail('Loglark needs WebGL 2 for its pictures, and this browser offers none (it may be turned off, ' +
         'or the graphics driver is not supported). Try another browser or turn hardware acceleration on.');
    return;
  }

  // ---- the service worker: offline play, new versions, isolation where the host gives none ----

  var update = {worker: null, told: false};
  function tellUpdate() {
    if (update.worker && !update.told && running() && typeof Module._loglark_web_update_ready === 'function') {
      update.told = true;
      Module._loglark_web_update_ready();
    }
  }
  function watchUpdates(registration) {
    function waiting() {
      // A waiting worker with one already in charge is a new version, fetched whole.
      if (registration.waiting && sw.controller) {
        update.worker = registration.waiting;
        tellUpdate();
      }
    }
    waiting();
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') waiting();
      });
    });
    setInterval(function () { registration.update().catch(function () {}); }, kUpdateCheckMs);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') registration.update().catch(function () {});
    });
  }
  function registerWorker() {
    if (!sw) return Promise.resolve(null);
    return sw.register('sw.js', {scope: './', updateViaCache: 'none'}).then(function (registration) {
      watchUpdates(registration);
      return registration;
    }, function (error) {
      console.warn('loglark: no offline play: the service worker could not be registered: ' + error);
      return null;
    });
  }
  // The player took the new version: the store is written out, the new worker takes over, and
  // the page loads again, all of it from the new version.
  function startUpdate() {
    var worker = update.worker;
    if (!worker) return;
    say('Starting the new version of Loglark…');
    var reloaded = false;
    function reload() {
      if (reloaded) return;
      reloaded = true;
      unloading = true;
      location.reload();
    }
    Module.loglarkSync().then(function () {
      sw.addEventListener('controllerchange', reload);
      worker.addEventListener('statechange', function () {
        if (worker.state === 'activated') reload();
      });
      worker.postMessage({type: 'take-over'});
    });
  }

  // ---- the phone: fullscreen, orientation, safe areas, life cycle, the back button ----

  var away = {hidden: document.visibilityState === 'hidden', frozen: false, turned: false};
  var wasAway = false;
  var soundWasRunning = false;
  var wantFullscreen = true;
  var portrait = window.matchMedia('(orientation: portrait)');
  // Upright on a phone the canvas keeps its landscape size out of sight. This runs before SDL's
  // own resize handler (a capturing listener, added first), so that SDL sizes the game by the
  // canvas as it is to be, never by a squeezed upright one.
  function applyTurned() {
    var turned = portrait.matches && touchScreen();
    document.body.classList.toggle('turned', turned);
    turn.hidden = !turned;
    return turned;
  }
  window.addEventListener('resize', applyTurned, true);
  applyTurned();

  function touchScreen() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  }
  function sound() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function resumeSound() {
    var context = sound();
    if (context && context.state === 'suspended' && !wasAway) context.resume();
  }
  // Away: the page hidden (home button, a call, the screen locked), frozen by the browser, or
  // held upright on a phone. The game pauses, its sound stops and its store is written out.
  function updateAway() {
    away.turned = applyTurned();
    var now = away.hidden || away.frozen || away.turned;
    if (now === wasAway || !running()) return;
    wasAway = now;
    var context = sound();
    if (now) {
      Module._loglark_web_away(1);
      soundWasRunning = !!context && context.state === 'running';
      if (soundWasRunning) context.suspend();
      Module.loglarkSync();
    } else {
      Module._loglark_web_away(0);
      if (context && soundWasRunning) context.resume();
      wantFullscreen = true;
    }
  }
  function lifeCycle() {
    document.addEventListener('visibilitychange', function () {
      away.hidden = document.visibilityState === 'hidden';
      updateAway();
    });
    document.addEventListener('freeze', function () {
      away.frozen = true;
      updateAway();
    });
    document.addEventListener('resume', function () {
      away.frozen = false;
      updateAway();
    });
    window.addEventListener('pagehide', function () {
      if (!running()) return;
      Module._loglark_web_leaving();
      Module.loglarkSync();
    });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted) {
        away.hidden = false;
        away.frozen = false;
        updateAway();
      }
    });
    portrait.addEventListener('change', updateAway);
    window.addEventListener('resize', updateAway);
    updateAway();
  }

  // The first tap on a phone asks for the whole screen, in landscape (where the browser lets a
  // page; an installed app has both from its manifest). Asked again after the page was away.
  function enterFullscreen(e) {
    if (!wantFullscreen || e.pointerType === 'mouse') return;
    wantFullscreen = false;
    var root = document.documentElement;
    var standalone = window.matchMedia('(display-mode: fullscreen)').matches ||
                     window.matchMedia('(display-mode: standalone)').matches;
    var lock = function () {
      if (screen.orientation && typeof screen.orientation.lock === 'function')
        screen.orientation.lock('landscape').catch(function () {});
    };
    if (standalone || document.fullscreenElement || typeof root.requestFullscreen !== 'function') {
      lock();
      return;
    }
    root.requestFullscreen({navigationUI: 'hide'}).then(lock, function () {});
  }

  // env(safe-area-inset-*), measured on an element padded by them, to the game in CSS pixels.
  var lastInsets = '';
  function sendSafeArea() {
    if (!running()) return;
    var s = getComputedStyle(safeProbe);
    var insets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(function (v) {
      return parseFloat(v) || 0;
    });
    var key = insets.join(',');
    if (key === lastInsets) return;
    lastInsets = key;
    Module._loglark_web_safe_area(insets[0], insets[1], insets[2], insets[3]);
  }
  function safeAreas() {
    sendSafeArea();
    window.addEventListener('resize', sendSafeArea);
    document.addEventListener('fullscreenchange', sendSafeArea);
    // Insets change with no event of their own on some browsers (a notch's side as it turns).
    setInterval(sendSafeArea, 500);
  }

  // The browser's back button is the game's back key: one entry of the page's own history stands
  // before the game, and going back to it asks the game (which pauses a run, closes a window or,
  // on the title, asks whether to quit) and puts the entry back.
  function backButton() {
    if (!history.state || history.state.loglark !== 'game') {
      history.replaceState({loglark: 'before'}, '');
      history.pushState({loglark: 'game'}, '');
    }
    window.addEventListener('popstate', function (e) {
      if (ended || !e.state || e.state.loglark !== 'before') return;
      history.pushState({loglark: 'game'}, '');
      if (running()) Module._loglark_web_back();
    });
  }
  // A session a player plays, not one that ends by itself (the bot's, a replay, a number of frames).
  function playersSession() {
    var params = new URLSearchParams(location.search);
    return !['headless', 'autoplay', 'frames', 'replay', 'input'].some(function (o) { return params.has(o); });
  }
  // The game was quit (its quit question answered yes): the page goes where the player came
  // from; an app window closes; otherwise it says so.
  function leavePage() {
    if (history.length > 2) {
      history.go(-2);
      return;
    }
    window.close();
    say('Loglark has ended. Reload the page to play again.');
  }

  function pointerHandlers() {
    var kinds = {mouse: 0, touch: 1, pen: 2};
    function send(phase) {
      return function (e) {
        if (!running()) return;
        var box = canvas.getBoundingClientRect();
        if (phase === 0) {
          canvas.focus({preventScroll: true});
          if (e.pointerType !== 'mouse') canvas.setPointerCapture(e.pointerId);
          enterFullscreen(e);
        }
        // Sound may only start from a tap or a key.
        resumeSound();
        Module._loglark_web_pointer(phase, e.pointerId, kinds[e.pointerType] || 0, e.button < 0 ? 0 : e.button,
                                    e.clientX - box.left, e.clientY - box.top, box.width, box.height);
      };
    }
    canvas.addEventListener('pointerdown', send(0));
    canvas.addEventListener('pointermove', send(1));
    canvas.addEventListener('pointerup', send(2));
    canvas.addEventListener('pointercancel', send(3));
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // No browser gesture of its own on the game (a double-tap zoom, a long press's magnifier,
    // a pinch): every touch is a pointer for the game. SDL's own touch handlers, added after
    // these, would add nothing (the game takes pointer events) but cancel events the browser
    // made uncancelable (a busy page's touches), which it reports as errors: they never run.
    ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'gesturestart'].forEach(function (type) {
      canvas.addEventListener(type, function (e) {
        if (e.cancelable) e.preventDefault();
        e.stopImmediatePropagation();
      }, {passive: false});
    });
    window.addEventListener('keydown', resumeSound, true);
  }

  // ---- starting ----

  // One tab at a time plays on the player's data, as one program at a time does on a computer.
  function withLock(start) {
    if (navigator.locks && typeof navigator.locks.request === 'function') {
      navigator.locks.request('loglark-player', {ifAvailable: true}, function (lock) {
        if (!lock) {
          fail('Loglark is already open in another tab or window of this browser. ' +
               'Play there, or close it and reload this page.');
          return undefined;
        }
        start();
        return new Promise(function () {});  // held until the page goes
      });
      return;
    }
    console.warn('loglark: this browser has no Web Locks: a second tab would not be kept out');
    start();
  }

  // The query with every file option pointing at the fetched copy.
  function fetchFiles(query) {
    var params = new URLSearchParams(query);
    var wanted = [];
    params.forEach(function (value, name) {
      if (kFileOptions.indexOf(name) >= 0) wanted.push({name: name, url: value});
    });
    return Promise.all(wanted.map(function (w, i) {
      var url = new URL(w.url, location.href);
      if (url.origin !== location.origin) throw new Error(w.name + '=' + w.url + ' is not a file of this site');
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error(w.name + '=' + w.url + ': ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (bytes) {
        w.path = '/loglark/fetched/' + i + '-' + url.pathname.split('/').pop();
        w.bytes = new Uint8Array(bytes);
      });
    })).then(function () {
      var rewritten = [];
      params.forEach(function (value, name) {
        var w = wanted.filter(function (f) { return f.name === name && f.url === value; })[0];
        rewritten.push(encodeURIComponent(name) + (value !== '' || query.indexOf(name + '=') >= 0
          ? '=' + encodeURIComponent(w ? w.path : value) : ''));
      });
      return {query: '?' + rewritten.join('&'), files: wanted};
    });
  }

  function start() {
    fetchFiles(location.search).then(function (fetched) {
      var loaded = false;
      window.Module = {
        canvas: canvas,
        arguments: [fetched.query],
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        setStatus: function () {},
        preRun: [function () {
          FS.mkdirTree('/loglark/fetched');
          fetched.files.forEach(function (f) { FS.writeFile(f.path, f.bytes); });
        }],
        onRuntimeInitialized: function () {
          loaded = true;
          status.hidden = true;
          pointerHandlers();
        },
        // The program is in its frames: now it can hear of the page's ways.
        postRun: [function () {
          if (ended) return;
          lifeCycle();
          safeAreas();
          backButton();
          tellUpdate();
        }],
        onAbort: function (what) {
          fail('Loglark stopped: ' + (loaded ? what : 'a file of the game could not be loaded (' + what + ')') +
               '. Reloading the page may help.');
        },
        loglarkPage: {
          exited: function (code) {
            ended = true;
            document.title = 'Loglark (ended)';
            if (unloading) return;
            if (code !== 0) fail('Loglark ended with status ' + code + ': the browser\'s console says why.');
            else if (playersSession()) leavePage();
            else say('Loglark has ended. Reload the page to play again.');
          },
          startUpdate: startUpdate,
        },
      };
      var script = document.createElement('script');
      script.src = 'loglark.js';
      script.onerror = function () { fail('Loglark could not be loaded: loglark.js is missing from this site.'); };
      document.body.appendChild(script);
    }).catch(function (error) {
      fail('Loglark could not start: ' + error.message);
    });
  }

  var registered = registerWorker();
  if (!self.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
    // The host sent no isolation headers: the worker adds them to what it serves, so the page
    // loads once more under it (once: a second time without isolation is the host's fault).
    var tried = sessionStorage.getItem(kIsolatingKey);
    if (sw && !tried) {
      say('Getting Loglark ready for this browser…');
      sessionStorage.setItem(kIsolatingKey, '1');
      registered.then(function (registration) {
        if (!registration) throw new Error('no service worker');
        return sw.ready;
      }).then(function () {
        location.reload();
      }).catch(function () {
        sessionStorage.removeItem(kIsolatingKey);
        fail('Loglark could not start: this site must be served with the headers ' +
             '"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp" ' +
             '(the game\'s workers need them).');
      });
      return;
    }
    fail('Loglark could not start: this site must be served with the headers ' +
         '"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp" ' +
         '(the game\'s workers need them).');
    return;
  }
  sessionStorage.removeItem(kIsolatingKey);

  withLock(start);
})();
