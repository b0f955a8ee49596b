// The page around the game (index.html): downloads the game with a loading bar, hands it its
// options from the address, keeps its data folder in the browser's storage, stops the page from
// scrolling and zooming under the player's fingers, pauses the game while the page is hidden,
// passes the browser's safe-area insets on, makes the phone's back button the game's back key,
// keeps the screen awake in a level, may go full screen at the first touch, and registers the
// service worker that keeps the game for offline starts. What tests read is in window.facets.
'use strict';

(function () {
  // The address may carry the executable's options: ?autoplay=3&clock=2026-12-22T10:00:00
  // becomes --autoplay=3 --clock=2026-12-22T10:00:00, ?headless becomes --headless.
  const kMaxOptions = 32;
  const kMaxValueLength = 256;
  // The page decides these itself.
  const kPageOptions = ['data', 'content'];
  const kDataFolder = '/data';
  // The downloads fill the bar to here; starting the game fills the rest.
  const kDownloadShare = 0.9;
  // History entries kept above the page's own, to hear the back button: refilled at each
  // touch, since a browser skips entries that were added without one.
  const kBackGuard = 2;
  const kFullScreenSetting = 'facets.fullScreenOnTouch';
  const kMaxInset = 4096;
  const kMaxLoadingSteps = 1000;

  // The build's name and the sizes of its downloads (web-package.mjs writes them into the
  // page); an unpackaged page counts against the sizes the server gives.
  function readBuild() {
    try {
      const build = JSON.parse(document.getElementById('facets-build').textContent);
      const sizes = {};
      for (const name of ['facets.wasm', 'facets.data']) {
        const size = build && build.sizes && build.sizes[name];
        sizes[name] = Number.isSafeInteger(size) && size > 0 ? size : 0;
      }
      const version = build && typeof build.version === 'string' ? build.version.slice(0, 64) : null;
      return { version, sizes };
    } catch (e) {
      return { version: null, sizes: { 'facets.wasm': 0, 'facets.data': 0 } };
    }
  }
  const build = readBuild();

  const status = {
    version: build.version,  // the build's name, null when unpackaged
    options: [],      // what the address asked for, as command-line options
    frames: 0,        // frames run so far
    scene: null,      // the scene loaded last
    firstFrameMs: null,  // performance.now() when the first frame was drawn
    summary: null,    // the summary line of the ended run, parsed
    ended: false,     // the run is over and its data folder is in the browser's storage
    storage: { readable: null, copies: 0, copying: false, again: false },
    // received and total bytes of the downloads; shown: the bar's share; history: each change
    loading: { received: 0, total: 0, shown: 0, done: false, history: [] },
    insets: { top: 0, bottom: 0, left: 0, right: 0 },  // screen pixels, as the game got them
    back: { guard: 0, taken: 0, left: 0 },
    wakeLock: 'none',  // 'held' while a level keeps the screen awake, else why not
    serviceWorker: 'none',
    // performance.now() at each step of the start: compiled, content, instantiated, runtime
    timings: {},
  };
  window.facets = status;

  function addressOptions() {
    const options = [];
    let count = 0;
    for (const [key, value] of new URLSearchParams(window.location.search)) {
      if (++count > kMaxOptions) {
        console.error('[error] More than ' + kMaxOptions + ' options in the address; the rest are ignored');
        break;
      }
      if (!/^[a-z][a-z-]{0,31}$/.test(key) || value.length > kMaxValueLength) {
        console.error('[error] Address option "' + key.slice(0, 40) + '" is not an option or its value is too long; ignored');
        continue;
      }
      if (kPageOptions.includes(key)) {
        console.error('[error] Address option "' + key + '" is set by the page; ignored');
        continue;
      }
      options.push(value === '' ? '--' + key : '--' + key + '=' + value);
    }
    return options;
  }

  const canvas = document.getElementById('canvas');
  // Belt and braces over the canvas's CSS: no scrolling, pinching, double-tap zoom, selection
  // or context menu anywhere on the page.
  const stop = (event) => event.preventDefault();
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('selectstart', stop);
  canvas.addEventListener('contextmenu', stop);

  const running = () => Boolean(window.Module && Module.calledRun && !status.ended);

  // --- The loading bar

  const overlay = document.getElementById('loading');
  const track = overlay.querySelector('.track');
  const bar = overlay.querySelector('.bar');
  function showLoading(share) {
    const loading = status.loading;
    const value = Math.max(loading.shown, Math.min(1, share));
    if (value === loading.shown) {
      return;
    }
    loading.shown = value;
    if (loading.history.length < kMaxLoadingSteps) {
      loading.history.push([Math.round(performance.now()), value]);
    }
    bar.style.width = (value * 100).toFixed(2) + '%';
    track.setAttribute('aria-valuenow', String(Math.round(value * 100)));
  }
  function loadingDone() {
    status.loading.done = true;
    showLoading(1);
    overlay.classList.add('done');
    setTimeout(() => overlay.remove(), 400);
  }

  // Each download's received and expected bytes (what it decodes to: a compressed answer's
  // Content-Length counts other bytes).
  const downloads = {};
  function counted(name, received, expected) {
    downloads[name] = { received, expected };
    let got = 0;
    let total = 0;
    for (const d of Object.values(downloads)) {
      got += Math.min(d.received, d.expected || d.received);
      total += d.expected || d.received;
    }
    status.loading.received = got;
    status.loading.total = total;
    if (Object.keys(downloads).length === 2 && total > 0) {
      showLoading(kDownloadShare * got / total);
    }
  }

  function expectedSize(name, response) {
    if (build.sizes[name]) {
      return build.sizes[name];
    }
    const length = Number(response.headers.get('Content-Length'));
    return !response.headers.get('Content-Encoding') && Number.isSafeInteger(length) ? length : 0;
  }

  // The body of a download as a stream that counts what goes through it.
  function countingStream(name, response) {
    const expected = expectedSize(name, response);
    const reader = response.body.getReader();
    let received = 0;
    counted(name, 0, expected);
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          counted(name, received, received);
          controller.close();
          return;
        }
        received += value.byteLength;
        counted(name, received, expected);
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
  }

  async function fetchOk(name) {
    const response = await fetch(name, { credentials: 'same-origin' });
    if (!response.ok) {
      throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    }
    return response;
  }

  // The game's code, compiled while it downloads. From the service worker's copy the bytes
  // come from the phone itself and need no bar.
  async function compileGame(fromKeptCopy) {
    const response = await fetchOk('facets.wasm');
    if (fromKeptCopy || !response.body) {
      counted('facets.wasm', 0, 0);
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compileStreaming(new Response(countingStream('facets.wasm', response),
      { headers: { 'Content-Type': 'application/wasm' } }));
  }

  async function downloadContent() {
    const response = await fetchOk('facets.data');
    if (!response.body) {
      const bytes = await response.arrayBuffer();
      counted('facets.data', bytes.byteLength, bytes.byteLength);
      return bytes;
    }
    return new Response(countingStream('facets.data', response)).arrayBuffer();
  }

  // --- The data folder in the browser's storage

  // The data folder lives in memory and is copied whole into IndexedDB after every commit (a
  // save written, a damaged save moved aside); IndexedDB applies each copy in one transaction,
  // so the store holds the folder as it was after one commit or after the next, never half of
  // it. One copy runs at a time; commits during it make one more copy after it.
  const waiting = [];
  function copyToStore() {
    const storage = status.storage;
    if (!storage.readable) {
      return;
    }
    if (storage.copying) {
      storage.again = true;
      return;
    }
    storage.copying = true;
    Module.FS.syncfs(false, (error) => {
      storage.copying = false;
      if (error) {
        console.error('[error] The data folder could not be copied into the browser\'s storage: ' + error);
      } else {
        storage.copies++;
      }
      if (storage.again) {
        storage.again = false;
        copyToStore();
      } else {
        waiting.splice(0).forEach((done) => done());
      }
    });
  }
  function whenCopied(done) {
    if (status.storage.copying) {
      waiting.push(done);
    } else {
      done();
    }
  }

  // --- Safe-area insets

  const probe = document.getElementById('safe-area');
  function followInsets() {
    if (!running() || !Module._facets_page_safe_area) {
      return;
    }
    const style = getComputedStyle(probe);
    const ratio = window.devicePixelRatio || 1;
    const pixels = (css) => {
      const value = Math.round(parseFloat(css) * ratio);
      return Number.isFinite(value) ? Math.max(0, Math.min(kMaxInset, value)) : 0;
    };
    const insets = {
      top: pixels(style.paddingTop), bottom: pixels(style.paddingBottom),
      left: pixels(style.paddingLeft), right: pixels(style.paddingRight),
    };
    const known = status.insets;
    if (insets.top !== known.top || insets.bottom !== known.bottom || insets.left !== known.left ||
        insets.right !== known.right) {
      status.insets = insets;
      Module._facets_page_safe_area(insets.top, insets.bottom, insets.left, insets.right);
    }
  }
  window.addEventListener('resize', followInsets);
  window.addEventListener('orientationchange', followInsets);
  document.addEventListener('fullscreenchange', followInsets);
  if (window.visualViewport) {
    visualViewport.addEventListener('resize', followInsets);
  }

  // --- The back button

  // The page keeps up to kBackGuard entries of its own above where it was opened; a back
  // steps down one, and the game hears its back key. When the game has no use for it (on the
  // cover and the level select), the page leaves as the browser's back would have.
  const guardOf = (state) => (state && Number.isInteger(state.facetsGuard)
    ? Math.max(0, Math.min(kBackGuard, state.facetsGuard)) : 0);
  status.back.guard = guardOf(history.state);
  function fillBackGuard() {
    while (status.back.guard < kBackGuard) {
      status.back.guard++;
      history.pushState({ facetsGuard: status.back.guard }, '');
    }
  }
  window.addEventListener('popstate', (event) => {
    const to = guardOf(event.state);
    if (to >= status.back.guard) {
      status.back.guard = to;  // forward again
      return;
    }
    status.back.guard = to;
    if (running() && Module._facets_page_back && Module._facets_page_back() === 1) {
      status.back.taken++;
      return;
    }
    status.back.left++;
    history.go(-(to + 1));
  });
  window.addEventListener('pageshow', () => {
    status.back.guard = guardOf(history.state);
  });

  // --- Full screen at the first touch (a setting, off by default)

  function fullScreenOnTouch() {
    try {
      return localStorage.getItem(kFullScreenSetting) === 'on';
    } catch (e) {
      return false;
    }
  }
  // The switch for the setting; the game's settings may call it (Module.facetsPage too).
  function setFullScreenOnTouch(on) {
    try {
      if (on) {
        localStorage.setItem(kFullScreenSetting, 'on');
      } else {
        localStorage.removeItem(kFullScreenSetting);
      }
    } catch (e) {
      console.warn('[warning] The full-screen setting could not be stored: ' + e);
    }
    return fullScreenOnTouch();
  }
  status.fullScreenOnTouch = fullScreenOnTouch;
  status.setFullScreenOnTouch = setFullScreenOnTouch;
  let askedFullScreen = false;
  function askFullScreen() {
    const installed = window.matchMedia &&
      matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    if (askedFullScreen || installed || !fullScreenOnTouch() || !document.fullscreenEnabled ||
        document.fullscreenElement) {
      return;
    }
    askedFullScreen = true;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch((e) => {
      console.info('[info] Full screen was refused: ' + e.message);
    });
  }

  // A touch, a click or a key is what lets the page add history entries and go full screen.
  function onActivation() {
    fillBackGuard();
    askFullScreen();
    startSound();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'mouseup', 'keydown', 'keyup']) {
    window.addEventListener(type, onActivation, { capture: true, passive: true });
  }

  // --- The screen stays awake while a level is played

  let wakeLock = null;
  let wakeLockAsked = false;
  async function followWakeLock() {
    const wanted = status.scene === 'BattleScene' && !document.hidden && running();
    if (!wanted) {
      if (wakeLock) {
        const held = wakeLock;
        wakeLock = null;
        await held.release().catch(() => {});
      }
      return;
    }
    if (wakeLock || wakeLockAsked) {
      return;
    }
    if (!navigator.wakeLock) {
      status.wakeLock = 'unsupported';
      return;
    }
    wakeLockAsked = true;
    try {
      const lock = await navigator.wakeLock.request('screen');
      wakeLockAsked = false;
      lock.addEventListener('release', () => {
        if (wakeLock === lock) {
          wakeLock = null;
        }
        status.wakeLock = 'released';
      });
      wakeLock = lock;
      status.wakeLock = 'held';
      // The level may have ended while the browser answered.
      if (status.scene !== 'BattleScene' || document.hidden) {
        followWakeLock();
      }
    } catch (e) {
      wakeLockAsked = false;
      status.wakeLock = 'refused: ' + e.name;
    }
  }

  // --- Sound

  // The game's sound output, made while the downloads run: making one can hold the page's main
  // thread for a while (up to 60 ms in headless Chromium), which would otherwise come before the
  // first frame. SDL's audio takes this one (Module.SDL2.audioContext) instead of making its
  // own; as browsers ask, it starts playing at the first touch or key.
  let sound = null;
  function makeSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      sound = Context ? new Context() : null;
    } catch (e) {
      console.warn('[warning] No sound: ' + e.message);
    }
    if (sound && window.Module && Module.SDL2 && !Module.SDL2.audioContext) {
      Module.SDL2.audioContext = sound;
    }
  }
  // This one, or the one SDL made when the page could not make one.
  function soundOutput() {
    return sound || (window.Module && Module.SDL2 && Module.SDL2.audioContext) || null;
  }
  function startSound() {
    const output = soundOutput();
    if (output && output.state === 'suspended' && !document.hidden) {
      output.resume().catch(() => {});
    }
  }

  // --- The page in the background

  document.addEventListener('visibilitychange', () => {
    const hidden = document.hidden;
    const output = soundOutput();
    if (output) {
      if (hidden) {
        output.suspend().catch(() => {});
      } else {
        startSound();
      }
    }
    if (window.Module) {
      if (Module.calledRun && Module._facets_page_visibility) {
        Module._facets_page_visibility(hidden ? 1 : 0);
      }
      if (hidden) {
        copyToStore();
      }
    }
    followWakeLock();
  });
  window.addEventListener('pagehide', () => {
    if (window.Module) {
      copyToStore();
    }
  });

  // --- The service worker

  // Registered once the game plays, so that its first download is not made twice: the worker
  // then finds the files in the browser's cache.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !build.version) {
      status.serviceWorker = 'unsupported';
      return;
    }
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      status.serviceWorker = 'registered';
      const follow = () => {
        status.serviceWorker = registration.waiting ? 'new build waiting'
          : registration.installing ? 'installing' : registration.active ? 'active' : 'registered';
      };
      follow();
      registration.addEventListener('updatefound', () => {
        follow();
        registration.installing.addEventListener('statechange', follow);
      });
      if (registration.installing) {
        registration.installing.addEventListener('statechange', follow);
      }
    }).catch((e) => {
      status.serviceWorker = 'failed';
      console.warn('[warning] The game cannot be kept for offline starts: ' + e.message);
    });
  }

  // --- The game

  function startGame(compiled, content) {
    status.options = addressOptions();
    window.Module = {
      canvas: canvas,
      SDL2: { audioContext: sound || undefined },
      arguments: ['--data=' + kDataFolder, '--content=/content'].concat(status.options),
      print: (text) => {
        console.log(text);
        if (text.startsWith('{"frames":')) {
          try {
            status.summary = JSON.parse(text);
          } catch (e) {
            console.error('[error] The summary line is no JSON: ' + e);
          }
        }
      },
      printErr: (text) => {
        if (text.startsWith('[info]')) {
          console.info(text);
        } else if (text.startsWith('[warning]')) {
          console.warn(text);
        } else {
          console.error(text);
        }
      },
      // The content, when it arrived before facets.js runs; else its loader fetches it.
      getPreloadedPackage: () => content,
      instantiateWasm: (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
          mark('instantiated');
          showLoading(kDownloadShare + (1 - kDownloadShare) / 2);
          receive(instance, module);
        })).catch((e) => {
          console.error('[error] The game\'s code could not start: ' + e);
        });
        return {};
      },
      onRuntimeInitialized: () => {
        mark('runtime');
        followInsets();
      },
      preRun: [() => {
        // The data folder comes back from the browser's storage before the game starts. A
        // store that cannot be read is left as it is (never overwritten); the game then runs on
        // a fresh folder that is not kept.
        const FS = Module.FS;
        FS.mkdir(kDataFolder);
        FS.mount(FS.filesystems.IDBFS, {}, kDataFolder);
        Module.addRunDependency('facets-data');
        FS.syncfs(true, (error) => {
          status.storage.readable = !error;
          if (error) {
            console.error('[error] The browser\'s storage could not be read (' + error + '); it is left as it is and progress will not be kept');
          }
          Module.removeRunDependency('facets-data');
        });
      }],
      onAbort: (what) => console.error('[error] The game stopped: ' + what),
      facetsPage: {
        frame: (frame) => {
          status.frames = frame;
          if (status.firstFrameMs === null) {
            status.firstFrameMs = performance.now();
            loadingDone();
            registerServiceWorker();
          }
        },
        scene: (name) => {
          status.scene = name;
          followWakeLock();
        },
        commit: copyToStore,
        ended: () => {
          copyToStore();
          whenCopied(() => {
            status.ended = true;
            followWakeLock();
          });
        },
        setFullScreenOnTouch: setFullScreenOnTouch,
      },
    };
    const script = document.createElement('script');
    script.src = 'facets.js';
    script.onerror = () => console.error('[error] facets.js could not be loaded');
    document.body.appendChild(script);
  }

  const mark = (step) => {
    status.timings[step] = Math.round(performance.now());
  };

  async function load() {
    const fromKeptCopy = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
    const compiled = compileGame(fromKeptCopy);
    compiled.then(() => mark('compiled'),
      // A failure shows on the console; the bar stays where it stopped.
      (e) => console.error('[error] The game\'s code could not be loaded: ' + e));
    if (fromKeptCopy) {
      // Nothing to count: facets.js starts at once and its loader reads the content itself,
      // both from the phone, while the code compiles.
      showLoading(kDownloadShare);
      startGame(compiled, null);
      makeSound();
      return;
    }
    const data = downloadContent();
    makeSound();
    const content = await data;
    mark('content');
    startGame(compiled, content);
  }
  load().catch((e) => console.error('[error] The game could not be loaded: ' + e));
})();
