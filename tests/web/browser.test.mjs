// The game in a real browser: Debian's Chromium, headless, driven over its DevTools protocol by
// puppeteer-core. tests/web/run builds the page and sets the environment this reads.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync, appendFileSync } from 'node:fs';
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
const kLanguages = [['en', 'en_US'], ['zh', 'zh_CN']];
const kMaxPageBytes = 8 * 1024 * 1024;

let server;
let origin;
let browser;
let profile;

function log(line) {
  appendFileSync(join(kOutput, 'browser.log'), line + '\n');
}

before(async () => {
  server = spawn(process.execPath, ['scripts/serve-web.mjs', kPage, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const match = /at (http:\/\/127\.0\.0\.1:\d+)\//.exec(data.toString());
      if (match) resolve(match[1]);
    });
    server.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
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
  if (server) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// A page of its own (a fresh storage each: its own browser context) at that viewport.
async function open(viewport, query, context) {
  const owner = context || await browser.createBrowserContext();
  const page = await owner.newPage();
  page.messages = [];
  page.on('console', (message) => {
    page.messages.push(message.text());
    log('[' + query + '] ' + message.text());
  });
  page.on('pageerror', (error) => log('[' + query + '] page error: ' + error.message));
  await page.setViewport(viewport);
  await page.goto(origin + '/?' + query);
  page.owner = owner;
  return page;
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
