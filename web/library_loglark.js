// The page's side of the program's imports (web/WebMain.cpp and the engine's browser paths).
mergeInto(LibraryManager.library, {
  // The program ended with `status`: the page says so (loglark: exit N) and shows it.
  // (SDL's audio reaches the two helpers below from its own JavaScript.)
  loglark_web_exit__deps: ['$autoResumeAudioContext', '$dynCall'],
  loglark_web_exit: function (status) {
    console.log('loglark: exit ' + status);
    var page = Module['loglarkPage'];
    if (page && typeof page.exited === 'function') page.exited(status);
  },

  // One console message, exactly the text.
  loglark_web_log: function (text) {
    console.log(UTF8ToString(text));
  },

  // The screen's own pixel ratio.
  loglark_web_device_ratio: function () {
    return (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1;
  },

  // The canvas is drawn at Module.loglarkPixelRatio drawing pixels to a CSS pixel (the program
  // chooses it, web/WebMain.cpp); before it has, at the device's ratio but no finer than 2.
  emscripten_get_device_pixel_ratio: function () {
    var chosen = Module['loglarkPixelRatio'];
    if (typeof chosen === 'number' && chosen > 0) return chosen;
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1;
    return Math.min(ratio, 2);
  },

  // A new drawing resolution: SDL sizes the canvas again on a resize, as for a new window size.
  loglark_web_set_pixel_ratio: function (ratio) {
    if (Module['loglarkPixelRatio'] === ratio) return;
    Module['loglarkPixelRatio'] = ratio;
    if (!Module['calledRun']) return;
    window.dispatchEvent(new Event('resize'));
    var canvas = Module['canvas'];
    console.log('loglark: drawing at ' + ratio.toFixed(3) + ' pixels a CSS pixel, ' +
                (canvas ? canvas.width + 'x' + canvas.height : '?'));
  },

  // The player chose to start the new version the service worker holds.
  loglark_web_start_update: function () {
    var page = Module['loglarkPage'];
    if (page && typeof page.startUpdate === 'function') page.startUpdate();
  },
});
