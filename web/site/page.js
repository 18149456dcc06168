// The page around the game: checks that this browser can run it, keeps a second tab of it out,
// fetches the files the address names, then loads the program (loglark.js) onto the canvas and
// feeds it the pointer events. What goes wrong is said on the page, not only in the console.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  // Finer than this the frames cost more than they show (see the README's figures).
  var kMaxPixelRatio = 2;
  // Options that name a file of the site: it is fetched and handed over as a file.
  var kFileOptions = ['replay', 'input'];

  function say(text, problem) {
    status.textContent = text;
    status.hidden = false;
    status.classList.toggle('problem', !!problem);
  }
  function fail(text) {
    say(text, true);
    canvas.hidden = true;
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
  if (!self.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
    fail('Loglark could not start: this site must be served with the headers ' +
         '"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp" ' +
         '(the game\'s workers need them).');
    return;
  }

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

  function pointerHandlers() {
    var kinds = {mouse: 0, touch: 1, pen: 2};
    function send(phase) {
      return function (e) {
        if (!Module.calledRun || typeof Module._loglark_web_pointer !== 'function') return;
        var box = canvas.getBoundingClientRect();
        if (phase === 0) {
          canvas.focus({preventScroll: true});
          if (e.pointerType !== 'mouse') canvas.setPointerCapture(e.pointerId);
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
    window.addEventListener('keydown', resumeSound, true);
  }
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  function start() {
    fetchFiles(location.search).then(function (fetched) {
      var loaded = false;
      window.Module = {
        canvas: canvas,
        arguments: [fetched.query],
        loglarkMaxPixelRatio: kMaxPixelRatio,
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
        onAbort: function (what) {
          fail('Loglark stopped: ' + (loaded ? what : 'a file of the game could not be loaded (' + what + ')') +
               '. Reloading the page may help.');
        },
        loglarkPage: {
          exited: function (code) {
            document.title = 'Loglark (ended)';
            if (code !== 0) fail('Loglark ended with status ' + code + ': the browser\'s console says why.');
            else say('Loglark has ended. Reload the page to play again.');
          },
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

  withLock(start);
})();
