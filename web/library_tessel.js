// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What the browser build asks of its page (passed to emcc with --js-library):
// the picture on the canvas, the keys, pointer, touches and gamepads as SDL's
// events, the sound, the picture's size and full screen, and the folder of
// saves kept in the browser's own storage. The C side is web/sdl/ (SDL's drivers) and
// src/core/*_web.cpp (the game's window and platform calls).
//
// The page (web/index.html, or a test page) sets Module.canvas and calls
// TesselPage.start from Module.preRun; everything here hangs off the canvas.

mergeInto(LibraryManager.library, {
  $TesselPage__deps: ['$FS', '$IDBFS', '$ENV'],
  $TesselPage: {
    canvas: null,
    context: null,
    image: null,
    pixels: null,         // the image's pixels as 32-bit words
    colours: null,        // RGB565 to the canvas's 32-bit RGBA, for every value
    events: [],           // [kind, a, b, c], as web/sdl/web_events.c reads them
    scale: 0,             // the player's choice; 0 follows the page
    fullScreenAsked: null, // full screen asked for (1) or away (0), until the browser answers
    audio: null,
    saves: '',

    // SDL 1.2's key symbols by the browser's key codes (KeyboardEvent.code).
    keys: (function () {
      var keys = {
        Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 271, Escape: 27, Space: 32,
        ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276,
        Insert: 277, Home: 278, End: 279, PageUp: 280, PageDown: 281, Delete: 127,
        ShiftLeft: 304, ShiftRight: 303, ControlLeft: 306, ControlRight: 305,
        AltLeft: 308, AltRight: 307, MetaLeft: 310, MetaRight: 309,
        Minus: 45, Equal: 61, BracketLeft: 91, BracketRight: 93, Backslash: 92,
        Semicolon: 59, Quote: 39, Backquote: 96, Comma: 44, Period: 46, Slash: 47
      };
      var i;
      for (i = 0; i < 26; ++i) keys['Key' + String.fromCharCode(65 + i)] = 97 + i;
      for (i = 0; i < 10; ++i) {
        keys['Digit' + i] = 48 + i;
        keys['Numpad' + i] = 256 + i;
      }
      for (i = 1; i <= 15; ++i) keys['F' + i] = 281 + i;
      return keys;
    })(),

    // Called from Module.preRun: mounts the browser's storage over the
    // folder of saves and reads it back before main runs.
    start: function (canvas, saves) {
      var page = TesselPage;
      page.canvas = canvas;
      page.context = canvas.getContext('2d');
      page.image = page.context.createImageData(320, 240);
      page.pixels = new Uint32Array(page.image.data.buffer);
      page.colours = new Uint32Array(65536);
      for (var v = 0; v < 65536; ++v) {
        // As SDL reads a 16-bit pixel back: each field's top bits repeated.
        var r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        page.colours[v] = 0xff000000 | (((b << 3) | (b >> 2)) << 16) |
                          (((g << 2) | (g >> 4)) << 8) | ((r << 3) | (r >> 2));
      }
      page.listen();
      // SDL draws into memory ("dummy", its only video driver here), and the
      // page shows that picture.
      ENV['SDL_VIDEODRIVER'] = 'dummy';
      page.saves = saves;
      var path = '';
      saves.split('/').forEach(function (part) {
        if (!part) return;
        path += '/' + part;
        try { FS.mkdir(path); } catch (e) { /* there already */ }
      });
      FS.mount(IDBFS, {}, saves);
      addRunDependency('tessel-saves');
      FS.syncfs(true, function (error) {
        if (error) err('Tessel: the saves could not be read back: ' + error);
        removeRunDependency('tessel-saves');
      });
    },

    // The character a key press types, as SDL reports it with a key (its
    // "unicode"): the key's own character, or the control character of
    // Backspace, Tab, Return and Escape; 0 for other keys.
    character: function (e) {
      if (e.key.length === 1) return e.key.charCodeAt(0);
      return {Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127}[e.key] || 0;
    },

    // The picture's own coordinates of a point on the page: the canvas is
    // scaled, and a point on the border maps outside 0..319 x 0..239.
    toPicture: function (clientX, clientY) {
      var box = TesselPage.canvas.getBoundingClientRect();
      return [Math.floor((clientX - box.left) * 320 / box.width),
              Math.floor((clientY - box.top) * 240 / box.height)];
    },

    listen: function () {
      var page = TesselPage, canvas = page.canvas;
      window.addEventListener('keydown', function (e) {
        var key = page.keys[e.code];
        if (key === undefined) return;
        // The browser's own use of these keys (scrolling, moving the focus,
        // going back a page) would take them from the game.
        e.preventDefault();
        if (!e.repeat) page.events.push([1, key, page.character(e), 0]);
      });
      window.addEventListener('keyup', function (e) {
        var key = page.keys[e.code];
        if (key === undefined) return;
        e.preventDefault();
        page.events.push([2, key, 0, 0]);
      });
      window.addEventListener('blur', function () { page.events.push([6, 0, 0, 0]); });
      window.addEventListener('focus', function () { page.events.push([6, 1, 0, 0]); });
      canvas.addEventListener('mousemove', function (e) {
        var at = page.toPicture(e.clientX, e.clientY);
        page.events.push([3, at[0], at[1], 0]);
      });
      // SDL's buttons: 1 left, 2 middle, 3 right.
      canvas.addEventListener('mousedown', function (e) {
        var at = page.toPicture(e.clientX, e.clientY);
        canvas.focus();
        e.preventDefault();
        page.events.push([4, e.button + 1, at[0], at[1]]);
      });
      window.addEventListener('mouseup', function (e) {
        var at = page.toPicture(e.clientX, e.clientY);
        page.events.push([5, e.button + 1, at[0], at[1]]);
      });
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      // The wheel is SDL's buttons 4 (up) and 5 (down), pressed and let go.
      canvas.addEventListener('wheel', function (e) {
        var at = page.toPicture(e.clientX, e.clientY), button = e.deltaY < 0 ? 4 : 5;
        e.preventDefault();
        if (e.deltaY === 0) return;
        page.events.push([4, button, at[0], at[1]]);
        page.events.push([5, button, at[0], at[1]]);
      }, {passive: false});
      // A touch is the handheld's touch screen: the pointer goes there and
      // the left button is down until the finger lifts, marked as a finger's
      // (kinds 7 and 8), so the game words its prompts for touch.
      function touch(kind) {
        return function (e) {
          var t = e.changedTouches[0];
          var at = page.toPicture(t.clientX, t.clientY);
          e.preventDefault();
          if (kind === 3) page.events.push([3, at[0], at[1], 0]);
          else page.events.push([kind, 1, at[0], at[1]]);
        };
      }
      canvas.addEventListener('touchstart', touch(7), {passive: false});
      canvas.addEventListener('touchmove', touch(3), {passive: false});
      canvas.addEventListener('touchend', touch(8), {passive: false});
      canvas.addEventListener('touchcancel', touch(8), {passive: false});
      window.addEventListener('resize', function () { page.layout(); });
      document.addEventListener('fullscreenchange', function () { page.layout(); });
      page.layout();
    },

    // Room for the picture: the page's width, and its height less what the
    // page shows under the picture; in full screen, the screen.
    room: function () {
      var below = document.querySelector('.below:not([hidden])');
      var reserved = document.fullscreenElement || !below ? 0 : below.offsetHeight + 16;
      return [window.innerWidth, Math.max(window.innerHeight - reserved, 1)];
    },

    largest: function () {
      var room = TesselPage.room();
      return Math.max(1, Math.min(Math.floor(room[0] / 320), Math.floor(room[1] / 240)));
    },

    // The picture's size on the page. Where a multiple of 2x or more fits,
    // a whole multiple: the SCALE chosen, at most the largest that fits;
    // AUTO and full screen the largest, every pixel the same size. Where
    // only 1x fits whole (a phone, a small window) and AUTO or full screen
    // leave the choice to the page, the picture fills the page instead
    // (its width, or its whole height, the line under it then a scroll
    // away), keeping its shape: its size is a whole number of the screen's
    // own pixels, and each of the game's pixels is as many of those, or one
    // more, as the size allows. A SCALE of 1x chosen stays 1x.
    size: function () {
      var page = TesselPage, full = !!document.fullscreenElement;
      var largest = page.largest();
      var multiple = page.scale >= 1 && !full ? Math.min(page.scale, largest) : largest;
      if (largest > 1 || (page.scale >= 1 && !full))
        return [320 * multiple, 240 * multiple];
      var fit = Math.min(document.documentElement.clientWidth / 320, window.innerHeight / 240);
      if (fit <= 1)
        return [320, 240];
      // In the screen's pixels, a multiple of four wide, so three quarters
      // of it is whole too.
      var ratio = window.devicePixelRatio || 1;
      var width = Math.floor(320 * fit * ratio / 4) * 4;
      return [width / ratio, width * 3 / 4 / ratio];
    },

    layout: function () {
      var page = TesselPage, size = page.size();
      page.canvas.style.width = size[0] + 'px';
      page.canvas.style.height = size[1] + 'px';
    },

    // Full screen as the game should show it: the state asked for until the
    // browser has entered, left or refused it, then the browser's own.
    fullScreen: function () {
      if (TesselPage.fullScreenAsked !== null) return TesselPage.fullScreenAsked;
      return document.fullscreenElement ? 1 : 0;
    }
  },

  tessel_page_next_event__deps: ['$TesselPage'],
  tessel_page_next_event: function (record) {
    var next = TesselPage.events.shift();
    if (!next) return 0;
    HEAP32[(record >> 2)] = next[1];
    HEAP32[(record >> 2) + 1] = next[2];
    HEAP32[(record >> 2) + 2] = next[3];
    return next[0];
  },

  tessel_page_show_picture__deps: ['$TesselPage'],
  tessel_page_show_picture: function (pixels, pitch) {
    var page = TesselPage, out = page.pixels, colours = page.colours;
    var words = pitch >> 1, at = pixels >> 1, i = 0;
    for (var y = 0; y < 240; ++y, at += words)
      for (var x = 0; x < 320; ++x) out[i++] = colours[HEAPU16[at + x]];
    page.context.putImageData(page.image, 0, 0);
  },

  tessel_page_set_scale__deps: ['$TesselPage'],
  tessel_page_set_scale: function (scale) {
    TesselPage.scale = scale;
    TesselPage.layout();
  },

  tessel_page_largest_scale__deps: ['$TesselPage'],
  tessel_page_largest_scale: function () {
    return TesselPage.largest();
  },

  tessel_page_full_screen__deps: ['$TesselPage'],
  tessel_page_full_screen: function () {
    return TesselPage.fullScreen();
  },

  tessel_page_set_full_screen__deps: ['$TesselPage'],
  tessel_page_set_full_screen: function (on) {
    // The page's player area goes full screen, so the canvas is laid out in
    // it as large as the screen holds, on black. The browser answers later;
    // until then the game shows what it asked for.
    var page = TesselPage, area = page.canvas.parentElement;
    var answered = function () { page.fullScreenAsked = null; };
    try {
      if (on && !document.fullscreenElement && area.requestFullscreen) {
        page.fullScreenAsked = 1;
        area.requestFullscreen().then(answered, answered);
      } else if (!on && document.fullscreenElement) {
        page.fullScreenAsked = 0;
        document.exitFullscreen().then(answered, answered);
      }
    } catch (e) {
      // Refused at once: no click or key just before.
      answered();
    }
  },

  // Waits until the saves are in the browser's storage.
  tessel_page_keep_saves__deps: ['$TesselPage', '$Asyncify'],
  tessel_page_keep_saves: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      FS.syncfs(false, function (error) {
        if (error) err('Tessel: the saves could not be kept: ' + error);
        wakeUp();
      });
    });
  },

  // Sound: the page's audio processing asks the mixer for each buffer.
  tessel_page_open_audio__deps: ['$TesselPage', 'tessel_page_mix_audio', 'malloc'],
  tessel_page_open_audio: function (frequency, channels, samples) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || Module.tesselSilent) return 0;
    var context;
    try {
      context = new Context({sampleRate: frequency});
    } catch (e) {
      context = new Context();
    }
    var frames = 1024;
    var chunk = samples * channels * 2;
    var buffer = _malloc(chunk);
    var processor = context.createScriptProcessor(frames, 0, 2);
    var step = frequency / context.sampleRate;  // source frames per output frame
    // Mixed stereo frames waiting to be played, in a ring that never grows:
    // the page's audio processing runs on the main thread, between the
    // game's frames, and should leave nothing for the garbage collector.
    var size = 1 << 14, ring = new Float32Array(size * 2), first = 0, count = 0;
    processor.onaudioprocess = function (e) {
      var outL = e.outputBuffer.getChannelData(0), outR = e.outputBuffer.getChannelData(1);
      var needed = Math.ceil(outL.length * step) + 1;
      while (count < needed) {
        _tessel_page_mix_audio(buffer, chunk);
        var s16 = HEAP16, at = buffer >> 1;
        for (var i = 0; i < samples; ++i, ++count) {
          var slot = ((first + count) & (size - 1)) * 2;
          var left = s16[at + i * channels] / 32768;
          ring[slot] = left;
          ring[slot + 1] = channels > 1 ? s16[at + i * channels + 1] / 32768 : left;
        }
      }
      for (var f = 0; f < outL.length; ++f) {
        var from = ((first + Math.floor(f * step)) & (size - 1)) * 2;
        outL[f] = ring[from];
        outR[f] = ring[from + 1];
      }
      var used = Math.floor(outL.length * step);
      first = (first + used) & (size - 1);
      count -= used;
    };
    processor.connect(context.destination);
    TesselPage.audio = {context: context, processor: processor, buffer: buffer};
    // A page may play sound only after a click or key; the page's start
    // prompt gave one, and any later one wakes a sleeping context too.
    if (context.state !== 'running') {
      var wake = function () { context.resume(); };
      window.addEventListener('keydown', wake);
      window.addEventListener('mousedown', wake);
      window.addEventListener('touchstart', wake);
      window.addEventListener('touchend', wake);
      context.resume();
    }
    return 1;
  },

  tessel_page_close_audio__deps: ['$TesselPage', 'free'],
  tessel_page_close_audio: function () {
    var audio = TesselPage.audio;
    if (!audio) return;
    audio.processor.onaudioprocess = null;
    audio.processor.disconnect();
    audio.context.close();
    _free(audio.buffer);
    TesselPage.audio = null;
  },

  // Gamepads with the browser's standard layout, in the order of SDL's game
  // controllers (web/sdl/web_joystick.c): south, east, west, north, back,
  // guide, start, the sticks pressed, the shoulders, the d-pad.
  tessel_page_pad_count: function () {
    if (!navigator.getGamepads) return 0;
    var count = 0, pads = navigator.getGamepads();
    for (var i = 0; i < pads.length; ++i) if (pads[i]) ++count;
    return count;
  },

  tessel_page_read_pad: function (index, buttons, buttonCount, axes, axisCount) {
    if (!navigator.getGamepads) return 0;
    var pads = navigator.getGamepads(), pad = null, seen = 0;
    for (var i = 0; i < pads.length && !pad; ++i)
      if (pads[i] && seen++ === index) pad = pads[i];
    if (!pad || !pad.connected) return 0;
    var order = [0, 1, 2, 3, 8, 16, 9, 10, 11, 4, 5, 12, 13, 14, 15];
    for (var b = 0; b < buttonCount; ++b) {
      var button = pad.buttons[order[b]];
      HEAP32[(buttons >> 2) + b] = button && button.pressed ? 1 : 0;
    }
    for (var a = 0; a < axisCount; ++a) {
      var value = pad.axes[a] || 0;
      HEAP32[(axes >> 2) + a] = Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
    }
    return 1;
  }
});
