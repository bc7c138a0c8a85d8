// Serves the built page on 127.0.0.1 and prints its address: node web/serve.mjs [DIR] [PORT].
// A file with a .br beside it (tools/web-page-size makes them) goes out brotli-encoded to a
// browser that takes that. Only files inside DIR are served; the port 0 takes a free one.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(process.argv[2] || new URL('../build/web/page', import.meta.url).pathname);
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

function fileOf(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const full = normalize(join(root, path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  return full;
}

function sizeOf(path) {
  try {
    const s = statSync(path);
    return s.isFile() ? s.size : -1;
  } catch {
    return -1;
  }
}

const server = createServer((req, res) => {
  const file = req.method === 'GET' || req.method === 'HEAD' ? fileOf(req.url) : null;
  const size = file ? sizeOf(file) : -1;
  if (size < 0) {
    res.writeHead(file ? 404 : 400, { 'Content-Type': 'text/plain' });
    res.end(file ? 'not found\n' : 'bad request\n');
    return;
  }
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
  };
  let body = file;
  let length = size;
  const brSize = sizeOf(file + '.br');
  if (brSize >= 0 && /\bbr\b/.test(req.headers['accept-encoding'] || '')) {
    body = file + '.br';
    length = brSize;
    headers['Content-Encoding'] = 'br';
    headers['Vary'] = 'Accept-Encoding';
  }
  headers['Content-Length'] = length;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  createReadStream(body).pipe(res);
});

server.listen(port, '127.0.0.1', () => {
  const { port: bound } = server.address();
  console.log(`http://127.0.0.1:${bound}/`);
});
