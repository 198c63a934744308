// Browser tests of the one-file page: the system's Chromium, headless, with
// software WebGL 2 (SwiftShader), driven through playwright-core by real key,
// mouse and wheel events; what the page shows is read from screenshots.
//
//   node test_page.mjs [path/to/orbital-kick.html]
//
// Ends with a line "web: N passed, N failed" and status 1 on any failure.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const pagefile = path.resolve(process.argv[2] || path.join(here, '../../dist/web/orbital-kick.html'));
const shots = process.env.WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-web-'));
fs.mkdirSync(shots, { recursive: true });
const title = 'Quillmoor Vantrel orbital kick demo (press 1, arrows). RH mouse rotates, LH+RH zooms.';
const webgl = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

// --- PNG screenshots to pixels ------------------------------------------------
function decodepng(buf) {
    let pos = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (pos < buf.length) {
        const len = buf.readUInt32BE(pos);
        const type = buf.toString('ascii', pos + 4, pos + 8);
        const data = buf.subarray(pos + 8, pos + 8 + len);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[data[9]];
            if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
        } else if (type === 'IDAT') {
            idat.push(data);
        }
        pos += 12 + len;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const out = Buffer.alloc(width * height * 3);
    let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0, b = prev[i];
            const c = i >= channels ? prev[i - channels] : 0;
            let v = src[i];
            if (filter === 1) v += a;
            else if (filter === 2) v += b;
            else if (filter === 3) v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = v & 255;
        }
        for (let x = 0; x < width; ++x) {
            out.set(line.subarray(x * channels, x * channels + 3), (y * width + x) * 3);
        }
        [prev, line] = [line, prev];
    }
    return { width, height, rgb: out };
}

// Pixel classes by the demo's colours.
const classes = {
    yellow: (r, g, b) => r > 180 && g > 160 && b < 90,                      // central body
    white: (r, g, b) => r > 200 && g > 200 && b > 200,                      // test body
    orange: (r, g, b) => r > 200 && g > 80 && g < 190 && b < 70,            // kick arrow
    orbit: (r, g, b) => g > 110 && g > r + 25 && g > b + 25,                // predicted orbit
    trail: (r, g, b) => b > 110 && b > r + 30 && g > r && b >= g,           // trail
    line: (r, g, b) => classes.orbit(r, g, b) || classes.trail(r, g, b),    // either
    collision: (r, g, b) => r > 100 && r < 180 && g < 40 && b < 40,         // collision banner
};

// Where a class of pixels lies: count, centroid and extent, outside `skip`
// (rectangles, e.g. the readout panel).
function find(img, cls, skip = []) {
    const test = classes[cls];
    let n = 0, sx = 0, sy = 0, minx = Infinity, maxx = -Infinity, miny = Infinity, maxy = -Infinity;
    for (let y = 0; y < img.height; ++y) {
        for (let x = 0; x < img.width; ++x) {
            if (skip.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
            const i = (y * img.width + x) * 3;
            if (!test(img.rgb[i], img.rgb[i + 1], img.rgb[i + 2])) continue;
            ++n; sx += x; sy += y;
            minx = Math.min(minx, x); maxx = Math.max(maxx, x);
            miny = Math.min(miny, y); maxy = Math.max(maxy, y);
        }
    }
    return { n, x: sx / n, y: sy / n, w: maxx - minx, h: maxy - miny, minx, maxx, miny, maxy };
}

// --- the fixture: one browser page on the demo --------------------------------
let server = null;
async function startserver() {
    const body = fs.readFileSync(pagefile);
    server = http.createServer((req, res) => {
        if (req.url === '/favicon.ico') {
            res.writeHead(204);
            res.end();
        } else if (req.url === '/' || req.url === '/orbital-kick.html') {
            res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            res.end(body);
        } else {
            res.writeHead(404);
            res.end();
        }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    return `http://127.0.0.1:${server.address().port}/orbital-kick.html`;
}

async function openpage({ url = pathToFileURL(pagefile).href, width = 1280, height = 1080, scale = 1,
                          args = webgl } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', ...args],
        viewport: { width, height },
        deviceScaleFactor: scale,
    });
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
    await page.goto(url);
    const fixture = {
        page, errors,
        async running() {
            await page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 2,
                                       null, { timeout: 15000 });
        },
        async shot(name) {
            const png = await page.screenshot();
            fs.writeFileSync(path.join(shots, `${name}.png`), png);
            return decodepng(png);
        },
        // The scene without the readout panel at the top left and the legend
        // along the bottom.
        panel() {
            return [[0, 0, Math.round(340 * scale), Math.round(320 * scale)],
                    [0, Math.round((height - 80) * scale), Math.round(width * scale), Math.round(height * scale)]];
        },
        // Steps taken and the page's clock in seconds.
        count() {
            return page.evaluate(() => [window.orbitalkick.iterations, window.orbitalkick.time]);
        },
        wait(ms) { return page.waitForTimeout(ms); },
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
    return fixture;
}

// --- the cases ------------------------------------------------------------------
function check(cond, what) {
    if (!cond) throw new Error(what);
}
const near = (a, b, tol) => Math.abs(a - b) <= tol;

// The start picture: both bodies, the orbit, the centre of the page.
async function startpicture(f, name, width, height, withbody = true) {
    const img = await f.shot(name);
    const sun = find(img, 'yellow', f.panel());
    const body = find(img, 'white', f.panel());
    const trail = find(img, 'line', f.panel());
    check(sun.n > 50, `central body not seen (${sun.n} yellow pixels)`);
    check(!withbody || body.n > 10, `test body not seen (${body.n} white pixels)`);
    check(near(sun.x, width / 2, width * 0.03) && near(sun.y, height / 2, height * 0.03),
          `central body at (${sun.x.toFixed(0)}, ${sun.y.toFixed(0)}), not the middle of ${width}x${height}`);
    check(trail.n > 100, `no orbit trail (${trail.n} pixels)`);
    return { img, sun, body, trail };
}

async function kicked(f) {
    await f.page.keyboard.press('ArrowUp');
    await f.wait(400);
}

const cases = [];
const test = (name, fn) => cases.push({ name, fn });

for (const origin of ['file', 'http']) {
    test(`${origin}: title, both bodies and the orbit, 150 steps a second`, async () => {
        const url = origin === 'http' ? await startserver() : undefined;
        const f = await openpage(url ? { url } : {});
        try {
            await f.running();
            check((await f.page.title()) === title, `title is "${await f.page.title()}"`);
            await f.wait(2500); // a trail to see
            await startpicture(f, `${origin}-start`, 1280, 1080);
            // Never faster than 150; slower only on a machine too busy to keep up.
            const [i0, t0] = await f.count();
            await f.wait(3000);
            const [i1, t1] = await f.count();
            const pace = (i1 - i0) / (t1 - t0);
            console.log(`     ${origin}: ${pace.toFixed(1)} steps/s`);
            check(pace > 120 && pace < 151.5, `pace ${pace.toFixed(1)} steps/s`);
            check(f.errors.length === 0, f.errors.join('; '));
        } finally {
            await f.close();
            if (server) server.close();
        }
    });
}

// One page for the key and mouse cases, in order.
let shared = null;
const withpage = async (fn) => {
    if (!shared) {
        shared = await openpage();
        await shared.running();
        await shared.wait(1000);
    }
    await fn(shared);
};
const reset = async (f) => { await f.page.keyboard.press('Digit1'); await f.wait(1200); };

test('a kick shows the arrow and a larger predicted orbit; "1" resets', () => withpage(async (f) => {
    await reset(f);
    const before = await f.shot('before-kick');
    check(find(before, 'orange', f.panel()).n === 0, 'an arrow before any kick');
    const orbitbefore = find(before, 'orbit', f.panel());
    await kicked(f);
    const after = await f.shot('kick');
    const arrow = find(after, 'orange', f.panel());
    const orbit = find(after, 'orbit', f.panel());
    check(arrow.n > 50, `no orange arrow after Up (${arrow.n} pixels)`);
    check(orbit.n > 200 && orbit.h > 1.5 * (orbitbefore.n ? orbitbefore.h : 0),
          `predicted orbit did not grow: height ${orbitbefore.h} -> ${orbit.h}`);
    await reset(f);
    const again = await f.shot('reset');
    check(find(again, 'orange', f.panel()).n === 0, 'the arrow stays after "1"');
    const o = find(again, 'orbit', f.panel());
    check(o.n === 0 || o.h < orbit.h * 0.7, `orbit not back to the start after "1" (height ${o.h})`);
}));

test('a held key kicks once; other keys and the keypad 1 do nothing', () => withpage(async (f) => {
    await reset(f);
    await kicked(f);
    const one = find(await f.shot('one-kick'), 'orbit', f.panel());
    await reset(f);
    await f.page.keyboard.down('ArrowUp'); // then repeats, as a held key sends them
    for (let i = 0; i < 5; ++i) await f.page.keyboard.down('ArrowUp');
    await f.page.keyboard.up('ArrowUp');
    await f.wait(400);
    const held = find(await f.shot('held-key'), 'orbit', f.panel());
    check(near(held.h, one.h, 0.1 * one.h), `held key: orbit height ${held.h}, one kick ${one.h}`);
    for (const key of ['Numpad1', 'KeyA', 'Space', 'Enter', 'Digit2', 'Escape', 'Tab']) {
        await f.page.keyboard.press(key);
    }
    await f.wait(400);
    const img = await f.shot('other-keys');
    const after = find(img, 'orbit', f.panel());
    check(find(img, 'orange', f.panel()).n > 50, 'the arrow went away after other keys');
    check(near(after.h, held.h, 0.1 * held.h), `other keys changed the orbit: ${held.h} -> ${after.h}`);
}));

test('five retrograde kicks freeze the pair; "1" releases it', () => withpage(async (f) => {
    await reset(f);
    for (let i = 0; i < 5; ++i) await f.page.keyboard.press('ArrowDown');
    await f.wait(2000);
    const a = await f.shot('frozen-1');
    await f.wait(700);
    const b = await f.shot('frozen-2');
    const nobanner = [...f.panel(), [0, 0, 1280, 110]];
    const pa = find(a, 'white', nobanner), pb = find(b, 'white', nobanner);
    const sun = find(a, 'yellow', f.panel());
    check(find(a, 'collision', f.panel()).n > 500, 'no collision banner');
    // The test body sits on or inside the central body and stays there.
    check(pa.n === pb.n && (pa.n === 0 || (near(pa.x, pb.x, 1) && near(pa.y, pb.y, 1))),
          'the test body still moves while frozen');
    check(pa.n === 0 || Math.hypot(pa.x - sun.x, pa.y - sun.y) < 40, 'the test body is not at the central body');
    await reset(f);
    const c = find(await f.shot('released-1'), 'white', f.panel());
    await f.wait(300);
    const d = find(await f.shot('released-2'), 'white', f.panel());
    check(Math.hypot(c.x - d.x, c.y - d.y) > 20, 'the test body does not move after "1"');
}));

test('right drag rotates; the wheel and left+right drag zoom; the page never scrolls', () => withpage(async (f) => {
    await reset(f);
    const m = f.page.mouse;
    const size = async (name) => find(await f.shot(name), 'line', f.panel());
    await f.wait(2200); // a full trail circle
    const flat = await size('view-start');
    await m.move(640, 700);
    await m.down({ button: 'right' });
    await m.move(640, 560, { steps: 8 });
    await m.up({ button: 'right' });
    await f.wait(300);
    const tilted = await size('view-rotated');
    check(tilted.h < 0.8 * flat.h && near(tilted.w, flat.w, 0.15 * flat.w),
          `right drag did not tilt the orbit: ${flat.w}x${flat.h} -> ${tilted.w}x${tilted.h}`);
    await reset(f);
    await f.wait(1200);
    const start = await size('zoom-start');
    await m.move(900, 800);
    await m.wheel(0, -300); // away from the user: closer
    await f.wait(400);
    const wheel = await size('zoom-wheel');
    check(wheel.w > 1.15 * start.w, `the wheel did not zoom in: ${start.w} -> ${wheel.w}`);
    await m.move(900, 800);
    await m.down({ button: 'left' });
    await m.down({ button: 'right' });
    await m.move(900, 950, { steps: 8 });
    await m.up({ button: 'right' });
    await m.up({ button: 'left' });
    await f.wait(400);
    const drag = await size('zoom-drag');
    check(Math.abs(drag.w - wheel.w) > 0.1 * wheel.w, `left+right drag did not zoom: ${wheel.w} -> ${drag.w}`);
    for (const key of ['ArrowDown', 'Space', 'PageDown', 'End']) await f.page.keyboard.press(key);
    await m.wheel(0, 2000);
    const scroll = await f.page.evaluate(() => ({
        x: window.scrollX, y: window.scrollY,
        tall: document.documentElement.scrollHeight > window.innerHeight,
        wide: document.documentElement.scrollWidth > window.innerWidth,
        menu: !document.getElementById('canvas').dispatchEvent(
            new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 })),
    }));
    check(scroll.x === 0 && scroll.y === 0, `the page scrolled to (${scroll.x}, ${scroll.y})`);
    check(!scroll.tall && !scroll.wide, 'the page is larger than the window (scroll bars)');
    check(scroll.menu, 'right-click over the canvas is not kept from opening a menu');
    check(f.errors.length === 0, f.errors.join('; '));
}));

test('a small high-DPI window: the orbit stays centred, drawn at the pixel ratio', async () => {
    const f = await openpage({ width: 400, height: 700, scale: 2 });
    try {
        await f.running();
        const canvas = await f.page.evaluate(() => [document.getElementById('canvas').width,
                                                   document.getElementById('canvas').height]);
        check(canvas[0] === 800 && canvas[1] === 1400, `canvas is ${canvas}, not 800x1400`);
        await f.wait(2500);
        const { trail } = await startpicture(f, 'small-window', 800, 1400, false);
        check(near((trail.minx + trail.maxx) / 2, 400, 30), 'the orbit is not centred across');
        check(trail.maxx < 800 && trail.minx > 0, 'the orbit does not fit the window');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('without WebGL the page says so in plain words', async () => {
    const f = await openpage({ args: ['--disable-3d-apis', '--disable-webgl'] });
    try {
        await f.wait(1500);
        const text = await f.page.evaluate(() => {
            const m = document.getElementById('message');
            return getComputedStyle(m).display === 'none' ? '' : m.textContent;
        });
        check(/WebGL 2/.test(text) && /current browser/.test(text), `message: "${text}"`);
        check(!f.errors.some((e) => e.startsWith('uncaught')), f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// --- run --------------------------------------------------------------------------
let passed = 0, failed = 0;
if (!fs.existsSync(pagefile)) {
    console.log(`FAIL no page at ${pagefile}`);
    failed = 1;
} else {
    for (const c of cases) {
        const t = Date.now();
        try {
            await c.fn();
            ++passed;
            console.log(`ok   ${c.name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
        } catch (e) {
            ++failed;
            console.log(`FAIL ${c.name}: ${e.message}`);
        }
    }
    if (shared) await shared.close();
}
console.log(`screenshots in ${shots}`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
