// Measures the browser build's budgets (see bench/web-budgets) and prints them as a table.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(process.env.FACETS_WEB_MODULES + '/');
const puppeteer = require('puppeteer-core');
const [pageFolder, native] = process.argv.slice(2);
const kClock = '2026-12-22T10:00:00';
const kLoads = 5;
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const MB = 1024 * 1024;

// The server logs every answer with the bytes it sent (headers too).
const server = spawn(process.execPath, ['scripts/serve-web.mjs', pageFolder, '0', '--log']);
const answers = [];
let rest = '';
const origin = await new Promise((resolve) => server.stdout.on('data', (data) => {
  const lines = (rest + data.toString()).split('\n');
  rest = lines.pop();
  for (const line of lines) {
    const match = /^Serving .* at (http:\/\/127\.0\.0\.1:\d+)\//.exec(line);
    if (match) resolve(match[1]);
    else if (line.startsWith('{')) answers.push(JSON.parse(line));
  }
}));
const profile = mkdtempSync(join(tmpdir(), 'facets-bench-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--user-data-dir=' + profile];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, ignoreDefaultArgs: true, args, protocolTimeout: 600000 });

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const rows = [];
let bytes = 0;
for (const file of ['index.html', 'page.js', 'facets.js', 'facets.wasm', 'facets.data']) {
  bytes += statSync(join(pageFolder, file)).size;
}
rows.push(['page + wasm + content, uncompressed', (bytes / MB).toFixed(2) + ' MB', '< 8 MB']);

// A visit: open the page and wait for its first drawn frame; the bytes it took from the server
// (with what the page and its worker fetch while it starts).
async function visit(context) {
  const from = answers.length;
  const page = await context.newPage();
  await page.setViewport(kPhone);
  await page.goto(origin + '/?frames=30&clock=' + kClock);
  await page.waitForFunction('window.facets.firstFrameMs !== null', { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.facets.firstFrameMs);
  await page.waitForFunction('window.facets.serviceWorker === "active"', { timeout: 60000 });
  // The browser looks for a new service worker a moment after the page has loaded.
  await sleep(1500);
  await page.close();
  return { firstFrame, bytes: answers.slice(from).reduce((sum, a) => sum + a.bytes, 0) };
}

const first = [];
const repeat = [];
for (let i = 0; i < kLoads; ++i) {
  const context = await browser.createBrowserContext();
  first.push(await visit(context));
  repeat.push(await visit(context));
  await context.close();
}
const firstBytes = median(first.map((v) => v.bytes));
rows.push(['first visit: bytes transferred (compressed)', (firstBytes / MB).toFixed(2) + ' MB',
  '<= 2.5 MB (stretch 1.8 MB)']);
rows.push(['repeat visit: bytes transferred', (median(repeat.map((v) => v.bytes)) / 1024).toFixed(2) + ' KB',
  '<= 50 KB']);
rows.push(['first visit: open the page -> first drawn frame (median of ' + kLoads + ')',
  median(first.map((v) => v.firstFrame)).toFixed(0) + ' ms', '<= 800 ms']);
rows.push(['repeat visit: open the page -> first drawn frame (median of ' + kLoads + ')',
  median(repeat.map((v) => v.firstFrame)).toFixed(0) + ' ms', '<= 400 ms']);

const page = await (await browser.createBrowserContext()).newPage();
await page.goto(origin + '/?headless&autoplay=20&clock=' + kClock);
await page.waitForFunction('window.facets.summary !== null', { timeout: 600000, polling: 100 });
const browserRun = await page.evaluate(() => ({ ms: performance.now(), summary: window.facets.summary }));
const data = mkdtempSync(join(tmpdir(), 'facets-native-'));
const started = process.hrtime.bigint();
const nativeOut = execFileSync(native, ['--headless', '--data', data, '--autoplay=20', '--clock', kClock],
  { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
const nativeMs = Number(process.hrtime.bigint() - started) / 1e6;
rmSync(data, { recursive: true, force: true });
const nativeSummary = JSON.parse(nativeOut.trim().split('\n').pop());
rows.push(['autoplay 20 levels, native headless (Release)', nativeMs.toFixed(0) + ' ms', '']);
rows.push(['autoplay 20 levels, browser headless (page load included)', browserRun.ms.toFixed(0) + ' ms',
  '< ' + (3 * nativeMs).toFixed(0) + ' ms (3 x native)']);
// The levels made as they are played, in WebAssembly: the slowest of them is a frame.
const making = JSON.parse(execFileSync(process.execPath, [join(pageFolder, 'facets_level_making.js'),
  '--settings', 'content/levels/generator.json', '--shipped', join(native, '..', 'generated', 'levels')],
  { encoding: 'utf8' }));
for (const [name, what] of [['BM_MakeLevelAtTheLimits', 'a level after 200 at the board limits, made in WebAssembly (100 levels)'],
  ['BM_MakeDailyPuzzle', "the day's puzzle, made in WebAssembly (the days of a year)"],
  ['BM_PlanEndlessLevels', 'the plans of levels 201 to 9999, made in WebAssembly once a run']]) {
  const figure = making.benchmarks.find((b) => b.name === name);
  rows.push([what, figure.worst_ms.toFixed(1) + ' ms slowest, ' + figure.real_time.toFixed(1) + ' ms median'
    + (figure.failed ? ', and some failed' : ''), '< 100 ms, the slowest']);
}
rows.push(['same summary in both', String(JSON.stringify(nativeSummary) === JSON.stringify(browserRun.summary)),
  'true']);

await browser.close();
server.kill();
rmSync(profile, { recursive: true, force: true });
console.log('| budget | measured | limit |\n|---|---|---|');
for (const [name, value, limit] of rows) console.log(`| ${name} | ${value} | ${limit} |`);
