// The page around the game (index.html): hands the game its options from the address, keeps
// its data folder in the browser's storage, stops the page from scrolling and zooming under the
// player's fingers, pauses the game while the page is hidden, and keeps what tests read in
// window.facets.
'use strict';

(function () {
  // The address may carry the executable's options: ?autoplay=3&clock=2026-12-22T10:00:00
  // becomes --autoplay=3 --clock=2026-12-22T10:00:00, ?headless becomes --headless.
  const kMaxOptions = 32;
  const kMaxValueLength = 256;
  // The page decides these itself.
  const kPageOptions = ['data', 'content'];
  const kDataFolder = '/data';

  const status = {
    options: [],      // what the address asked for, as command-line options
    frames: 0,        // frames run so far
    scene: null,      // the scene loaded last
    firstFrameMs: null,  // performance.now() when the first frame was drawn
    summary: null,    // the summary line of the ended run, parsed
    ended: false,     // the run is over and its data folder is in the browser's storage
    storage: { readable: null, copies: 0, copying: false, again: false },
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

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  document.addEventListener('visibilitychange', () => {
    const hidden = document.hidden;
    const audio = audioContext();
    if (audio) {
      if (hidden) {
        audio.suspend();
      } else {
        audio.resume();
      }
    }
    if (Module.calledRun && Module._facets_page_visibility) {
      Module._facets_page_visibility(hidden ? 1 : 0);
    }
    if (hidden) {
      copyToStore();
    }
  });
  window.addEventListener('pagehide', copyToStore);

  status.options = addressOptions();
  window.Module = {
    canvas: canvas,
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
    preRun: [() => {
      // The data folder comes back from the browser's storage before the game starts. A store
      // that cannot be read is left as it is (never overwritten); the game then runs on a fresh
      // folder that is not kept.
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
        }
      },
      scene: (name) => {
        status.scene = name;
      },
      commit: copyToStore,
      ended: () => {
        copyToStore();
        whenCopied(() => {
          status.ended = true;
        });
      },
    },
  };
})();
