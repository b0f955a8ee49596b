// The game in a real browser: Debian's Chromium, headless, driven over its DevTools protocol by
// puppeteer-core. tests/web/run builds the page and sets the environment this reads.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(process.env.FACETS_WEB_MODULES + '/');
const puppeteer = require('puppeteer-core');

const kPage = process.env.FACETS_WEB_PAGE;
const kOutput = process.env.FACETS_WEB_OUTPUT;
const kNative = process.env.FACETS_NATIVE;
const kClock = '2026-12-22T10:00:00';
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const kTablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The phone turned on its side.
const kTurnedPhone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// An iPhone with a notch: 47 CSS pixels of status bar and notch at the top, 34 of home indicator.
const kNotched = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kNotchedInsets = { top: 47, bottom: 34 };
const kNotchedLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const kNotchedLandscapeInsets = { left: 47, right: 47, bottom: 21 };
const kLanguages = [['en', 'en_US'], ['zh', 'zh_CN']];
const kMaxPageBytes = 8 * 1024 * 1024;
// What a first visit may transfer, and a second one (the game then comes from the phone).
const kMaxFirstVisitBytes = 2.5 * 1024 * 1024;
const kMaxRepeatVisitBytes = 50 * 1024;

let server;
let origin;
let browser;
let profile;

function log(line) {
  appendFileSync(join(kOutput, 'browser.log'), line + '\n');
}

// Serves a folder (scripts/serve-web.mjs) and keeps the line it logs for each answer.
async function serve(folder) {
  const child = spawn(process.execPath, ['scripts/serve-web.mjs', folder, '0', '--log'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const answers = [];
  let rest = '';
  const address = await new Promise((resolve, reject) => {
    child.stdout.on('data', (data) => {
      const lines = (rest + data.toString()).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const match = /^Serving .* at (http:\/\/127\.0\.0\.1:\d+)\//.exec(line);
        if (match) resolve(match[1]);
        else if (line.startsWith('{')) answers.push(JSON.parse(line));
      }
    });
    child.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
  return { child, origin: address, answers };
}

// The bytes the server sent while the action ran (and for a moment after, for what the page
// does in the background once started).
async function bytesServed(served, action, settleMs = 1500) {
  const from = served.answers.length;
  await action();
  await new Promise((done) => setTimeout(done, settleMs));
  const answers = served.answers.slice(from);
  return { bytes: answers.reduce((sum, a) => sum + a.bytes, 0), answers };
}

before(async () => {
  server = await serve(kPage);
  origin = server.origin;
  profile = mkdtempSync(join(tmpdir(), 'facets-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, ignoreDefaultArgs: true, args,
    protocolTimeout: 240000,
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.child.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// A page of its own (a fresh storage each: its own browser context) at that viewport; before
// it loads, prepare may set the page up over the DevTools protocol.
async function open(viewport, query, context, { at = origin, prepare = null } = {}) {
  const owner = context || await browser.createBrowserContext();
  const page = await owner.newPage();
  page.messages = [];
  page.on('console', (message) => {
    page.messages.push(message.text());
    log('[' + query + '] ' + message.text());
  });
  page.on('pageerror', (error) => log('[' + query + '] page error: ' + error.message));
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
  await page.goto(at + '/?' + query);
  page.owner = owner;
  return page;
}

async function protocol(page, method, params = {}) {
  const cdp = await page.createCDPSession();
  try {
    return await cdp.send(method, params);
  } finally {
    await cdp.detach();
  }
}

// The service worker has kept this build for offline starts.
async function waitForKept(page) {
  await waitFor(page, 'window.facets.serviceWorker === "active"', 60000);
}

async function close(page) {
  await page.owner.close();
}

function waitFor(page, expression, timeout = 60000, ...args) {
  return page.waitForFunction(expression, { timeout, polling: 50 }, ...args);
}

async function waitForScene(page, scene, frames = 30) {
  await waitFor(page, `window.facets.scene === ${JSON.stringify(scene)}`);
  const at = await page.evaluate(() => window.facets.frames);
  await waitFor(page, `window.facets.frames >= ${at + frames}`);
}

async function waitForEnd(page, timeout = 240000) {
  await waitFor(page, 'window.facets.ended', timeout);
  return page.evaluate(() => window.facets.summary);
}

// Where the first active object of that name is, in CSS pixels of the page, or null: the screen
// is shown fitted and centred in the canvas.
async function locate(page, name) {
  return page.evaluate((objectName) => {
    const answer = Module.ccall('facets_page_locate', 'string', ['string'], [objectName]);
    if (!answer) return null;
    const [x, y, width, height] = answer.split(' ').map(Number);
    const box = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(box.width / width, box.height / height);
    return {
      x: box.left + (box.width - width * scale) / 2 + x * scale,
      y: box.top + (box.height - height * scale) / 2 + y * scale,
    };
  }, name);
}

// A real touch: one finger down on the point, held for a few frames, lifted.
async function touch(page, point) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y }] });
  await page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function tapObject(page, name) {
  await waitFor(page, (objectName) => Module.ccall('facets_page_locate', 'string', ['string'], [objectName]) !== '', 60000, name);
  const point = await locate(page, name);
  assert.ok(point, 'no ' + name + ' on the screen');
  await touch(page, point);
}

async function screenshot(page, name) {
  await page.screenshot({ path: join(kOutput, name + '.png') });
}

function nativeSummary(extra) {
  const data = mkdtempSync(join(tmpdir(), 'facets-native-'));
  try {
    const out = execFileSync(kNative, ['--headless', '--data', data, '--clock', kClock, ...extra],
      { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    return JSON.parse(out.trim().split('\n').pop());
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

test('the page, its code and its content stay under 8 MB', () => {
  let total = 0;
  for (const file of ['index.html', 'page.js', 'facets.js', 'facets.wasm', 'facets.data']) {
    const bytes = statSync(join(kPage, file)).size;
    log('size ' + file + ' ' + bytes);
    total += bytes;
  }
  log('size total ' + total);
  assert.ok(total < kMaxPageBytes, 'the page is ' + total + ' bytes');
});

test('on a phone the cover shows and a real touch on its button reaches the level select', { timeout: 180000 }, async () => {
  for (const [short, locale] of kLanguages) {
    const page = await open(kPhone, `clock=${kClock}&lang=${locale}`);
    await waitFor(page, 'window.facets.firstFrameMs !== null');
    log('first frame after ' + (await page.evaluate(() => window.facets.firstFrameMs)).toFixed(0) + ' ms');
    // The canvas is the window at the device's pixel density (whole pixels).
    const [width, height, touchAction] = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height, getComputedStyle(canvas).touchAction];
    });
    assert.ok(Math.abs(width - 412 * 2.6) <= 1 && Math.abs(height - 915 * 2.6) <= 1, width + 'x' + height);
    assert.equal(touchAction, 'none');

    await waitForScene(page, 'CoverScene');
        await waitForScene(page, 'CoverScene', 20);
    await screenshot(page, 'cover_' + short);
    await tapObject(page, 'PlayBtn');
    await waitForScene(page, 'MainScene', 60);
    await screenshot(page, 'level_select_' + short);
    // A drag on the page scrolls and zooms nothing.
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]), [0, 0, 1]);
    assert.ok(!page.messages.some((m) => m.startsWith('[error]')), page.messages.join('\n'));
    await close(page);
  }
});

test('on a desktop the mouse plays', { timeout: 120000 }, async () => {
  const page = await open(kDesktop, `clock=${kClock}`);
  await waitForScene(page, 'CoverScene');
  await waitFor(page, () => Module.ccall('facets_page_locate', 'string', ['string'], ['PlayBtn']) !== '');
  const point = await locate(page, 'PlayBtn');
  await page.mouse.click(point.x, point.y, { delay: 100 });
  await waitForScene(page, 'MainScene');
  await close(page);
});

test('a battle shows in both languages', { timeout: 180000 }, async () => {
  for (const [short, locale] of kLanguages) {
    const page = await open(kPhone, `clock=${kClock}&lang=${locale}&scene=BattleScene&level=5`);
    await waitForScene(page, 'BattleScene', 90);
    await screenshot(page, 'battle_' + short);
    await close(page);
  }
});

test('a phone on its side lays the battle out beside its tray, every button on the screen', { timeout: 120000 }, async () => {
  const page = await open(kTurnedPhone, `clock=${kClock}&scene=BattleScene&level=200`);
  await waitForScene(page, 'BattleScene', 90);
  const points = {};
  for (const name of ['PauseBtn', 'ResetBtn', 'TipsBtn', 'RemoveVirtualBtn']) {
    const point = await locate(page, name);
    assert.ok(point, name + ' is not on the screen');
    assert.ok(point.x > 0 && point.x < 915 && point.y > 0 && point.y < 412, name + ' at ' + JSON.stringify(point));
    points[name] = point;
  }
  // The tools stand along the left edge, one above the other.
  assert.ok(points.ResetBtn.x < 915 / 4 && points.TipsBtn.x < 915 / 4, JSON.stringify(points));
  assert.ok(points.ResetBtn.y < points.TipsBtn.y && points.TipsBtn.y < points.RemoveVirtualBtn.y, JSON.stringify(points));
  await screenshot(page, 'turned_battle');
  assert.ok(!page.messages.some((m) => m.startsWith('[error]')), page.messages.join('\n'));
  await close(page);
});

test('a tablet lays the level select out inside its screen', { timeout: 180000 }, async () => {
  for (const [short, locale] of kLanguages) {
    const page = await open(kTablet, `clock=${kClock}&lang=${locale}&scene=MainScene`);
    await waitForScene(page, 'MainScene', 60);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height];
    });
    assert.deepEqual(size, [768 * 2, 1024 * 2]);
    for (const name of ['ShopBtn', 'SettingBtn', 'NextBtn']) {
      const point = await locate(page, name);
      assert.ok(point, name + ' is not on the screen');
      assert.ok(point.x > 0 && point.x < 768 && point.y > 0 && point.y < 1024, name + ' at ' + JSON.stringify(point));
    }
    await screenshot(page, 'tablet_level_select_' + short);
    await close(page);
  }
});

test('the built-in player wins three levels, and a reload keeps the progress', { timeout: 300000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(kPhone, `autoplay=3&clock=${kClock}`, context);
  const summary = await waitForEnd(page);
  assert.ok(page.messages.some((m) => m.startsWith('{"frames":')), 'no summary line on the console');
  assert.equal(summary.wins, 3);
  assert.equal(summary.errors, 0);
  assert.equal(summary.level, 4);
  await page.goto(origin + `/?quit-on-scene=CoverScene&clock=${kClock}`);
  const again = await waitForEnd(page);
  assert.equal(again.level, summary.level);
  assert.equal(again.coins, summary.coins);
  await context.close();
});

test('the browser plays the same game as the native build', { timeout: 300000 }, async () => {
  const page = await open(kPhone, `headless&autoplay=3&clock=${kClock}`);
  const browserSummary = await waitForEnd(page);
  await close(page);
  assert.deepEqual(browserSummary, nativeSummary(['--autoplay=3']));
});

test('the browser plays the same daily puzzle and the same level 201 as the native build', { timeout: 300000 }, async () => {
  for (const options of [['daily', '--daily'], ['scene=BattleScene&level=201', '--scene=BattleScene', '--level=201']]) {
    const page = await open(kPhone, `headless&autoplay=1&${options[0]}&clock=${kClock}`);
    const browserSummary = await waitForEnd(page);
    await close(page);
    assert.deepEqual(browserSummary, nativeSummary(['--autoplay=1', ...options.slice(1)]));
  }
});

test('WebAssembly makes the levels after 200 and the daily puzzles byte for byte as the native build does', { timeout: 300000 }, () => {
  const args = ['--settings', 'content/levels/generator.json', '--shipped', join(kNative, '..', 'generated', 'levels'),
    '--from', '201', '--levels', '40', '--days', '40'];
  const digests = (out) => JSON.parse(out).benchmarks.map((b) => [b.name, b.digest, b.failed]);
  const wasm = digests(execFileSync(process.execPath, [join(kPage, 'facets_level_making.js'), ...args], { encoding: 'utf8' }));
  const native = digests(execFileSync(process.env.FACETS_NATIVE_MAKING, args, { encoding: 'utf8' }));
  assert.deepEqual(wasm, native);
  for (const [name, , failed] of native) assert.equal(failed, 0, name);
});

test('a hidden page stops its frames and goes on when shown again', { timeout: 120000 }, async () => {
  const page = await open(kPhone, `clock=${kClock}&scene=MainScene`);
  await waitForScene(page, 'MainScene');
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await page.evaluate(() => window.facets.frames);
  await page.evaluate(() => new Promise((done) => setTimeout(done, 700)));
  assert.ok(await page.evaluate(() => window.facets.frames) <= hiddenAt + 1, 'frames ran while hidden');
  await setHidden(false);
  await waitFor(page, `window.facets.frames > ${hiddenAt + 10}`);
  await close(page);
});

test('a damaged save in the browser\'s storage is moved aside and a new record started', { timeout: 120000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(kPhone, `quit-on-scene=CoverScene&clock=${kClock}`, context);
  await waitForEnd(page);
  await page.evaluate(() => new Promise((done, fail) => {
    Module.FS.writeFile('/data/gd.json', '{"Coin": 12, broken');
    Module.FS.syncfs(false, (error) => (error ? fail(error) : done()));
  }));
  await page.goto(origin + `/?quit-on-scene=CoverScene&clock=${kClock}`);
  const summary = await waitForEnd(page);
  assert.equal(summary.errors, 1);
  assert.equal(summary.level, 1);
  await page.goto(origin + `/?frames=1&clock=${kClock}`);
  await waitForEnd(page);
  const files = await page.evaluate(() => [
    Module.FS.readFile('/data/gd.json.corrupt', { encoding: 'utf8' }),
    JSON.parse(Module.FS.readFile('/data/gd.json', { encoding: 'utf8' })).Level,
  ]);
  assert.deepEqual(files, ['{"Coin": 12, broken', 1]);
  await context.close();
});

// The game's layout as the page's canvas shows it: Engine::LayoutReport, rectangles in screen
// pixels from the top-left.
async function layout(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('facets_page_layout', 'string', [], [])));
}

// Every button and text shown keeps inside the safe area (a pixel of rounding allowed).
function outsideSafeArea(report) {
  const [sx, sy, sw, sh] = report.safeArea;
  const faults = [];
  for (const element of [...report.buttons, ...report.texts]) {
    const [x, y, w, h] = element.rect;
    if (x < sx - 1 || y < sy - 1 || x + w > sx + sw + 1 || y + h > sy + sh + 1) {
      faults.push(element.path + ' ' + JSON.stringify(element.rect));
    }
  }
  return faults;
}

// The override lasts as long as the protocol session that set it.
async function insetsOverride(page, insets) {
  page.insets = page.insets || await page.createCDPSession();
  await page.insets.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

test('Chromium finds the page installable: manifest, icons and service worker', { timeout: 120000 }, async () => {
  // An installable page needs a profile of its own, not a fresh (incognito) context.
  const context = browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kPhone);
  await page.goto(origin + `/?clock=${kClock}&quit-on-scene=CoverScene`);
  await waitForKept(page);
  const { installabilityErrors } = await protocol(page, 'Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await protocol(page, 'Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.deepEqual(parsed.icons.map((icon) => icon.sizes + ' ' + icon.purpose),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of parsed.icons) {
    const answer = await page.evaluate((src) => fetch(src).then((r) => [r.status, r.headers.get('Content-Type')]), icon.src);
    assert.deepEqual(answer, [200, 'image/png'], icon.src);
  }
  const tags = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    apple: document.querySelector('link[rel=apple-touch-icon]') !== null,
    theme: document.querySelector('meta[name=theme-color]').content,
  }));
  assert.match(tags.viewport, /viewport-fit=cover/);
  assert.ok(tags.apple);
  assert.equal(tags.theme, parsed.theme_color);
  await page.close();
});

test('a first visit downloads the compressed copies, a second one comes from the phone, and a start offline plays and keeps the progress', { timeout: 300000 }, async () => {
  const context = await browser.createBrowserContext();
  let page;
  const first = await bytesServed(server, async () => {
    page = await open(kPhone, `autoplay=1&clock=${kClock}`, context);
    const summary = await waitForEnd(page);
    assert.equal(summary.level, 2);
    await waitForKept(page);
  });
  log('first visit: ' + first.bytes + ' bytes; ' + JSON.stringify(first.answers));
  for (const name of ['/facets.wasm', '/facets.data', '/facets.js']) {
    const answer = first.answers.find((a) => a.path === name && a.status === 200);
    assert.ok(answer, name + ' was not downloaded');
    assert.equal(answer.encoding, 'br', name);
  }
  assert.ok(first.bytes <= kMaxFirstVisitBytes, 'a first visit transferred ' + first.bytes + ' bytes');
  await page.close();

  const repeat = await bytesServed(server, async () => {
    page = await context.newPage();
    await page.setViewport(kPhone);
    await page.goto(origin + `/?clock=${kClock}&scene=MainScene`);
    await waitForScene(page, 'MainScene');
  });
  log('second visit: ' + repeat.bytes + ' bytes; ' + JSON.stringify(repeat.answers));
  assert.ok(repeat.bytes <= kMaxRepeatVisitBytes, 'a second visit transferred ' + repeat.bytes + ' bytes');

  // No network at all: the page, the game and its content come from the service worker.
  const offline = await bytesServed(server, async () => {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(origin + `/?clock=${kClock}&quit-on-scene=CoverScene`);
    await waitFor(page, 'window.facets.firstFrameMs !== null');
    await screenshot(page, 'offline_start');
    const summary = await waitForEnd(page);
    assert.equal(summary.level, 2, 'the progress of the first visit is kept');
    assert.equal(summary.errors, 0);
    await cdp.detach();
  }, 0);
  assert.deepEqual(offline.answers, [], 'offline, nothing reached the server');
  await context.close();
});

test('a new build reaches the page at its next start, and the old one is removed', { timeout: 300000 }, async () => {
  // A copy of the page that is then changed and packaged again, as a new build put up.
  const folder = mkdtempSync(join(tmpdir(), 'facets-build-'));
  const names = ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', 'facets.js', 'facets.wasm', 'facets.data', 'icons'];
  for (const name of names) cpSync(join(kPage, name), join(folder, name), { recursive: true });
  const copy = await serve(folder);
  try {
    const context = await browser.createBrowserContext();
    const page = await open(kPhone, `autoplay=1&clock=${kClock}`, context, { at: copy.origin });
    await waitForEnd(page);
    await waitForKept(page);
    const oldBuild = await page.evaluate(() => window.facets.version);

    const pageJs = join(folder, 'page.js');
    appendFileSync(pageJs, '\nwindow.facetsBuildMark = "the new build";\n');
    execFileSync(process.execPath, ['scripts/web-package.mjs', folder]);
    const newBuild = JSON.parse(/<script id="facets-build" type="application\/json">([^<]*)</.exec(readFileSync(join(folder, 'index.html'), 'utf8'))[1]).version;
    assert.notEqual(newBuild, oldBuild);

    // This start still plays the build it has and fetches the new one in the background.
    await page.goto(copy.origin + `/?clock=${kClock}&scene=MainScene`);
    await waitForScene(page, 'MainScene');
    assert.equal(await page.evaluate(() => window.facets.version), oldBuild);
    await waitFor(page, () => navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.waiting)), 60000);
    // A reload is no new start: the page still plays the old build, whole.
    await page.goto(copy.origin + `/?clock=${kClock}&quit-on-scene=CoverScene`);
    await waitForEnd(page);
    assert.deepEqual(await page.evaluate(() => [window.facets.version, window.facetsBuildMark === undefined]), [oldBuild, true]);
    await page.close();

    // The next start, once the game's page was closed, plays the new one with the save as it was.
    const next = await open(kPhone, `clock=${kClock}&quit-on-scene=CoverScene`, context, { at: copy.origin });
    const summary = await waitForEnd(next);
    assert.equal(summary.level, 2);
    assert.deepEqual(await next.evaluate(() => [window.facets.version, window.facetsBuildMark]), [newBuild, 'the new build']);
    assert.deepEqual(await next.evaluate(() => caches.keys()), ['facets-' + newBuild]);
    await context.close();
  } finally {
    copy.child.kill();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the loading bar moves while a throttled download runs, over the game\'s own colours', { timeout: 180000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(kPhone, `clock=${kClock}&frames=10`, context, {
    prepare: async (p) => {
      p.throttle = await p.createCDPSession();
      await p.throttle.send('Network.enable');
      // 10 Mbit/s down with a phone network's latency.
      await p.throttle.send('Network.emulateNetworkConditions', {
        offline: false, latency: 60, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8,
      });
    },
  });
  await waitFor(page, () => window.facets.loading.shown > 0.3 && window.facets.loading.shown < 0.7, 60000);
  await screenshot(page, 'loading_bar');
  const background = await page.evaluate(() => [getComputedStyle(document.documentElement).backgroundColor,
    getComputedStyle(document.getElementById('loading')).opacity]);
  assert.deepEqual(background, ['rgb(11, 26, 54)', '1']);
  await waitFor(page, 'window.facets.firstFrameMs !== null', 120000);
  const loading = await page.evaluate(() => window.facets.loading);
  log('loading bar: ' + JSON.stringify(loading.history));
  const steps = loading.history.filter(([, share]) => share < 0.9);
  assert.ok(steps.length >= 10, 'the bar moved ' + steps.length + ' times');
  assert.ok(steps[steps.length - 1][0] - steps[0][0] > 1000, 'the download took ' + (steps[steps.length - 1][0] - steps[0][0]) + ' ms');
  for (let i = 1; i < loading.history.length; ++i) {
    assert.ok(loading.history[i][1] > loading.history[i - 1][1], 'the bar went back');
  }
  assert.equal(loading.received, loading.total);
  await page.throttle.detach();
  await context.close();
});

test('with a notch and a home indicator the bars keep clear of them, also after a rotation', { timeout: 180000 }, async () => {
  for (const [short, locale] of kLanguages) {
    const page = await open(kNotched, `clock=${kClock}&lang=${locale}&scene=BattleScene&level=5`, null, {
      prepare: (p) => insetsOverride(p, kNotchedInsets),
    });
    await waitForScene(page, 'BattleScene', 60);
    let report = await layout(page);
    assert.deepEqual(report.safeArea, [0, 47 * 3, 390 * 3, (844 - 47 - 34) * 3]);
    assert.deepEqual(outsideSafeArea(report), []);
    for (const name of ['Canvas/PauseBtn', 'Canvas/LevelText', 'Canvas/Coins']) {
      assert.ok([...report.buttons, ...report.texts].some((e) => e.path.startsWith(name)), name + ' is not shown');
    }
    await screenshot(page, 'notch_battle_' + short);

    // A rotation moves the notch to a side.
    await insetsOverride(page, kNotchedLandscapeInsets);
    await page.setViewport(kNotchedLandscape);
    await waitFor(page, () => window.facets.insets.left === 141 && Module.ccall('facets_page_layout', 'string', [], []).includes('"screen":[2532,1170]'));
    const at = await page.evaluate(() => window.facets.frames);
    await waitFor(page, `window.facets.frames >= ${at + 20}`);
    report = await layout(page);
    assert.deepEqual(report.safeArea, [141, 0, (844 - 47 - 47) * 3, (390 - 21) * 3]);
    assert.deepEqual(outsideSafeArea(report), []);
    await screenshot(page, 'notch_battle_landscape_' + short);
    await close(page);
  }
});

test('the back button opens the pause in a level and closes it again; on the cover it leaves the page', { timeout: 180000 }, async () => {
  const back = async (page) => {
    const { currentIndex, entries } = await protocol(page, 'Page.getNavigationHistory');
    await protocol(page, 'Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
  };
  const pauseShown = (page) => layout(page).then((report) => report.buttons.some((b) => b.path.includes('PauseForm/')));

  const page = await open(kPhone, `clock=${kClock}&scene=BattleScene&level=3`);
  await waitForScene(page, 'BattleScene', 60);
  // The player has touched the game (a browser keeps no entry a page adds before that).
  await touch(page, await locate(page, 'LevelText'));
  await waitFor(page, 'window.facets.back.guard === 2');
  assert.equal(await pauseShown(page), false);

  await back(page);
  await waitFor(page, 'window.facets.back.taken === 1');
  await waitFor(page, () => Module.ccall('facets_page_layout', 'string', [], []).includes('PauseForm/'));
  await screenshot(page, 'back_pause');
  await back(page);
  await waitFor(page, 'window.facets.back.taken === 2');
  await waitFor(page, () => !Module.ccall('facets_page_layout', 'string', [], []).includes('PauseForm/'));
  // Still the game, still playing.
  assert.equal(new URL(page.url()).origin, origin);
  const frames = await page.evaluate(() => window.facets.frames);
  await waitFor(page, `window.facets.frames > ${frames + 10} && window.facets.scene === "BattleScene"`);
  await close(page);

  // Where the game has no use for it, the back button goes where it would have gone.
  const context = await browser.createBrowserContext();
  const cover = await context.newPage();
  await cover.setViewport(kPhone);
  await cover.goto('about:blank');
  await cover.goto(origin + `/?clock=${kClock}&scene=CoverScene`);
  await waitFor(cover, 'window.facets.scene === "CoverScene" && window.facets.frames > 30');
  await touch(cover, { x: 20, y: 20 });
  await waitFor(cover, 'window.facets.back.guard === 2');
  await back(cover);
  await waitFor(cover, () => window.location.href === 'about:blank', 30000);
  await context.close();
});

test('a level keeps the screen awake while it is played and shown', { timeout: 120000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(kPhone, `clock=${kClock}&scene=MainScene`, context);
  await waitForScene(page, 'MainScene');
  assert.equal(await page.evaluate(() => window.facets.wakeLock), 'none');
  await page.goto(origin + `/?clock=${kClock}&scene=BattleScene&level=2`);
  await waitForScene(page, 'BattleScene');
  await waitFor(page, 'window.facets.wakeLock === "held"');
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await waitFor(page, 'window.facets.wakeLock !== "held"');
  await setHidden(false);
  await waitFor(page, 'window.facets.wakeLock === "held"');
  await context.close();
});

test('full screen at the first touch is a setting, off until switched on', { timeout: 120000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(kPhone, `clock=${kClock}&scene=CoverScene`, context);
  await waitForScene(page, 'CoverScene');
  assert.equal(await page.evaluate(() => window.facets.fullScreenOnTouch()), false);
  await touch(page, { x: 20, y: 20 });
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);

  assert.equal(await page.evaluate(() => window.facets.setFullScreenOnTouch(true)), true);
  await page.reload();
  await waitForScene(page, 'CoverScene');
  await touch(page, { x: 20, y: 20 });
  await waitFor(page, () => document.fullscreenElement === document.documentElement, 10000);
  await touch(page, { x: 30, y: 30 });
  assert.equal(await page.evaluate(() => window.facets.setFullScreenOnTouch(false)), false);
  await context.close();
});
