// A small static server for the browser build: serves one folder on 127.0.0.1 only, with the
// types the page needs (application/wasm lets the browser compile while it downloads). A file
// with a brotli (.br) or gzip (.gz) copy beside it is sent as that copy, with Content-Encoding,
// to a browser that accepts it; every answer carries an ETag and "Cache-Control: no-cache", so a
// browser asks again each time and gets a short 304 while the file is unchanged.
// Usage: node scripts/serve-web.mjs FOLDER [PORT] [--log]   (port 0: any free one)
// Prints "Serving FOLDER at http://127.0.0.1:PORT/" once it listens; with --log, one JSON line
// per answer: {"path", "status", "encoding", "bytes"} (bytes: all that went out, headers too).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// The copies the packager writes, best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];
const kMaxPathLength = 1024;
const kMaxHeaderLength = 4096;

const args = process.argv.slice(2);
const logging = args.includes('--log');
const positional = args.filter((arg) => arg !== '--log');
const root = resolve(positional[0] || '.');
const port = Number(positional[1] || 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('serve-web: no such port: ' + positional[1]);
  process.exit(2);
}

function statFile(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

function fileFor(url) {
  if (url.length > kMaxPathLength) {
    return null;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) {
    path += 'index.html';
  }
  const file = resolve(join(root, path));
  // Nothing outside the folder, and no folders.
  if (file !== root && !file.startsWith(root + sep)) {
    return null;
  }
  return statFile(file) ? file : null;
}

// The encodings the request accepts (a q of 0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').slice(0, kMaxHeaderLength).split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) {
      names.add(name);
    }
  }
  return names;
}

// What to send for the file: itself, or its compressed copy when the browser takes it.
function choose(file, acceptEncoding) {
  const accepts = accepted(acceptEncoding);
  for (const [encoding, suffix] of kEncodings) {
    const stat = (accepts.has(encoding) || accepts.has('*')) && statFile(file + suffix);
    if (stat) {
      return { path: file + suffix, stat, encoding };
    }
  }
  return { path: file, stat: statFile(file), encoding: null };
}

// Each socket's bytes written so far, so that an answer's share of a kept-alive connection can
// be told.
const written = new WeakMap();
function logAnswer(request, response, encoding) {
  if (!logging) {
    return;
  }
  response.on('finish', () => {
    const socket = response.socket || request.socket;
    const total = socket ? socket.bytesWritten : 0;
    const before = socket ? written.get(socket) || 0 : 0;
    if (socket) {
      written.set(socket, total);
    }
    console.log(JSON.stringify({
      path: String(request.url).slice(0, 200), status: response.statusCode, encoding, bytes: total - before,
    }));
  });
}

const server = createServer((request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(request.url) : null;
  if (!file) {
    logAnswer(request, response, null);
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not found\n');
    return;
  }
  const chosen = choose(file, request.headers['accept-encoding']);
  if (!chosen.stat) {
    logAnswer(request, response, null);
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not found\n');
    return;
  }
  const tag = '"' + chosen.stat.size.toString(16) + '-' + Math.floor(chosen.stat.mtimeMs).toString(16) +
    (chosen.encoding ? '-' + chosen.encoding : '') + '"';
  const headers = {
    'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'ETag': tag,
    'Vary': 'Accept-Encoding',
  };
  logAnswer(request, response, chosen.encoding);
  const known = String(request.headers['if-none-match'] || '').slice(0, kMaxHeaderLength);
  if (known.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(tag)) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  if (chosen.encoding) {
    headers['Content-Encoding'] = chosen.encoding;
  }
  headers['Content-Length'] = chosen.stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(chosen.path).pipe(response);
});
server.listen(port, '127.0.0.1', () => {
  console.log('Serving ' + root + ' at http://127.0.0.1:' + server.address().port + '/');
});
