// The page around the module: without ?demo= the gallery of the
// demonstrations (the launcher's own catalogue, catalogue.js); with
// ?demo=NAME that program (or the launcher) running on the canvas, the bar
// for touch screens below it, and when it ends, its last picture with the
// offer to run it again or go back to all of them. ?seed=N fixes the seed of
// the random pictures (WINGRAPH_SEED); &embed=1 shows the picture and the
// bar alone, for a frame in another page. What goes wrong (a module that
// does not arrive or is damaged, a browser without WebAssembly, a bad seed,
// an unknown name) is said above the gallery, which shows what it can.
//
// "Share" gives a link that holds the program, its seed and the input so
// far (share.js); opening it replays the session (WINGRAPH_REPLAY) and the
// program goes on from there.
//
// The same script runs the site's folder and the one-file page: there the
// module's script is inlined, its WebAssembly in base64 (#demos-wasm) and
// the gallery's pictures as data addresses (DemoGallery).
var Module = (function () {
  var element = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  var name = params.get('demo'), seed = params.get('seed');
  var embedded = params.get('embed') === '1';
  var catalogue = typeof DemoCatalogue === 'object' ? DemoCatalogue : null;
  var errors = [];
  var failed = false;
  // Every run is recorded, with a seed of its own when the address gives
  // none, so that it can be shared; a shared session replays from a file.
  var Recording = '/session.txt', Replay = '/shared.txt';
  var runSeed = null, replaying = false;
  // The module may be ready before the page is laid out, or after.
  var pageReady = false, moduleReady = false;
  // A phone held upright: the picture takes the whole width, the bar and a
  // hint to turn the phone go below it.
  var portrait = window.matchMedia('(orientation: portrait) and (max-width: 600px)');

  // Addresses within this page, the same in a served folder and in the
  // one file opened from the disk.
  function address(query) { return location.pathname + query; }

  // The picture as large as the screen area allows, its aspect kept (upright
  // on a phone, the whole width), in whole CSS pixels and on whole CSS pixels
  // (laid out, then moved by less than a pixel), so that the pointer maps back
  // exactly and a mouse that gives whole pixels reaches the last row and
  // column. The area's size is taken rounded down: rounded to the nearest
  // (clientHeight), the last row could reach under the bar by a fraction of a
  // pixel, out of reach.
  function fitCanvas() {
    var canvas = element('wingraph');
    if (!canvas) return;  // taken from the page: the program is told when it opens
    var area = element('screen').getBoundingClientRect();
    var width = Math.floor(area.width);
    var height = portrait.matches ? Infinity : Math.floor(area.height);
    if (width * 600 <= height * 800) height = Math.floor(width * 600 / 800);
    else width = Math.floor(height * 800 / 600);
    canvas.style.width = Math.max(width, 1) + 'px';
    canvas.style.height = Math.max(height, 1) + 'px';
    canvas.style.left = canvas.style.top = '0px';
    var placed = canvas.getBoundingClientRect();
    canvas.style.left = Math.round(placed.left) - placed.left + 'px';
    canvas.style.top = Math.round(placed.top) - placed.top + 'px';
  }

  function picture(demo) {
    return typeof DemoGallery === 'object' ? DemoGallery[demo] : 'gallery/' + demo + '.png';
  }

  function showGallery() {
    if (embedded || !catalogue || !element('demonstrations')) return;
    element('gallery').hidden = false;
    var list = element('demonstrations');
    if (list.children.length) return;
    catalogue.forEach(function (d) {
      var launcher = d === catalogue[catalogue.length - 1];
      var link = document.createElement('a');
      link.href = address('?demo=' + encodeURIComponent(d.name));
      link.dataset.demo = d.name;
      var image = document.createElement('img');
      image.src = picture(d.name);
      image.alt = '';
      image.loading = 'lazy';
      link.appendChild(image);
      [['title', d.title], ['group', launcher ? 'All of them' : d.group],
       ['usage', launcher ? 'lists the demonstrations and runs one after another' : d.usage]
      ].forEach(function (part) {
        var span = document.createElement('span');
        span.className = part[0];
        span.textContent = part[1];
        link.appendChild(span);
      });
      var item = document.createElement('li');
      item.appendChild(link);
      list.appendChild(item);
    });
  }

  // Says what went wrong above the gallery; kind names it for the tests.
  // parts: text, or [text, address] for a link.
  function problem(kind, parts) {
    if (failed) return;
    failed = true;
    var box = element('problem');
    box.textContent = '';
    parts.forEach(function (part) {
      if (typeof part === 'string') return box.appendChild(document.createTextNode(part));
      var link = document.createElement('a');
      link.textContent = part[0];
      link.href = part[1];
      box.appendChild(link);
    });
    box.hidden = false;
    element('stage').hidden = true;
    showGallery();
    document.body.dataset.problem = kind;
    document.body.dataset.state = 'problem';
  }

  var opened = location.protocol === 'file:' ? ' This page was opened from a file: open ' +
      'geometry-demos.html instead (all of it in one file), or put the folder on a web server.'
      : ' Reload the page; if that does not help, copy the whole site folder again.';

  function moduleDidNotArrive(file) {
    problem('unreachable', ['The demonstrations cannot start: the file ' + file +
                            ' did not arrive.' + opened]);
  }

  function moduleAborted(what) {
    var reason = String(what);
    if (/no native wasm/.test(reason))
      problem('no-webassembly', ['This browser cannot run the demonstrations: it has no ' +
        'WebAssembly, or it is switched off. A recent Firefox, Chrome, Edge or Safari runs them.']);
    else if (/CompileError|LinkError|magic|section|expected|invalid|unexpected end/i.test(reason))
      problem('damaged', ['The demonstrations cannot start: the file demos.wasm is damaged ' +
                          'or incomplete. Copy the site folder again from a fresh build.']);
    else if (/fetch|load/i.test(reason))
      moduleDidNotArrive('demos.wasm');
    else
      problem('failed', ['The demonstrations stopped: ' + reason]);
  }

  // The module's WebAssembly, compiled while it arrives where the browser
  // can; the one-file page holds it in base64, before this script. Whatever
  // keeps it from starting (a fetch refused, as from file:// in Chromium, a
  // damaged file) is said on the page.
  function instantiate(imports, received) {
    var inlined = element('demos-wasm'), started;
    if (inlined) {
      var bytes = atob(inlined.textContent.trim());
      var wasm = new Uint8Array(bytes.length);
      for (var i = 0; i < bytes.length; ++i) wasm[i] = bytes.charCodeAt(i);
      started = WebAssembly.instantiate(wasm, imports);
    } else {
      started = fetch('demos.wasm').then(function (answer) {
        if (!answer.ok) throw new Error('failed to load demos.wasm: ' + answer.status);
        var whole = function () {
          return answer.arrayBuffer().then(function (b) {
            return WebAssembly.instantiate(b, imports);
          });
        };
        if (typeof WebAssembly.instantiateStreaming !== 'function') return whole();
        // Served without the WebAssembly type, it is compiled once it is all there.
        return WebAssembly.instantiateStreaming(answer.clone(), imports).catch(whole);
      });
    }
    started.then(function (result) { received(result.instance, result.module); }, moduleAborted);
    return {};
  }

  function setUpBar(module) {
    var buttons = 1, modifiers = 0;
    var bar = element('bar');
    function update() {
      module.wingraph.setTouch(buttons | modifiers);
      bar.querySelectorAll('[data-buttons]').forEach(function (b) {
        b.setAttribute('aria-pressed', String(Number(b.dataset.buttons) === buttons));
      });
      bar.querySelectorAll('[data-modifier]').forEach(function (b) {
        b.setAttribute('aria-pressed', String((modifiers & Number(b.dataset.modifier)) !== 0));
      });
    }
    bar.addEventListener('click', function (e) {
      var b = e.target.closest('button');
      if (!b) return;
      if (b.dataset.buttons) buttons = Number(b.dataset.buttons);
      if (b.dataset.modifier) modifiers ^= Number(b.dataset.modifier);
      if (b.dataset.key) module.wingraph.typeKey(Number(b.dataset.key));
      if (b.id === 'clip') toggleClip(module, b);
      b.blur();
      update();
    });
    update();
  }

  // "Record a clip": the module records what the canvas shows; pressed again,
  // it ends the clip, and the browser downloads the GIF.
  function toggleClip(module, b) {
    var recording = b.getAttribute('aria-pressed') !== 'true';
    // Called directly: ccall would wait for the program's sleep to end.
    var path = module.UTF8ToString(module._wingraph_web_clip());
    if (path) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([module.FS.readFile(path)], { type: 'image/gif' }));
      link.download = path.slice(path.lastIndexOf('/') + 1);
      module.FS.unlink(path);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }
    b.setAttribute('aria-pressed', String(recording));
    b.textContent = recording ? 'End the clip' : 'Record a clip';
  }

  // Full screen is the browser's (the Fullscreen API): the bar's button and
  // the launcher's box (which sets WINGRAPH_WINDOW and opens its window
  // again) ask for it, and the page's real state goes back to both.
  function setUpFullScreen(module) {
    var root = document.documentElement;
    var button = element('full-screen');
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    var enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    function isFull() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
    function ask(on) {
      if (on === isFull() || !enabled) return;
      var asked = on ? request.call(root) : exit.call(document);
      if (asked && asked.catch) asked.catch(shown);
    }
    function shown() {
      button.setAttribute('aria-pressed', String(isFull()));
      module._demo_full_screen_shown(isFull() ? 1 : 0);
    }
    button.hidden = !enabled;
    button.addEventListener('click', function () { ask(!isFull()); });
    ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
      document.addEventListener(type, shown);
    });
    element('stage').addEventListener('wingraph-open', function () {
      var asked = module._demo_full_screen_asked();
      if (asked >= 0) ask(asked === 1);
    });
  }

  function setting(module, key, value) {
    module.ccall('demo_setting', null, ['string', 'string'], [key, value]);
  }

  // Runs the program; the page tells when it has ended.
  function run(module, name) {
    runSeed = seed !== null ? seed : String(Math.floor(Math.random() * 1e9));
    setting(module, 'WINGRAPH_SEED', runSeed);
    setting(module, 'WINGRAPH_RECORD', Recording);
    setting(module, 'WINGRAPH_REPLAY', replaying ? Replay : '');
    element('shared').hidden = true;
    errors = [];
    element('ended').hidden = true;
    element('bar').hidden = false;
    document.body.dataset.state = 'running';
    // A program that fails before its first sleep (no canvas, say) throws
    // its exit at once; one that fails later, in a turn that woke it,
    // rejects the promise of the run.
    var running;
    try {
      running = module.ccall('run_demo', 'number', ['string'], [name], { async: true });
    } catch (error) {
      running = Promise.reject(error);
    }
    Promise.resolve(running).then(function (status) { ended(module, name, status); }, function (error) {
      ended(module, name, error && typeof error.status === 'number' ? error.status : 1);
    });
  }

  function ended(module, name, status) {
    // A clip being recorded ends with the program, and is downloaded.
    var clip = element('clip');
    if (clip.getAttribute('aria-pressed') === 'true') toggleClip(module, clip);
    var replayed = replaying;
    replaying = false;
    if (replayed && status === 2) return linkRefused('damaged');
    var message = status === 0 ? 'The demonstration has ended.'
      : status === -1 ? 'There is no demonstration called "' + name + '".'
      : errors.length ? errors[errors.length - 1] : name + ' ended with status ' + status + '.';
    element('message').textContent = message;
    element('bar').hidden = true;
    element('ended').hidden = false;
    element('again').hidden = status === -1;
    document.body.dataset.state = 'ended';
    document.body.dataset.status = String(status);
  }

  // A seed that every program would refuse: said in the page's own terms,
  // with the address that runs the program without it.
  function seedRefused(module) {
    if (seed === null) return false;
    setting(module, 'WINGRAPH_SEED', seed);
    try {
      module.ccall('demo_check_settings', null, [], []);
      return false;
    } catch (error) {
      if (!error || typeof error.status !== 'number') throw error;
    }
    var without = new URLSearchParams(location.search);
    without.delete('seed');
    problem('seed', ['The address asks for seed=' + seed + ', but seed must be a whole number ' +
                     'from 0 up (seed=7, say): it fixes the random pictures. ',
                     ['Open it without a seed', address('?' + without)], '.']);
    return true;
  }

  // The page's state is set once the module is there: "gallery", "running",
  // "ended", or "problem" (at any time).
  function start(module) {
    element('version').textContent = module.UTF8ToString(module._demo_version());
    if (failed || seedRefused(module)) return;
    if (!name) {
      document.body.dataset.state = 'gallery';
      return;
    }
    element('again').addEventListener('click', function () { run(module, name); });
    setUpBar(module);
    setUpFullScreen(module);
    setUpShare(module);
    if (!SharedSession.holds(location.hash)) return run(module, name);
    SharedSession.decode(location.hash).then(function (script) {
      module.FS.writeFile(Replay, script);
      replaying = true;
      run(module, name);
    }, function (error) { linkRefused(error.message); });
  }

  function linkRefused(why) {
    problem('link', [why === 'unsupported'
      ? 'This browser cannot open shared links (it cannot unpack them): open the link in a ' +
        'recent Firefox, Chrome, Edge or Safari. '
      : why === 'long'
      ? 'This shared link is too long to hold a session (more than ' + SharedSession.LongestLink +
        ' characters after #session=): it may have been pasted twice. '
      : 'This shared link is damaged: a part of it is missing or changed, so the session in it ' +
        'cannot be replayed. ',
      ['Open the demonstration afresh', address('?demo=' + encodeURIComponent(name))], '.']);
  }

  // The link to the session so far: this address with the run's seed, the
  // session after #session=.
  function setUpShare(module) {
    var button = element('share'), box = element('shared'), link = element('link');
    button.hidden = !SharedSession.supported();
    button.addEventListener('click', function () {
      module._demo_record_so_far();
      var recording = module.FS.readFile(Recording, { encoding: 'utf8' });
      SharedSession.encode(recording).then(function (fragment) {
        var query = new URLSearchParams(location.search);
        query.set('seed', runSeed);
        query.delete('embed');  // a link to send opens the whole page
        box.hidden = false;
        box.dataset.fits = String(!!fragment);
        link.hidden = !fragment;
        element('copy').hidden = !fragment;
        element('too-long').hidden = !!fragment;
        if (!fragment) return;
        link.value = location.href.split(/[?#]/)[0] + '?' + query + fragment;
        link.select();
      });
    });
    // Keys typed in the link's box are the box's, not the program's.
    box.addEventListener('keydown', function (e) { e.stopPropagation(); });
    element('copy').addEventListener('click', function () {
      link.select();
      if (navigator.clipboard && window.isSecureContext) navigator.clipboard.writeText(link.value);
      else document.execCommand('copy');
    });
  }

  function known(demo) {
    return !catalogue || catalogue.some(function (d) { return d.name === demo; });
  }

  function setUpPage() {
    element('home').href = address('');
    element('back').href = address('');
    if (embedded) document.body.dataset.embed = '1';
    if (failed) return;
    if (!catalogue) {
      problem('unreachable', ['The demonstrations cannot start: the file catalogue.js did not ' +
                              'arrive.' + opened]);
      return;
    }
    if (!name) {
      showGallery();
    } else if (!known(name)) {
      problem('unknown', ['There is no demonstration called "' + name + '". ',
                          ['All demonstrations', address('')], ' are listed below.']);
    } else {
      element('caption').textContent = name;
      element('stage').hidden = false;
      element('stage').addEventListener('wingraph-open', function (e) {
        element('caption').textContent = e.detail;
        document.title = e.detail;
      });
      // A tap or click on the picture gives it the keyboard, in a frame of
      // another page too.
      element('wingraph').addEventListener('pointerdown', function () {
        element('wingraph').focus({ preventScroll: true });
      });
      var layOut = function () {
        element('turn').hidden = !portrait.matches;
        fitCanvas();
      };
      layOut();
      window.addEventListener('resize', layOut);
      // The bar wrapping anew, the link shown: the picture's area changes too.
      if (typeof ResizeObserver === 'function')
        new ResizeObserver(fitCanvas).observe(element('screen'));
    }
    pageReady = true;
    if (moduleReady) start(Module);
  }

  // Served, the site keeps working offline after the first visit; the one
  // file needs no such help.
  function keepForOffline() {
    var served = /^https?:$/.test(location.protocol);
    if (!element('demos-wasm') && 'serviceWorker' in navigator && served)
      navigator.serviceWorker.register('offline.js').catch(function (error) {
        console.error('offline copy: ' + error);
      });
  }

  window.addEventListener('DOMContentLoaded', setUpPage);
  // Another shared session pasted into the same tab: the page starts afresh.
  window.addEventListener('hashchange', function () { location.reload(); });
  window.addEventListener('load', keepForOffline);

  return {
    printErr: function (text) { errors.push(text); console.error(text); },
    instantiateWasm: instantiate,
    onAbort: moduleAborted,
    moduleMissing: moduleDidNotArrive,
    onRuntimeInitialized: function () {
      moduleReady = true;
      if (pageReady) start(Module);
    },
    runDemo: function (name) { run(Module, name); }
  };
})();
