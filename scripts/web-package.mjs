// Makes a browser build folder ready to serve: copies the page's own files into it (with
// --page and --icons), names the build by its content, writes that name and the page's files
// into index.html (the sizes its loading bar counts against) and into the service worker (the
// files it keeps for offline starts), and writes a gzip (.gz) and a brotli (.br) copy beside
// every file that gets smaller, for servers that send them with Content-Encoding.
// Usage: node scripts/web-package.mjs FOLDER [--page DIR] [--icons DIR]
// Run again on a packaged folder after a change, it names the new content.
import { createHash } from 'node:crypto';
import {
  copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const kPageFiles = ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest'];
// What the game loads; the service worker keeps these and the page's files but itself.
const kGameFiles = ['facets.js', 'facets.wasm', 'facets.data'];
const kCounted = ['facets.wasm', 'facets.data'];
// A compressed copy that saves less than this share is not worth a second file.
const kWorthwhile = 0.95;
const kBuildBlock = /(<script id="facets-build" type="application\/json">)[^<]*(<\/script>)/;
const kBuildLine = /^const kBuild = .*;$/m;

function fail(message) {
  console.error('web-package: ' + message);
  process.exit(1);
}

const args = process.argv.slice(2);
let folder = null;
let pageDir = null;
let iconsDir = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--page' || args[i] === '--icons') {
    if (i + 1 >= args.length) fail(args[i] + ' needs a folder');
    if (args[i] === '--page') pageDir = args[++i];
    else iconsDir = args[++i];
  } else if (folder === null) {
    folder = args[i];
  } else {
    fail('unexpected argument ' + args[i]);
  }
}
if (!folder) fail('usage: web-package.mjs FOLDER [--page DIR] [--icons DIR]');

if (pageDir) {
  for (const name of kPageFiles) {
    copyFileSync(join(pageDir, name), join(folder, name));
  }
}
if (iconsDir) {
  rmSync(join(folder, 'icons'), { recursive: true, force: true });
  mkdirSync(join(folder, 'icons'));
  for (const name of readdirSync(iconsDir).filter((n) => n.endsWith('.png')).sort()) {
    copyFileSync(join(iconsDir, name), join(folder, 'icons', name));
  }
}

const icons = existsSync(join(folder, 'icons'))
  ? readdirSync(join(folder, 'icons')).filter((n) => n.endsWith('.png')).sort().map((n) => 'icons/' + n)
  : [];
const kept = ['index.html', 'page.js', 'manifest.webmanifest', ...kGameFiles, ...icons];
for (const name of [...kept, 'sw.js']) {
  if (!existsSync(join(folder, name))) fail(join(folder, name) + ' is missing');
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const read = (name) => readFileSync(join(folder, name));
// index.html is named without its build block, which holds the name itself.
const html = read('index.html').toString('utf8');
if (!kBuildBlock.test(html)) fail('index.html has no <script id="facets-build"> block');
const bare = html.replace(kBuildBlock, '$1$2');

const files = kept.map((name) => {
  const bytes = name === 'index.html' ? Buffer.from(bare) : read(name);
  return { name, hash: sha256(bytes) };
});
const version = sha256(files.map((f) => f.name + '\0' + f.hash + '\n').join('')).slice(0, 16);
const sizes = Object.fromEntries(kCounted.map((name) => [name, read(name).length]));

writeFileSync(join(folder, 'index.html'),
  bare.replace(kBuildBlock, '$1' + JSON.stringify({ version, sizes }) + '$2'));
// The worker checks what it keeps against these; index.html's own is the written file's.
files.find((f) => f.name === 'index.html').hash = sha256(read('index.html'));
const worker = read('sw.js').toString('utf8');
if (!kBuildLine.test(worker)) fail('sw.js has no "const kBuild = …;" line');
const listed = files.map((f) => ({ path: f.name, sha256: f.hash }));
writeFileSync(join(folder, 'sw.js'), worker.replace(kBuildLine,
  () => 'const kBuild = ' + JSON.stringify({ version, files: listed }) + ';'));

// Each file's copies are made side by side on zlib's threads: brotli's best takes seconds.
const brotliAsync = promisify(brotliCompress);
const gzipAsync = promisify(gzip);
let plain = 0;
let brotli = 0;
await Promise.all([...kept, 'sw.js'].map(async (name) => {
  const bytes = read(name);
  const text = /\.(html|js|webmanifest|json)$/.test(name);
  const copies = await Promise.all([
    gzipAsync(bytes, { level: 9 }).then((packed) => ['.gz', packed]),
    brotliAsync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_LGWIN]: 24,
        [constants.BROTLI_PARAM_MODE]: text ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }).then((packed) => ['.br', packed]),
  ]);
  plain += bytes.length;
  let smallest = bytes.length;
  for (const [suffix, packed] of copies) {
    const path = join(folder, name + suffix);
    if (packed.length < bytes.length * kWorthwhile) {
      writeFileSync(path, packed);
      smallest = Math.min(smallest, packed.length);
    } else {
      rmSync(path, { force: true });
    }
  }
  brotli += smallest;
}));
console.log('web-package: build ' + version + ', ' + kept.length + ' files kept offline, ' +
  (plain / 1048576).toFixed(2) + ' MB, ' + (brotli / 1048576).toFixed(2) + ' MB compressed');
