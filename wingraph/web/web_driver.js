// The page side of the web driver (web_driver.cpp): the canvas with id
// "wingraph", the DOM events it queues as input for the program, and the
// sleeps by which a program's loop gives the browser its turn.
//
// Mouse and pen: the buttons value 1 left, 2 right, 4 middle, 8 Shift, 16
// Ctrl, as the DOM gives them. A touch presses what the page chose for the
// next touch (setTouch, the left button unless told) and releases it when it
// ends; a drag or touch that ends off the canvas still ends (the pointer is
// captured, and the document passes on a release the canvas did not get),
// and the module's input rule takes the release. Keys
// come from the whole document while a program has the canvas, by their DOM
// names (KeyboardEvent.key), which the module translates; the keys the module
// leaves to the browser (full screen) are not even sent.
Module['wingraph'] = (function () {
  var Width = 800, Height = 600;
  var Frame = 0, Input = 1, Time = 2;  // what ends a sleep, as web_driver.cpp numbers it
  var MouseEvent = 1, KeyEvent = 2;
  var browserKeys = [];      // DOM key names the browser keeps (open)

  var canvas = null, context = null;
  var image = null;         // the picture in the module's memory (show)
  var shown = null;         // where the module keeps the page last shown (show)
  var deviceSize = null;    // the canvas's size in device pixels, as last observed
  var queue = [];
  var wake = null;          // ends a sleep that waits for input
  var touch = 1;            // the buttons value of the next touch
  var touching = null;      // the pointer id of the touch that presses now
  var listening = false;
  // For the page's tests and the bench: flips, sleeps, pictures shown, the
  // time of the first picture (ms after navigation), the time the program
  // ran between sleeps (ms), the part of it spent putting its pictures on
  // the canvas (comparing, scaling, putImageData) and of that, putImageData.
  var counts = { flips: 0, sleeps: 0, shows: 0, firstShow: -1, busy: 0, presenting: 0,
                 putting: 0 };
  var woken = -1;           // when the program last got its turn
  var state = 'none';       // 'running' while a program has the canvas, 'waiting-key' in ReadKey

  function rouse() {
    if (wake) { var end = wake; wake = null; end(); }
  }

  function push(event) {
    if (!canvas) return;
    queue.push(event);
    rouse();
  }

  // A position in whole CSS pixels (a mouse at its own resolution) stands for
  // the pixel, whose centre is half a pixel on, as a window's pixel does: so
  // a picture shown smaller than 800x600 still has its last row and column
  // under the last pixel. A finer position is taken as it is.
  function centre(position) {
    return Number.isInteger(position) ? position + 0.5 : position;
  }

  function pointerEvent(e, buttons) {
    var box = canvas.getBoundingClientRect();
    push([MouseEvent, centre(e.clientX) - box.left, centre(e.clientY) - box.top,
          Math.round(box.width), Math.round(box.height), buttons]);
  }

  // An element's size in CSS pixels times the device pixel ratio.
  function cssSize(element) {
    var box = element.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    return [box.width * ratio, box.height * ratio];
  }

  function mouseButtons(e) {
    return (e.buttons & 7) | (e.shiftKey ? 8 : 0) | (e.ctrlKey ? 16 : 0);
  }

  function onPointer(e) {
    if (!canvas) return;
    e.preventDefault();
    if (e.pointerType !== 'touch') {
      if (e.type === 'pointerdown') canvas.setPointerCapture(e.pointerId);
      pointerEvent(e, mouseButtons(e));
      return;
    }
    if (e.type === 'pointerdown' && touching === null) {
      touching = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
    }
    if (e.pointerId !== touching) return;
    var ends = e.type === 'pointerup' || e.type === 'pointercancel';
    pointerEvent(e, ends ? 0 : touch);
    if (ends) touching = null;
  }

  function onKey(e) {
    if (!canvas || browserKeys.indexOf(e.key) >= 0) return;
    // Browser shortcuts (Ctrl+R, Alt+Left) keep working; the key still counts.
    if (!e.ctrlKey && !e.metaKey && !e.altKey) e.preventDefault();
    push([KeyEvent, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0, e.key]);
  }

  function listen(element) {
    if (listening) return;
    listening = true;
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (type) {
      element.addEventListener(type, onPointer);
    });
    // A release off the canvas that the canvas's capture did not bring it
    // (a browser may keep no capture, as headless Chromium does for the
    // mouse) comes to the document: it still ends the drag.
    ['pointerup', 'pointercancel'].forEach(function (type) {
      document.addEventListener(type, function (e) { if (e.target !== canvas) onPointer(e); });
    });
    element.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // A program asleep waiting for input draws its picture anew at the
    // canvas's new size. The size in device pixels is the observer's where it
    // tells it (the browser's own rounding of the canvas's place and size),
    // unless that is not the CSS size at the device pixel ratio (a ratio
    // emulated by the browser's tools, which the observer does not see).
    if (typeof ResizeObserver === 'function') {
      var observer = new ResizeObserver(function (entries) {
        var entry = entries[entries.length - 1];
        var device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        var css = cssSize(element);
        deviceSize = device && Math.abs(device.inlineSize - css[0]) < 1 &&
                     Math.abs(device.blockSize - css[1]) < 1
                         ? [device.inlineSize, device.blockSize] : null;
        rouse();
      });
      try {
        observer.observe(element, { box: 'device-pixel-content-box' });
      } catch (e) {
        observer.observe(element);
      }
    }
    window.addEventListener('resize', function () { deviceSize = null; rouse(); });
    document.addEventListener('keydown', onKey);
  }

  return {
    // 1 when the page has the canvas, else 0. keys: the DOM key names that
    // stay the browser's.
    open: function (title, keys) {
      var element = document.getElementById('wingraph');
      if (!element || !element.getContext) return 0;
      canvas = element;
      browserKeys = keys || [];
      canvas.width = Width;
      canvas.height = Height;
      // Opaque, as every picture is: the canvas takes the pixels as they
      // are, without weighing them by their alpha (half the cost of
      // putImageData, for the same pixels).
      context = canvas.getContext('2d', { alpha: false });
      listen(canvas);
      queue = [];
      touching = null;
      state = 'running';
      canvas.dispatchEvent(new CustomEvent('wingraph-open', { detail: title, bubbles: true }));
      return 1;
    },
    close: function () {
      var element = canvas;
      canvas = null;
      queue = [];
      state = 'none';
      if (element) element.dispatchEvent(new CustomEvent('wingraph-close', { bubbles: true }));
    },
    // Writes at HEAP32[at] and HEAP32[at + 1] the size in device pixels the
    // canvas is shown at: the size of the picture the module draws.
    size: function (at) {
      var size = deviceSize || cssSize(canvas).map(Math.round);
      HEAP32[at] = size[0];
      HEAP32[at + 1] = size[1];
    },
    // rgba: the whole picture, width x height, bytes R, G, B, A row after
    // row, in the module's memory; rects: count rectangles (x, y, width,
    // height) at HEAP32[rects], where it changed (none when nothing did);
    // page: where the page shown is at its own size, in words 0x00RRGGBB
    // (800 to a row) when inWords, else the top left of the picture in the
    // canvas's pixels (the picture is the page); started: when the driver
    // began to compare the page with what the canvas shows. The image is a
    // view of the module's memory, made again only when that memory or the
    // picture's place or size has changed: nothing is copied or allocated but
    // what the canvas takes.
    show: function (rgba, width, height, rects, count, page, inWords, started) {
      shown = { page: page, inWords: inWords, stride: width * 4 };
      if (count > 0) {
        if (canvas.width !== width || canvas.height !== height) {
          // A canvas that the page does not size keeps the size it is shown
          // at, rather than growing with its pixels.
          if (!canvas.style.width || !canvas.style.height) {
            var box = canvas.getBoundingClientRect();
            canvas.style.width = box.width + 'px';
            canvas.style.height = box.height + 'px';
          }
          canvas.width = width;
          canvas.height = height;
        }
        if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba ||
            image.width !== width || image.height !== height)
          image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                width, height);
        var putting = performance.now();
        for (var i = 0; i < count; ++i, rects += 4)
          context.putImageData(image, 0, 0, HEAP32[rects], HEAP32[rects + 1],
                               HEAP32[rects + 2], HEAP32[rects + 3]);
        counts.putting += performance.now() - putting;
        if (counts.shows++ === 0) counts.firstShow = performance.now();
      }
      counts.presenting += performance.now() - started;
    },
    // For the page's tests: the page last shown at its own size, 800x600
    // bytes R, G, B, A, whatever the size the canvas shows it at.
    picture: function () {
      var out = new Uint8ClampedArray(Width * Height * 4);
      if (!shown) return out;
      if (!shown.inWords) {
        for (var y = 0; y < Height; ++y) {
          var row = shown.page + y * shown.stride;
          out.set(HEAPU8.subarray(row, row + Width * 4), y * Width * 4);
        }
        return out;
      }
      var words = HEAPU32.subarray(shown.page >> 2, (shown.page >> 2) + Width * Height);
      for (var i = 0; i < words.length; ++i) {
        out[4 * i] = words[i] >> 16 & 255;
        out[4 * i + 1] = words[i] >> 8 & 255;
        out[4 * i + 2] = words[i] & 255;
        out[4 * i + 3] = 255;
      }
      return out;
    },
    // Writes the next event's numbers at HEAPF64[at] and its text (a key's
    // name) through writeText, gives its kind or 0.
    nextEvent: function (at, writeText) {
      var event = queue.shift();
      if (!event) return 0;
      for (var i = 1; i < event.length; ++i) {
        if (typeof event[i] === 'string') writeText(event[i]);
        else HEAPF64[at++] = event[i];
      }
      return event[0];
    },
    sleep: function (until, milliseconds, wakeUp) {
      var timer = 0, done = false;
      function end() {
        if (done) return;
        done = true;
        if (wake === end) wake = null;
        clearTimeout(timer);
        if (canvas) state = 'running';
        woken = performance.now();
        wakeUp();
      }
      counts.sleeps++;
      if (woken >= 0) counts.busy += performance.now() - woken;
      woken = -1;
      if (until === Frame) {
        counts.flips++;
        // A hidden tab gets no animation frames: the timer goes on then.
        requestAnimationFrame(end);
        timer = setTimeout(end, 100);
      } else if (until === Input) {
        wake = end;
        if (milliseconds >= 0) timer = setTimeout(end, milliseconds);
        else state = 'waiting-key';
      } else if (until === Time) {
        timer = setTimeout(end, milliseconds);
      } else {
        setTimeout(end, 0);
      }
    },
    // For the page's bar: the buttons value (with 8 Shift, 16 Ctrl) that the
    // next touch presses; and a key typed as if on the keyboard.
    setTouch: function (buttons) { touch = buttons; },
    touchButtons: function () { return touch; },
    typeKey: function (code) { push([KeyEvent, 0, 0, String.fromCharCode(code)]); },
    // What the program is doing, for the page and its tests.
    status: function () {
      return { state: state, queued: queue.length, flips: counts.flips, sleeps: counts.sleeps,
               shows: counts.shows, firstShow: counts.firstShow, busy: counts.busy,
               presenting: counts.presenting, putting: counts.putting };
    }
  };
})();
