// The page around the game: the loading bar, the player's data in IndexedDB, the pixel-ratio cap,
// pausing while hidden, WebGL context loss, ?level=N and window.prankster for tests and bots.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const bytesText = document.getElementById('bytes');

  // A phone's screen may have three or four pixels to a point; drawing every one of them costs more
  // than the frame has. The cap keeps a frame well inside 16 ms (?dpr=N sets it, 1 to 4).
  const kDefaultPixelRatioCap = 2;
  const askedCap = Number(params.get('dpr'));
  const cap = askedCap >= 1 && askedCap <= 4 ? askedCap : kDefaultPixelRatioCap;
  const realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: () => Math.min(realRatio, cap),
  });

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = 'block';
  }

  // Bytes loaded of the total, over the program (wasm) and the data (assets and atlases).
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  function drawProgress() {
    const loaded = parts.wasm.loaded + parts.data.loaded;
    const total = parts.wasm.total + parts.data.total;
    const mb = (n) => (n / 1048576).toFixed(1);
    if (total > 0) fill.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
    bytesText.textContent = total > 0 ? mb(loaded) + ' of ' + mb(total) + ' MB' : mb(loaded) + ' MB';
  }

  const args = [];
  const level = params.get('level');
  if (level !== null) args.push('--level', level);

  // The data folder lives in IndexedDB: read in before the game starts, written back after each
  // write of the store (prefs, analytics), one copy at a time.
  let storageWorks = true;
  let flushing = false;
  let flushAgain = false;
  function storageRefused(err) {
    if (!storageWorks) return;
    storageWorks = false;
    const why = err && (err.message || err.name || String(err));
    showNotice('This browser does not keep your progress' + (why ? ' (' + why + ')' : '') +
               ': the game plays on, but progress is lost when the page closes.');
  }
  function flush() {
    if (!storageWorks) return;
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    Module.FS.syncfs(false, (err) => {
      flushing = false;
      if (err) storageRefused(err);
      if (flushAgain) {
        flushAgain = false;
        flush();
      }
    });
  }
  function flushesDone() {
    return !flushing && !flushAgain;
  }

  let started = null;
  let running = false;
  let lastError = '';
  const ready = new Promise((resolve, reject) => { started = { resolve, reject }; });
  const timings = { navigationToFirstFrame: null };

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.warn(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        parts.data.loaded = Number(m[1]);
        parts.data.total = Number(m[2]);
        drawProgress();
      }
    },
    // The program is fetched here so the bar counts its bytes too.
    instantiateWasm: (imports, receive) => {
      fetch('prankster.wasm').then(async (response) => {
        if (!response.ok) throw new Error('prankster.wasm: ' + response.status);
        // The program's raw size: a server that packs it sends only the packed length.
        const length = Number(response.headers.get('Content-Length'));
        parts.wasm.total = (window.prankSizes && window.prankSizes.wasm) ||
          (response.headers.get('Content-Encoding') ? 0 : length);
        const reader = response.body.getReader();
        const chunks = [];
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          parts.wasm.loaded += value.length;
          drawProgress();
        }
        const bytes = new Uint8Array(parts.wasm.loaded);
        let at = 0;
        for (const c of chunks) {
          bytes.set(c, at);
          at += c.length;
        }
        const { instance, module } = await WebAssembly.instantiate(bytes, imports);
        receive(instance, module);
      }).catch((err) => {
        showNotice('The game could not be loaded: ' + err.message);
        started.reject(err);
      });
      return {};
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/data');
      try {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        FS.mount(Module.IDBFS, {}, '/data');
      } catch (err) {
        storageRefused(err);
        return;
      }
      Module.addRunDependency('prankster-data');
      FS.syncfs(true, (err) => {
        if (err) storageRefused(err);
        Module.removeRunDependency('prankster-data');
      });
    }],
    prankFlush: flush,
    // main has returned: without prankStarted before it, the game did not start (a wrong ?level,
    // a broken level file), and its own message says why.
    postRun: [() => {
      if (running) return;
      showNotice(lastError || 'The game could not start: see the browser console.');
      started.reject(new Error(lastError || 'the game did not start'));
    }],
    prankStarted: () => {
      running = true;
      // ?hold: the game's clock is held from its first frame, so a test or a bot replays a
      // script through prankster.control exactly as the headless game runs it.
      if (params.has('hold')) Module._prank_hold_clock();
      // The first frame is drawn by the next animation frame.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        timings.navigationToFirstFrame = performance.now();
        loading.classList.add('gone');
        started.resolve();
      }));
    },
  };

  // Browsers start sound only after the player's first touch, click or key: every one of them
  // wakes the game's sound when it sleeps.
  function wakeSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, wakeSound, { capture: true, passive: true });
  }

  document.addEventListener('visibilitychange', () => {
    if (Module._prank_set_hidden) Module._prank_set_hidden(document.hidden ? 1 : 0);
  });
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault(); // asks the browser for a new context
    if (Module._prank_context_lost) Module._prank_context_lost();
  }, false);
  canvas.addEventListener('webglcontextrestored', () => {
    if (Module._prank_context_restored) Module._prank_context_restored();
  }, false);
  // The page never scrolls or zooms under a finger, and a tap is not sent again as a mouse click
  // (the game would take it for a second press).
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  window.prankster = {
    ready: ready,
    // One --control command; its JSON answer as an object.
    control: (line) => JSON.parse(Module.ccall('prank_control', 'string', ['string'], [String(line)])),
    // The game viewport in canvas pixels, origin at the lower left as the game's pixels have it.
    viewport: () => ({ x: Module._prank_viewport_x(), y: Module._prank_viewport_y(),
                       w: Module._prank_viewport_width(), h: Module._prank_viewport_height() }),
    // A point in game pixels (y up) as a point on the page (CSS pixels, y down).
    toPage: (gx, gy) => {
      const r = canvas.getBoundingClientRect();
      const ratio = canvas.width / r.width;
      const x = Module._prank_viewport_x() + gx;
      const y = Module._prank_viewport_y() + gy;
      return { x: r.left + x / ratio, y: r.top + (canvas.height - y) / ratio };
    },
    framesDrawn: () => Module._prank_frames_drawn(),
    frameWorkMs: () => Module._prank_frame_work_ms(),
    timings: timings,
    storageWorks: () => storageWorks,
    flushesDone: flushesDone,
  };
})();
