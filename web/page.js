// The page around the module: without ?demo= the gallery of the
// demonstrations (the launcher's own catalogue, from the module); with
// ?demo=NAME that program (or the launcher) running on the canvas, the bar
// for touch screens below it, and when it ends, its last picture with the
// offer to run it again or go back to all of them. ?seed=N fixes the seed of
// the random pictures (WINGRAPH_SEED).
var Module = (function () {
  var element = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  var errors = [];

  // The picture as large as the screen area allows, its aspect kept, in
  // whole CSS pixels and on whole CSS pixels (centred, then moved by less
  // than a pixel), so that the pointer maps back exactly and a mouse that
  // gives whole pixels reaches the last row and column. The area's size is
  // taken rounded down: rounded to the nearest (clientHeight), the last row
  // could reach under the bar by a fraction of a pixel, out of reach.
  function fitCanvas() {
    var area = element('screen').getBoundingClientRect();
    var width = Math.floor(area.width), height = Math.floor(area.height);
    if (width * 600 <= height * 800) height = Math.floor(width * 600 / 800);
    else width = Math.floor(height * 800 / 600);
    width = Math.max(width, 1);
    height = Math.max(height, 1);
    var left = area.left + (area.width - width) / 2, top = area.top + (area.height - height) / 2;
    var canvas = element('wingraph');
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.round(left) - left + 'px';
    canvas.style.top = Math.round(top) - top + 'px';
  }

  function showGallery(module) {
    element('gallery').hidden = false;
    var list = element('demonstrations');
    var entries = JSON.parse(module.UTF8ToString(module._demo_catalogue()));
    entries.push({ name: 'launcher', title: 'DEMONSTRATII DE GEOMETRIE PLANA', group: 'All of them',
                   usage: 'lists the demonstrations and runs one after another' });
    entries.forEach(function (d) {
      var link = document.createElement('a');
      link.href = '?demo=' + encodeURIComponent(d.name);
      link.dataset.demo = d.name;
      var picture = document.createElement('img');
      picture.src = 'gallery/' + d.name + '.png';
      picture.alt = '';
      picture.loading = 'lazy';
      link.appendChild(picture);
      [['title', d.title], ['group', d.group], ['usage', d.usage]].forEach(function (part) {
        var span = document.createElement('span');
        span.className = part[0];
        span.textContent = part[1];
        link.appendChild(span);
      });
      var item = document.createElement('li');
      item.appendChild(link);
      list.appendChild(item);
    });
    document.body.dataset.state = 'gallery';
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
      b.blur();
      update();
    });
    update();
  }

  // Runs the program; the page tells when it has ended.
  function run(module, name) {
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
    Promise.resolve(running).then(function (status) { ended(name, status); }, function (error) {
      ended(name, error && typeof error.status === 'number' ? error.status : 1);
    });
  }

  function ended(name, status) {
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

  function start(module) {
    element('version').textContent = module.UTF8ToString(module._demo_version());
    var seed = params.get('seed');
    if (seed !== null) module.ccall('demo_setting', null, ['string', 'string'], ['WINGRAPH_SEED', seed]);
    var name = params.get('demo');
    if (!name) return showGallery(module);
    element('stage').hidden = false;
    element('caption').textContent = name;
    fitCanvas();
    window.addEventListener('resize', fitCanvas);
    element('stage').addEventListener('wingraph-open', function (e) {
      element('caption').textContent = e.detail;
      document.title = e.detail;
    });
    element('again').addEventListener('click', function () { run(module, name); });
    setUpBar(module);
    run(module, name);
  }

  return {
    printErr: function (text) { errors.push(text); console.error(text); },
    onRuntimeInitialized: function () { start(Module); },
    runDemo: function (name) { run(Module, name); }
  };
})();
