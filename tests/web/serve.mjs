// A static file server on 127.0.0.1 inside the test's own process, so that
// nothing outlives it. `offline` makes it drop every connection, which with
// the browser's own offline switch leaves only the service worker's cache.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.css': 'text/css',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.svg': 'image/svg+xml',
    '.mp3': 'audio/mpeg',
    '.ttf': 'font/ttf',
};

// Serves `root` on the first free port of `ports` (e.g. [8740, 8749]);
// `pages` adds pages of the test's own, by path.
export async function serve(root, [first, last], pages = {}) {
    const state = { offline: false, requests: [] };
    const server = createServer(async (request, response) => {
        if (state.offline) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        state.requests.push(path);
        if (pages[path] !== undefined) {
            response.writeHead(200, { 'Content-Type': TYPES['.html'], 'Cache-Control': 'no-cache' }).end(pages[path]);
            return;
        }
        const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
        if (!file.startsWith(normalize(root) + sep) && file !== normalize(root)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                'Content-Length': body.length,
                'Cache-Control': 'no-cache',
            });
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        }
    });
    for (let port = first; port <= last; port++) {
        const ok = await new Promise(resolve => {
            server.once('error', () => resolve(false));
            server.listen(port, '127.0.0.1', () => resolve(true));
        });
        if (ok) {
            return {
                url: `http://127.0.0.1:${port}/`,
                port,
                state,
                close: () => new Promise(resolve => {
                    server.closeAllConnections?.();
                    server.close(() => resolve());
                }),
            };
        }
    }
    throw new Error(`no free port from ${first} to ${last} on 127.0.0.1`);
}
