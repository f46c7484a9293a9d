// The web backend's side in the page: elements, the queue of the browser's
// events that the message loop takes one at a time, timers, the question box
// and the tune through Web Audio. C++ holds elements as numbers (Page.els).
var LibraryPage = {
  $Page__deps: ['$FS', 'malloc'],
  $Page__postset: 'Page.init();',
  $Page: {
    els: [null],
    queue: [],
    waiting: null,
    form: null,
    timers: [null],
    hidden: false,
    ended: false,
    questions: [],
    audio: {ctx: null, path: '', stamp: 0, buffer: null, source: null, startedAt: 0, length: 0},
    scrollKeys: ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'PageUp', 'PageDown', 'Home', 'End'],

    init: function() {
      if (typeof document === 'undefined') return;
      document.addEventListener('keydown', function(e) { Page.key(e, true); });
      document.addEventListener('keyup', function(e) { Page.key(e, false); });
      document.addEventListener('visibilitychange', function() { Page.visibility(document.hidden); });
      // Focus stays in the game when the page around it is clicked.
      document.addEventListener('mousedown', function(e) {
        if (Page.form && !Page.form.contains(e.target) && !e.target.closest('dialog')) {
          e.preventDefault();
          Page.focusGame();
        }
      });
      window.addEventListener('resize', function() { Page.place(); });
      Page.watchRatio();
    },

    push: function(kind, element, a, b) {
      if (Page.ended) return;
      Page.queue.push([kind, element, a || 0, b || 0]);
      if (Page.waiting) {
        var wake = Page.waiting;
        Page.waiting = null;
        wake();
      }
    },

    waitEvent: function() {
      if (Page.queue.length) return Promise.resolve();
      return new Promise(function(resolve) { Page.waiting = resolve; });
    },

    add: function(el) {
      Page.els.push(el);
      el.gondravi = Page.els.length - 1;
      return el.gondravi;
    },

    box: function(el) { return el.gondraviBox || el; },

    // Layout pixels onto whole device pixels, in CSS pixels.
    snap: function(v) {
      var ratio = window.devicePixelRatio || 1;
      return Math.round(v * ratio) / ratio + 'px';
    },

    place: function() {
      var form = Page.form;
      if (!form) return;
      var root = document.documentElement;
      form.style.transform = 'translate(' + Page.snap(Math.max(0, (root.clientWidth - form.offsetWidth) / 2)) +
        ', ' + Page.snap(Math.max(0, (root.clientHeight - form.offsetHeight) / 2)) + ')';
    },

    watchRatio: function() {
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() {
        Page.place();
        for (var i = 1; i < Page.els.length; i++) {
          var el = Page.els[i];
          if (el && el.gondraviBounds) Page.setBounds(el, el.gondraviBounds);
        }
        Page.push(11, 0);
        Page.watchRatio();
      }, {once: true});
    },

    // Only what changed is written: the field's pictures move every 10 ms.
    // The place is a translation: left and top would be rounded to the
    // layout's 1/64 pixel, off whole device pixels at ratios like 1.5,
    // and a picture there would be smoothed.
    setBounds: function(el, b) {
      var old = el.gondraviBounds || [];
      var style = Page.box(el).style;
      var ratio = window.devicePixelRatio || 1;
      var again = el.gondraviRatio !== ratio;
      el.gondraviBounds = b;
      el.gondraviRatio = ratio;
      if (again || old[0] !== b[0] || old[1] !== b[1]) {
        style.transform = 'translate(' + Page.snap(b[0]) + ', ' + Page.snap(b[1]) + ')';
      }
      if (again || old[2] !== b[2]) style.width = Page.snap(b[2]);
      if (again || old[3] !== b[3]) style.height = Page.snap(b[3]);
      if (el.gondraviSource && (again || old[2] !== b[2] || old[3] !== b[3])) Page.paintPicture(el);
    },

    // A picture in the canvas's own device pixels, each taken from the
    // nearest pixel of the picture: two colours stay two at any ratio, and
    // the browser shows the canvas one to one.
    paintPicture: function(canvas) {
      var source = canvas.gondraviSource;
      var b = canvas.gondraviBounds;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.round(b[2] * ratio);
      var height = Math.round(b[3] * ratio);
      canvas.width = width;
      canvas.height = height;
      if (!width || !height || !source.width || !source.height) return;
      if (width === source.width && height === source.height) {
        Page.context2d(canvas).putImageData(source, 0, 0);
        return;
      }
      var from = new Uint32Array(source.data.buffer);
      var shown = new ImageData(width, height);
      var to = new Uint32Array(shown.data.buffer);
      var column = new Int32Array(width);
      for (var x = 0; x < width; x++) column[x] = Math.floor(x * source.width / width);
      for (var y = 0, at = 0; y < height; y++) {
        var row = Math.floor(y * source.height / height) * source.width;
        for (var x = 0; x < width; x++) to[at++] = from[row + column[x]];
      }
      Page.context2d(canvas).putImageData(shown, 0, 0);
    },

    // Our canvases are small and drawn seldom: kept in memory rather than on
    // the graphics card, which is quicker to make and to draw into.
    context2d: function(canvas) {
      return canvas.getContext('2d', {willReadFrequently: true});
    },

    // The element that takes the focus for a control, if it takes any.
    focusTarget: function(el) {
      if (el.matches('input, button, #Tff0')) return el;
      return el.classList.contains('spinedit') ? el.firstChild : null;
    },

    // Shown as far as our own display settings go (page_show), read without
    // laying out the page.
    displayed: function(el) {
      var form = Page.form;
      if (!form || !form.isConnected || !form.contains(el)) return false;
      for (; el !== form; el = el.parentElement) {
        if (el.style.display === 'none') return false;
      }
      return true;
    },

    focusGame: function() {
      var form = Page.form;
      if (!form || Page.ended) return;
      window.focus();
      if (!form.contains(document.activeElement)) form.focus({preventScroll: true});
    },

    key: function(e, press) {
      var form = Page.form;
      if (!form || Page.ended || Page.questions.length) return;
      var active = document.activeElement;
      if (Page.audio.ctx && press) Page.resumeAudio();
      if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && (form.contains(active) || active === document.body)) {
        if (press) {
          e.preventDefault();
          Page.push(8, 0, e.shiftKey ? 0 : 1);
          return;
        }
      }
      if (active !== form) return;
      if (Page.scrollKeys.indexOf(e.key) >= 0) e.preventDefault();
      var shift = (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
      Page.push(1, 0, e.keyCode, shift | (press ? 256 : 0) | (e.repeat ? 512 : 0));
    },

    visibility: function(hidden) {
      if (hidden === Page.hidden) return;
      Page.hidden = hidden;
      var now = performance.now();
      for (var i = 1; i < Page.timers.length; i++) {
        var t = Page.timers[i];
        if (!t || !t.running) continue;
        if (hidden) {
          t.left = Math.max(0, t.due - now);
          clearTimeout(t.handle);
        } else {
          t.due = now + t.left;
          Page.arm(t);
        }
      }
      var ctx = Page.audio.ctx;
      if (!ctx) return;
      if (hidden) {
        ctx.suspend();
      } else {
        Page.resumeAudio();
      }
    },

    arm: function(t) {
      clearTimeout(t.handle);
      if (Page.hidden || !t.running) return;
      t.handle = setTimeout(function() { Page.fire(t); }, Math.max(0, t.due - performance.now()));
    },

    // A tick: at most one waits in the queue; a late one skips the ticks it
    // missed rather than catching up.
    fire: function(t) {
      if (!t.running) return;
      var now = performance.now();
      if (!t.pending) {
        t.pending = true;
        Page.push(4, t.id);
      }
      t.due += t.interval;
      if (t.due <= now) t.due = now + t.interval - (now - t.due) % t.interval;
      Page.arm(t);
    },

    loadFont: function(family, bytes) {
      if (typeof FontFace === 'undefined') return Promise.resolve();
      var face = new FontFace(family, bytes);
      return face.load().then(function(loaded) { document.fonts.add(loaded); });
    },

    waitTune: function() {
      return Page.tune().then(function(bytes) { Page.tuneBytes = bytes; });
    },

    tune: function() {
      // Taken once: the page keeps no second copy of the bytes.
      var started = globalThis.gondraviTune;
      delete globalThis.gondraviTune;
      if (!started) {
        started = typeof fetch === 'undefined' ? Promise.resolve(null) :
          fetch('bgm.mp3').then(function(r) { return r.ok ? r.arrayBuffer() : null; });
      }
      return Promise.resolve(started).then(function(buffer) { return buffer ? new Uint8Array(buffer) : null; },
                                           function() { return null; });
    },

    question: function(caption, text, flags) {
      return new Promise(function(resolve) {
        var yesNo = (flags & 15) === 4;
        var icon = (flags & 0xF0) === 0x10 ? 'error' : (flags & 0xF0) === 0x40 ? 'information' : '';
        var dialog = document.createElement('dialog');
        dialog.id = 'question';
        dialog.className = icon;
        var title = document.createElement('div');
        title.className = 'caption';
        title.textContent = caption;
        var body = document.createElement('div');
        body.className = 'body';
        var sign = document.createElement('div');
        sign.className = 'icon';
        var lines = document.createElement('p');
        lines.textContent = text;
        body.append(sign, lines);
        var buttons = document.createElement('div');
        buttons.className = 'buttons';
        var entry = {dialog: dialog, resolve: resolve};
        var answer = function(result) {
          var at = Page.questions.indexOf(entry);
          if (at < 0) return;
          Page.questions.splice(at, 1);
          dialog.close();
          dialog.remove();
          Page.focusGame();
          resolve(result);
        };
        entry.answer = answer;
        (yesNo ? [['Yes', 6], ['No', 7]] : [['OK', 1]]).forEach(function(b) {
          var button = document.createElement('button');
          button.type = 'button';
          button.textContent = b[0];
          button.addEventListener('click', function() { answer(b[1]); });
          buttons.append(button);
        });
        // A question has no cancel: Escape waits for an answer.
        dialog.addEventListener('cancel', function(e) {
          e.preventDefault();
          if (!yesNo) answer(1);
        });
        dialog.append(title, body, buttons);
        document.body.append(dialog);
        Page.questions.push(entry);
        dialog.showModal();
        // Over the form's lower half, so that its top (the score) stays in sight.
        var form = Page.form ? Page.form.getBoundingClientRect() : null;
        if (form) {
          dialog.style.margin = '0';
          dialog.style.left = Page.snap(Math.max(0, form.left + (form.width - dialog.offsetWidth) / 2));
          dialog.style.top = Page.snap(Math.max(0, Math.min(form.top + form.height / 2,
                                                           innerHeight - dialog.offsetHeight)));
        }
        buttons.firstChild.focus();
      });
    },

    context: function() {
      var a = Page.audio;
      if (!a.ctx) a.ctx = new AudioContext();
      return a.ctx;
    },

    resumeAudio: function() {
      var ctx = Page.audio.ctx;
      if (ctx && ctx.state === 'suspended' && !Page.hidden) ctx.resume();
    },

    openAudio: function(path, errorAt) {
      var a = Page.audio;
      var fail = function(text) {
        var size = lengthBytesUTF8(text) + 1;
        var at = _malloc(size);
        stringToUTF8(text, at, size);
        HEAP32[errorAt >> 2] = at;
        return -1;
      };
      var stat;
      try {
        stat = FS.stat(path);
      } catch (e) {
        return Promise.resolve(fail('The file "' + path + '" cannot be opened'));
      }
      var stamp = stat.mtime.getTime() + ':' + stat.size + ':' + stat.ino;
      if (a.buffer && a.path === path && a.stamp === stamp) return Promise.resolve(a.length);
      var bytes = FS.readFile(path);
      var ctx;
      try {
        ctx = Page.context();
      } catch (e) {
        return Promise.resolve(fail('No audio output: ' + e.message));
      }
      return ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
        .then(function(buffer) {
          a.buffer = buffer;
          a.path = path;
          a.stamp = stamp;
          a.length = Math.round(buffer.duration * 1000);
          return a.length;
        }, function(e) {
          a.buffer = null;
          return fail('The file "' + path + '" cannot be played: ' + (e && e.message ? e.message : 'not a sound'));
        });
    },

    audioPosition: function() {
      var a = Page.audio;
      if (a.finished) return a.length;
      if (!a.source) return 0;
      return Math.min(a.length, Math.max(0, Math.round((a.ctx.currentTime - a.startedAt) * 1000)));
    },

    stopAudio: function() {
      var a = Page.audio;
      var at = Page.audioPosition();
      a.finished = false;
      if (!a.source) return at;
      a.source.onended = null;
      try { a.source.stop(); } catch (e) {}
      a.source.disconnect();
      a.source = null;
      return at;
    },

    // An element's font as its style gives it, read once for each kind of
    // text: reading a computed style lays out the page's styles again, and
    // the form's controls are made one after another.
    fonts: {},
    fontOf: function(el) {
      var key = el.tagName + '.' + el.className + '|' + el.style.getPropertyValue('--multiple');
      var known = Page.fonts[key];
      if (known) return known;
      var style = getComputedStyle(el);
      return Page.fonts[key] = {
        font: style.font,
        stretch: parseFloat(style.getPropertyValue('--stretch')) || 1,
        line: parseFloat(style.lineHeight),
      };
    },

    // A caption in a span of its own, which the small font narrows.
    setCaption: function(el, text) {
      var span = el.firstChild;
      if (!span) {
        span = document.createElement('span');
        el.append(span);
      }
      span.textContent = text;
    },

    element: function(kind, name) {
      var el;
      switch (kind) {
      case 1:
        el = document.createElement('div');
        el.className = 'panel';
        el.gondraviFace = document.createElement('canvas');
        el.gondraviFace.className = 'face';
        el.append(el.gondraviFace);
        el.addEventListener('click', function() { Page.push(2, el.gondravi); });
        break;
      case 2:
        el = document.createElement('canvas');
        el.className = 'picture';
        break;
      case 3:
        el = document.createElement('div');
        el.className = 'label';
        break;
      case 4:
        el = document.createElement('input');
        el.type = 'range';
        var bar = document.createElement('div');
        bar.className = 'trackbar';
        bar.append(el);
        el.gondraviBox = bar;
        el.addEventListener('input', function() { Page.push(3, el.gondravi); });
        el.addEventListener('keydown', function(e) { Page.trackKey(el, e); });
        break;
      case 5:
        el = document.createElement('div');
        el.className = 'spinedit';
        var edit = document.createElement('input');
        edit.type = 'text';
        edit.inputMode = 'numeric';
        edit.autocomplete = 'off';
        edit.spellcheck = false;
        el.append(edit);
        [[1, 'up'], [-1, 'down']].forEach(function(b) {
          var button = document.createElement('div');
          button.className = b[1];
          var repeat = null;
          var stop = function() { clearTimeout(repeat); repeat = null; };
          button.addEventListener('pointerdown', function(e) {
            e.preventDefault();
            edit.focus({preventScroll: true});
            var step = function(wait) {
              Page.push(6, el.gondravi, b[0]);
              repeat = setTimeout(function() { step(50); }, wait);
            };
            step(400);
          });
          button.addEventListener('pointerup', stop);
          button.addEventListener('pointerleave', stop);
          el.append(button);
        });
        edit.addEventListener('beforeinput', function(e) {
          if (e.inputType !== 'insertText' || e.data === null) return;
          e.preventDefault();
          var separator = (1.5).toLocaleString().charCodeAt(1);
          for (var ch of e.data) Page.push(5, el.gondravi, ch.codePointAt(0), separator);
        });
        edit.addEventListener('keydown', function(e) {
          if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
            e.preventDefault();
            Page.push(6, el.gondravi, e.key === 'ArrowUp' ? 1 : -1);
          }
        });
        edit.addEventListener('focusout', function() { Page.push(7, el.gondravi); });
        break;
      case 6:
        el = document.createElement('button');
        el.type = 'button';
        var glyph = document.createElement('canvas');
        glyph.className = 'glyph';
        var caption = document.createElement('span');
        el.append(glyph, caption);
        el.addEventListener('click', function() { Page.push(2, el.gondravi); });
        // Not the default button: Enter does not click it (Space does).
        el.addEventListener('keydown', function(e) { if (e.key === 'Enter') e.preventDefault(); });
        break;
      }
      el.id = name;
      return el;
    },

    // The desktop's track bar: Up and Page Up towards the minimum; every
    // scroll is reported, also one at an end.
    trackKey: function(el, e) {
      var steps = {ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1, PageUp: -2, PageDown: 2};
      var min = +el.min;
      var max = +el.max;
      var value = +el.value;
      if (e.key in steps) {
        value = Math.min(max, Math.max(min, value + steps[e.key]));
      } else if (e.key === 'Home') {
        value = min;
      } else if (e.key === 'End') {
        value = max;
      } else {
        return;
      }
      e.preventDefault();
      el.value = value;
      Page.push(3, el.gondravi);
    },

    ticks: function(el, marks) {
      var bar = el.gondraviBox;
      bar.querySelectorAll('.tick').forEach(function(t) { t.remove(); });
      var min = +el.min;
      var max = +el.max;
      for (var v = min; v <= max; v++) {
        [1, 2].forEach(function(side) {
          if (!(marks & side)) return;
          var tick = document.createElement('div');
          tick.className = 'tick ' + (side === 1 ? 'above' : 'below') + (v === min || v === max ? ' end' : '');
          tick.style.setProperty('--at', max > min ? (v - min) / (max - min) : 0);
          bar.append(tick);
        });
      }
    },
  },

  page_form__deps: ['$Page'],
  page_form: function(caption, width, height) {
    document.title = UTF8ToString(caption);
    var form = document.createElement('div');
    form.id = 'Tff0';
    form.tabIndex = -1;
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.style.visibility = 'hidden';
    // A click on the form's own face keeps the focus where it is; in a
    // frame it first brings the focus to the game.
    form.addEventListener('mousedown', function(e) {
      Page.resumeAudio();
      if (e.target.closest('input, button, .spinedit')) return;
      e.preventDefault();
      Page.focusGame();
    });
    (document.getElementById('game') || document.body).append(form);
    Page.form = form;
    Page.place();
    return Page.add(form);
  },

  page_element__deps: ['$Page'],
  page_element: function(kind, parent, name, left, top, width, height) {
    var el = Page.element(kind, UTF8ToString(name));
    Page.setBounds(el, [left, top, width, height]);
    Page.els[parent].append(Page.box(el));
    var n = Page.add(el);
    // A finger on the play field is Up held; lifting it lets go.
    if (el.id === 'cp1') {
      var touching = 0;
      var touch = function(e, down) {
        e.preventDefault();
        var before = touching;
        touching = e.touches.length;
        Page.focusGame();
        Page.resumeAudio();
        if (!before && touching) Page.push(1, 0, 38, 256);
        if (before && !touching) Page.push(1, 0, 38, 0);
      };
      el.addEventListener('touchstart', function(e) { touch(e, true); }, {passive: false});
      el.addEventListener('touchend', function(e) { touch(e, false); }, {passive: false});
      el.addEventListener('touchcancel', function(e) { touch(e, false); }, {passive: false});
    }
    return n;
  },

  page_remove__deps: ['$Page'],
  page_remove: function(n) {
    var el = Page.els[n];
    if (!el) return;
    Page.box(el).remove();
    Page.els[n] = null;
    if (el === Page.form) Page.form = null;
  },

  page_bounds__deps: ['$Page'],
  page_bounds: function(n, left, top, width, height) {
    Page.setBounds(Page.els[n], [left, top, width, height]);
  },

  page_show__deps: ['$Page'],
  page_show: function(n, visible) {
    var el = Page.els[n];
    var box = Page.box(el);
    if (el === Page.form) {
      box.style.visibility = visible ? 'visible' : 'hidden';
      return;
    }
    // The focus inside what hides goes to the form, as on the desktop.
    var held = !visible && box.contains(document.activeElement);
    box.style.display = visible ? '' : 'none';
    if (held && Page.form) Page.form.focus({preventScroll: true});
  },

  page_can_focus__deps: ['$Page'],
  page_can_focus: function(n) {
    var target = Page.focusTarget(Page.els[n]);
    return target && !target.disabled && Page.displayed(target) ? 1 : 0;
  },

  page_focused__deps: ['$Page'],
  page_focused: function(n) {
    var box = Page.box(Page.els[n]);
    var active = document.activeElement;
    return active && box.contains(active) && active !== document.body ? 1 : 0;
  },

  page_focus__deps: ['$Page'],
  page_focus: function(n) {
    var target = Page.focusTarget(Page.els[n]);
    if (target) target.focus({preventScroll: true});
  },

  page_active__deps: ['$Page'],
  page_active: function() {
    var active = document.activeElement;
    return active && active.gondravi ? active.gondravi : 0;
  },

  page_cursor_hand__deps: ['$Page'],
  page_cursor_hand: function(n) { Page.box(Page.els[n]).style.cursor = 'pointer'; },

  page_set_text__deps: ['$Page'],
  page_set_text: function(n, text) {
    var el = Page.els[n];
    var value = UTF8ToString(text);
    if (el.classList.contains('spinedit')) {
      el.firstChild.value = value;
    } else if (el.tagName === 'BUTTON') {
      el.lastChild.textContent = value;
    } else {
      Page.setCaption(el, value);
    }
  },

  page_text__deps: ['$Page', 'malloc'],
  page_text: function(n) {
    var el = Page.els[n];
    var value = el.classList.contains('spinedit') ? el.firstChild.value : el.textContent;
    var size = lengthBytesUTF8(value) + 1;
    var at = _malloc(size);
    stringToUTF8(value, at, size);
    return at;
  },

  page_insert_text__deps: ['$Page'],
  page_insert_text: function(n, text) {
    var edit = Page.els[n].firstChild;
    edit.setRangeText(UTF8ToString(text), edit.selectionStart, edit.selectionEnd, 'end');
  },

  page_select_all__deps: ['$Page'],
  page_select_all: function(n) { Page.els[n].firstChild.select(); },

  page_font__deps: ['$Page'],
  page_font: function(n, multiple) {
    var el = Page.els[n];
    if (multiple > 0) {
      el.classList.add('pixel');
      el.style.setProperty('--multiple', multiple);
    } else {
      el.classList.add('small');
    }
  },

  // Measured on a canvas in the label's font, without laying out the page.
  page_measure__deps: ['$Page'],
  page_measure: function(n, text, width, height) {
    var el = Page.els[n];
    var font = Page.fontOf(el);
    var ctx = Page.measurer || (Page.measurer = document.createElement('canvas').getContext('2d'));
    ctx.font = font.font;
    var m = ctx.measureText(UTF8ToString(text));
    var stretch = el.classList.contains('small') ? font.stretch : 1;
    var line = font.line;
    HEAP32[width >> 2] = Math.ceil(m.width * stretch);
    HEAP32[height >> 2] = Math.round(isNaN(line) ? m.fontBoundingBoxAscent + m.fontBoundingBoxDescent : line);
  },

  page_range__deps: ['$Page'],
  page_range: function(n, min, max, position, marks) {
    var el = Page.els[n];
    el.min = min;
    el.max = max;
    el.step = 1;
    el.value = position;
    Page.ticks(el, marks);
  },

  page_position__deps: ['$Page'],
  page_position: function(n) { return +Page.els[n].value; },

  page_set_position__deps: ['$Page'],
  page_set_position: function(n, position) { Page.els[n].value = position; },

  page_pixels__deps: ['$Page'],
  page_pixels: function(n, rgba, width, height) {
    var el = Page.els[n];
    if (el.tagName === 'CANVAS') {
      var source = new ImageData(width || 1, height || 1);
      if (width && height) source.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
      el.gondraviSource = width && height ? source : new ImageData(1, 1);
      Page.paintPicture(el);
      return;
    }
    var canvas = el.querySelector('canvas');
    canvas.width = width;
    canvas.height = height;
    if (!width || !height) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
    Page.context2d(canvas).putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  page_face_begin__deps: ['$Page'],
  page_face_begin: function(n, width, height) {
    var face = Page.els[n].gondraviFace;
    var ratio = window.devicePixelRatio || 1;
    face.width = Math.round(width * ratio);
    face.height = Math.round(height * ratio);
    face.gondraviRatio = ratio;
    return ratio;
  },

  page_face_fill__deps: ['$Page'],
  page_face_fill: function(n, left, top, width, height, rgb) {
    var face = Page.els[n].gondraviFace;
    var r = face.gondraviRatio;
    var x = Math.round(left * r);
    var y = Math.round(top * r);
    var ctx = Page.context2d(face);
    ctx.fillStyle = '#' + (0x1000000 + rgb).toString(16).slice(1);
    ctx.fillRect(x, y, Math.round((left + width) * r) - x, Math.round((top + height) * r) - y);
  },

  page_face_text__deps: ['$Page'],
  page_face_text: function(n, left, top, width, height, text) {
    var face = Page.els[n].gondraviFace;
    var r = face.gondraviRatio;
    var ctx = Page.context2d(face);
    var font = Page.fontOf(Page.els[n]);
    ctx.font = font.font.replace(/[\d.]+px/, function(px) { return parseFloat(px) * r + 'px'; });
    ctx.fillStyle = '#000';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    // Narrowed as the small font's captions are (--stretch).
    ctx.translate(Math.round((left + width / 2) * r), Math.round((top + height / 2) * r));
    ctx.scale(font.stretch, 1);
    ctx.fillText(UTF8ToString(text), 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  },

  page_next_event__deps: ['$Page'],
  page_next_event: function(at) {
    var e = Page.queue.shift();
    if (!e) return 0;
    if (e[0] === 4 && Page.timers[e[1]]) Page.timers[e[1]].pending = false;
    HEAP32.set(e, at >> 2);
    return 1;
  },

  page_wake__deps: ['$Page'],
  page_wake: function() { Page.push(9, 0); },

  page_shown__deps: ['$Page'],
  page_shown: function() {
    Page.place();
    Page.focusGame();
    document.fonts.ready.then(function() {
      requestAnimationFrame(function() {
        setTimeout(function() {
          document.documentElement.dataset.state = 'ready';
          performance.mark('gondravi-ready');
          if (Page.afterReady) setTimeout(Page.afterReady, 0);
        });
      });
    });
  },

  page_icon__deps: ['$Page'],
  page_icon: function(png, size) {
    var bytes = HEAPU8.slice(png, png + size);
    // After the first frame: the tab's icon waits, the game does not.
    Page.afterReady = function() {
      var link = document.createElement('link');
      link.rel = 'icon';
      link.type = 'image/png';
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      document.head.append(link);
    };
  },

  page_ended__deps: ['$Page'],
  page_ended: function() {
    Page.ended = true;
    Page.queue.length = 0;
    Page.timers.forEach(function(t) { if (t) { t.running = false; clearTimeout(t.handle); } });
    Page.stopAudio();
    if (Page.audio.ctx) Page.audio.ctx.close();
    Page.audio = {ctx: null};
    if (Page.form) Page.form.remove();
    var ended = document.getElementById('ended');
    if (ended) ended.hidden = false;
    document.documentElement.dataset.state = 'ended';
  },

  page_timer_new__deps: ['$Page'],
  page_timer_new: function() {
    var t = {id: Page.timers.length, interval: 0, due: 0, handle: null, running: false, pending: false, left: 0};
    Page.timers.push(t);
    return t.id;
  },

  page_timer_start__deps: ['$Page'],
  page_timer_start: function(id, ms) {
    var t = Page.timers[id];
    t.interval = ms;
    t.running = true;
    t.due = performance.now() + ms;
    t.left = ms;
    Page.arm(t);
  },

  // A stopped timer's tick still waiting in the queue is dropped with it.
  page_timer_stop__deps: ['$Page'],
  page_timer_stop: function(id) {
    var t = Page.timers[id];
    t.running = false;
    clearTimeout(t.handle);
    if (t.pending) {
      t.pending = false;
      Page.queue = Page.queue.filter(function(e) { return !(e[0] === 4 && e[1] === id); });
    }
  },

  page_timer_remaining__deps: ['$Page'],
  page_timer_remaining: function(id) {
    var t = Page.timers[id];
    if (!t.running) return -1;
    return Math.max(0, Math.round(Page.hidden ? t.left : t.due - performance.now()));
  },

  page_timer_delete__deps: ['$Page', 'page_timer_stop'],
  page_timer_delete: function(id) {
    _page_timer_stop(id);
    Page.timers[id] = null;
  },

  page_end_questions__deps: ['$Page'],
  page_end_questions: function() {
    Page.questions.slice().forEach(function(q) { q.answer(0); });
  },

  page_open__deps: ['$Page'],
  page_open: function(address) { window.open(UTF8ToString(address), '_blank', 'noopener'); },

  page_tune__deps: ['$Page', 'malloc'],
  page_tune: function(size) {
    var bytes = Page.tuneBytes;
    Page.tuneBytes = null;
    if (!bytes) return 0;
    var at = _malloc(bytes.length);
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  },

  page_audio_close__deps: ['$Page'],
  page_audio_close: function() { Page.stopAudio(); },

  page_audio_play__deps: ['$Page'],
  page_audio_play: function(from, serial) {
    var a = Page.audio;
    Page.stopAudio();
    if (!a.buffer || !a.ctx) return;
    var source = a.ctx.createBufferSource();
    source.buffer = a.buffer;
    source.connect(a.ctx.destination);
    source.onended = function() {
      if (a.source !== source) return;
      a.source = null;
      a.finished = true;
      Page.push(10, 0, serial);
    };
    a.source = source;
    a.startedAt = a.ctx.currentTime - from / 1000;
    source.start(0, from / 1000);
    Page.resumeAudio();
  },

  page_audio_stop__deps: ['$Page'],
  page_audio_stop: function() { return Page.stopAudio(); },

  page_audio_position__deps: ['$Page'],
  page_audio_position: function() { return Page.audioPosition(); },
};

mergeInto(LibraryManager.library, LibraryPage);
