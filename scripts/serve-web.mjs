// A small static server for the browser build: serves one folder on 127.0.0.1 only, with the
// types the page needs (application/wasm lets the browser compile while it downloads).
// Usage: node scripts/serve-web.mjs FOLDER [PORT]   (port 0: any free one)
// Prints "Serving FOLDER at http://127.0.0.1:PORT/" once it listens.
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
  '.png': 'image/png',
};
const kMaxPathLength = 1024;

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('serve-web: no such port: ' + process.argv[3]);
  process.exit(2);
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
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(request.url) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
    'Content-Length': statSync(file).size,
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(file).pipe(response);
});
server.listen(port, '127.0.0.1', () => {
  console.log('Serving ' + root + ' at http://127.0.0.1:' + server.address().port + '/');
});
