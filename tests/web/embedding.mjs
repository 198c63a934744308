// A course page that embeds the demo, for the embedding tests: the
// documented example (docs/embed-example.html) served from a local origin
// of its own, its <iframe> pointed at the demo served from another. The
// host page keeps every message the demo sent in window.embedlog and sends
// with window.senddemo(fields).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { probed } from './engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const examplefile = path.join(here, '../../docs/embed-example.html');

// Serves a page at /embed.html on 127.0.0.1 until close(): the text that
// `make(origin)` gives for the server's own origin.
export async function servehtml(make) {
    let html = '';
    const server = http.createServer((req, res) => {
        if (req.url === '/embed.html') {
            res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            res.end(html);
        } else if (req.url === '/favicon.ico') {
            res.writeHead(204);
            res.end();
        } else {
            res.writeHead(404);
            res.end();
        }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    const origin = `http://127.0.0.1:${server.address().port}`;
    html = make(origin);
    return { origin, url: `${origin}/embed.html`, close: () => server.close() };
}

// The example page as served, its frame's address made by `src(origin)`
// from the host's own origin, with `probe` asked for (engines.mjs). The example's own address must be there to
// be replaced: the test checks the page it documents.
export async function servehost(src) {
    const example = fs.readFileSync(examplefile, 'utf8');
    const shown = /src="https:\/\/demo\.example\.org\/orbital-kick\.html\?host=https:\/\/course\.example\.org&amp;lock=speeds"/;
    if (!shown.test(example)) throw new Error('the example page has no demo frame where it should');
    return servehtml((origin) =>
        example.replace(shown, () => `src="${probed(src(origin)).replace(/&/g, '&amp;')}"`));
}

// Waits until the host page's log holds a message for which `match` (the
// text of a function of one message) is true, and returns it; `from`
// counts messages already seen.
export async function heard(evaluate, wait, match, from = 0, what = 'a message') {
    for (let i = 0; i < 100; ++i) {
        const m = await evaluate(`(() => {
            const log = window.embedlog || [];
            const match = ${match};
            for (let i = ${from}; i < log.length; ++i) if (match(log[i])) return log[i];
            return null;
        })()`);
        if (m) return m;
        await wait(100);
    }
    const log = await evaluate('JSON.stringify((window.embedlog || []).slice(-5))');
    throw new Error(`the host page never heard ${what}; last: ${log}`);
}

export const logged = (evaluate) => evaluate('(window.embedlog || []).length');
