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

  // The canvas is drawn at the device's pixel ratio, but no finer than the page allows
  // (Module.loglarkMaxPixelRatio): beyond that a phone's frames cost more than they show.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1;
    var cap = Module['loglarkMaxPixelRatio'];
    return typeof cap === 'number' && cap > 0 ? Math.min(ratio, cap) : ratio;
  },
});
