// Browser tests of the one-file page, driven by real key, mouse, wheel and
// touch events; what the page shows is read from screenshots. First the
// scenario every engine must pass (scenario.mjs), in Chromium, Firefox and
// WebKit (engines.mjs); then the cases tried in Chromium alone (headless,
// software WebGL 2 through SwiftShader, via playwright-core): the file
// page, held and other keys, the collision, the camera, every button, the
// time controls, the previews, touch, phone and high-DPI windows, and a
// browser without WebGL.
//
//   node test_page.mjs [path/to/orbital-kick.html]
//
// Ends with a line "web: N passed, N failed" and status 1 on any failure.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { engines, probed, shutdown } from './engines.mjs';
import { classes, decodepng, find } from './pixels.mjs';
import { heard, logged, servehost, servehtml } from './embedding.mjs';
import { check, moved, near, outline, panels, scenario, serve, spot, title } from './scenario.mjs';
import { laidout, layoutlinks } from './layout.mjs';
import { matrix, runsfor } from './screenmatrix.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pagefile = path.resolve(process.argv[2] || path.join(here, '../../dist/web/orbital-kick.html'));
const shots = process.env.WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-web-'));
fs.mkdirSync(shots, { recursive: true });
const webgl = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

// --- the fixture: one browser page on the demo --------------------------------
// Its address asks for the tests' record (`probe`, engines.mjs) unless
// `probe` is false: a learner's page.
async function openpage({ url = pathToFileURL(pagefile).href, width = 1280, height = 1080, scale = 1,
                          args = webgl, touch = false, mobile = false, before = null,
                          locale = 'en-US', probe = true } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', ...args],
        viewport: { width, height },
        deviceScaleFactor: scale,
        hasTouch: touch,
        isMobile: mobile, // a phone's browser: the page laid out as wide as its content, then shrunk
        locale, // the browser's preferred language: English unless a case asks
    });
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
    if (before) await page.addInitScript(before); // runs ahead of the page's own script
    await page.goto(probe ? probed(url) : url);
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
        panel() { return panels(width, height, scale); },
        // Integration steps taken so far.
        steps() { return page.evaluate(() => window.orbitalkick.steps); },
        // A click on the teaching tools' control `name`, where the page
        // says it stands (scenario.mjs).
        // The pointer arrives, presses and lets go in separate frames, as a
        // hand does: a click whose moves all fall between two frames of a
        // slow software renderer can be lost.
        async press(name) {
            const [x, y] = await spot(page, name);
            await page.mouse.move(x, y);
            await page.waitForTimeout(120);
            await page.mouse.down();
            await page.waitForTimeout(120);
            await page.mouse.up();
            await page.waitForTimeout(400);
        },
        // A finger's tap (a touch-enabled page only).
        async tap(x, y) {
            await page.touchscreen.tap(x, y);
            await page.waitForTimeout(400);
        },
        // Fingers on the screen, through the browser's own touch input:
        // `paths` holds one list of [x, y] points per finger, all of the
        // same length; the fingers land on the first points together and
        // lift after the last.
        async touch(paths) {
            const cdp = await context.newCDPSession(page);
            const at = (i) => paths.map((p, id) => ({ x: p[i][0], y: p[i][1], id }));
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
            for (let i = 1; i < paths[0].length; ++i) {
                await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i) });
                await page.waitForTimeout(16);
            }
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
            await cdp.detach();
            await page.waitForTimeout(400);
        },
        // Runs `body` with the page's animation frames held back, as on a
        // machine too busy to draw one while it runs: the page's next frame
        // waits until `body` is done. Returns the frames the page drew
        // meanwhile (by its own count), none unless the hold failed.
        async held(body) {
            await page.evaluate(() => {
                const later = window.requestAnimationFrame, waiting = [];
                window.requestAnimationFrame = (callback) => { waiting.push(callback); return 0; };
                window.heldframes = { waiting, release() {
                    window.requestAnimationFrame = later;
                    for (const callback of waiting.splice(0)) later(callback);
                } };
            });
            // The frame already asked for runs, and asks for the next: held.
            await page.waitForFunction(() => window.heldframes.waiting.length > 0, null, { timeout: 15000 });
            const before = await page.evaluate(() => window.orbitalkick.frames);
            try {
                await body();
                return (await page.evaluate(() => window.orbitalkick.frames)) - before;
            } finally {
                // Then a few frames drawn, however long a busy machine takes.
                await page.evaluate(() => window.heldframes.release());
                await page.waitForFunction((n) => window.orbitalkick.frames >= n, before + 3, { timeout: 30000 });
                await page.waitForTimeout(400);
            }
        },
        // Steps taken, the page's clock in seconds and the seconds the
        // pacer dropped in stalls.
        count() {
            return page.evaluate(() => [window.orbitalkick.iterations, window.orbitalkick.time,
                                        window.orbitalkick.dropped, window.orbitalkick.behind]);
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

test('opened from a file: title, both bodies and the orbit, 150 steps a second', async () => {
    const f = await openpage();
    try {
        await f.running();
        check((await f.page.title()) === title, `title is "${await f.page.title()}"`);
        await f.wait(2500); // a trail to see
        await startpicture(f, 'file-start', 1280, 1080);
        // Never faster than 150; slower only on a machine too busy to keep up.
        const [i0, t0] = await f.count();
        await f.wait(3000);
        const [i1, t1] = await f.count();
        const pace = (i1 - i0) / (t1 - t0);
        console.log(`     file: ${pace.toFixed(1)} steps/s`);
        check(pace > 120 && pace < 151.5, `pace ${pace.toFixed(1)} steps/s`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// A page of its own for each key and mouse case, so that none depends on
// what the one before left (paused, a view switched on, the camera turned)
// nor on the order they run in.
const withpage = async (fn) => {
    const f = await openpage();
    try {
        await f.running();
        await f.wait(1000);
        await fn(f);
    } finally {
        await f.close();
    }
};
const reset = async (f) => { await f.page.keyboard.press('Digit1'); await f.wait(1200); };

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
    // The central body where it stands, before the kick arrow, whose lit
    // side can look yellow, is drawn near it.
    const sun = find(await f.shot('frozen-0'), 'yellow', f.panel());
    for (let i = 0; i < 5; ++i) await f.page.keyboard.press('ArrowDown');
    await f.wait(2000);
    const a = await f.shot('frozen-1');
    await f.wait(700);
    const b = await f.shot('frozen-2');
    const nobanner = [...f.panel(), [0, 0, 1280, 110]];
    const pa = find(a, 'white', nobanner), pb = find(b, 'white', nobanner);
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

test('each command button does what its key does', () => withpage(async (f) => {
    // Time stopped: every kick lands at the start point, its arrow seen alike.
    await f.press('pause');
    await f.press('reset');
    await f.wait(800);
    const start = find(await f.shot('buttons-start'), 'orbit', f.panel());
    for (const key of ['up', 'down', 'left', 'right']) {
        await f.press(key);
        const img = await f.shot(`button-${key}`);
        const arrow = find(img, 'orange', f.panel()), orbit = find(img, 'orbit', f.panel());
        check(arrow.n > 50, `${key}: no kick arrow after its button (${arrow.n} pixels)`);
        check(orbit.n > 100 && moved(orbit, start) > 8,
              `${key}: the predicted orbit did not change: ${outline(start)} -> ${outline(orbit)}`);
        await f.press('reset');
        await f.wait(800);
        const back = await f.shot(`button-${key}-reset`);
        const o = find(back, 'orbit', f.panel());
        check(find(back, 'orange', f.panel()).n === 0, `${key}: the arrow stays after the reset button`);
        check(moved(o, start) <= 4, `${key}: the reset button did not bring the orbit back: ${outline(o)}`);
    }
    await f.press('pause');
    check(f.errors.length === 0, f.errors.join('; '));
}));

test('Pause stops the bodies, Step takes exactly one step, Resume runs again', () => withpage(async (f) => {
    await f.press('reset');
    await f.press('pause');
    const s0 = await f.steps();
    const a = find(await f.shot('paused-1'), 'white', f.panel());
    await f.wait(800);
    const s1 = await f.steps();
    const b = find(await f.shot('paused-2'), 'white', f.panel());
    check(s1 === s0, `steps went on while paused: ${s0} -> ${s1}`);
    check(near(a.x, b.x, 0.5) && near(a.y, b.y, 0.5), 'the test body moves while paused');
    // A kick while paused shows at once.
    await f.press('up');
    check(find(await f.shot('paused-kick'), 'orange', f.panel()).n > 50, 'no arrow for a kick made while paused');
    for (let i = 1; i <= 2; ++i) {
        await f.press('step');
        await f.wait(300);
        const s = await f.steps();
        check(s === s0 + i, `step ${i}: ${s - s0} steps taken`);
    }
    await f.press('pause'); // now labelled Resume
    const c = find(await f.shot('resumed-1'), 'white', f.panel());
    const r0 = await f.steps();
    await f.wait(500);
    const r1 = await f.steps();
    const d = find(await f.shot('resumed-2'), 'white', f.panel());
    check(r1 - r0 > 40, `only ${r1 - r0} steps in half a second after Resume`);
    check(Math.hypot(c.x - d.x, c.y - d.y) > 10, 'the test body does not move after Resume');
    await f.press('reset');
    check(f.errors.length === 0, f.errors.join('; '));
}));

// The previews' colour, once the palette has one: the test waits for it.
const previewcolour = (() => {
    const text = fs.readFileSync(path.join(here, '../../app/scene/palette.h'), 'utf8');
    const m = /\bpreview\s*\{\s*([\d.]+)F?\s*,\s*([\d.]+)F?\s*,\s*([\d.]+)F?\s*\}/.exec(text);
    return m ? m.slice(1, 4).map((v) => Math.round(Number(v) * 255)) : null;
})();
// A pixel of the preview colour drawn faint over the background.
classes.preview = (r, g, b) => {
    const bg = [5, 7, 18], p = previewcolour, d = [r - bg[0], g - bg[1], b - bg[2]];
    const q = [p[0] - bg[0], p[1] - bg[1], p[2] - bg[2]];
    const a = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / (q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    return a > 0.25 && a < 1.1 && Math.hypot(d[0] - a * q[0], d[1] - a * q[1], d[2] - a * q[2]) < 18;
};

test('"Preview kicks" draws four more orbits, and takes them away again', () => withpage(async (f) => {
    check(previewcolour, 'no preview colour found in app/scene/palette.h');
    await f.press('reset');
    await f.press('pause'); // a still picture to compare
    const off = find(await f.shot('preview-off'), 'preview', f.panel());
    await f.press('preview');
    const img = await f.shot('preview-on');
    const on = find(img, 'preview', f.panel());
    check(on.n > off.n + 800, `no preview orbits drawn: ${off.n} -> ${on.n} pixels of their colour`);
    // Larger and smaller orbits than the current one: they reach beyond it.
    const orbit = find(img, 'orbit', f.panel());
    check(on.w > orbit.w * 1.05, `the previews are no wider than the orbit (${on.w} vs ${orbit.w})`);
    await f.press('preview');
    const gone = find(await f.shot('preview-off-again'), 'preview', f.panel());
    check(gone.n <= off.n + 50, `the previews stay after the toggle is off (${gone.n} pixels)`);
    await f.press('pause');
}));

// The previews of a near-parabolic orbit (apoapsis about 1e7, from the
// guide's links), then zoomed far in: only what is in view is dashed, so
// the page draws its frames and the program's memory (the WebAssembly
// heap, window.orbitalkick.memory) stays small, where every dash of the
// whole orbit once took it past what the browser allows.
test('previews of a near-parabolic orbit, zoomed far in: frames drawn, the program\'s memory small', async () => {
    for (const query of ['?m=k=0u;s=26477;p=1;r=1;v=1000', '?m=k=0u,375u;s=82681;p=1;r=1;v=1000']) {
        const f = await openpage({ url: pathToFileURL(pagefile).href + query });
        try {
            await f.page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0 &&
                                         window.orbitalkick.iterations > 10, null, { timeout: 15000 });
            const record = () => f.page.evaluate(() => [window.orbitalkick.frames, window.orbitalkick.memory]);
            const [frames0, memory0] = await record();
            // Paused: each wheel click in changes the picture, so each is drawn.
            await f.page.mouse.move(640, 540);
            for (let i = 0; i < 30; ++i) {
                await f.page.mouse.wheel(0, -100);
                await f.wait(50);
            }
            await f.wait(600);
            const [frames1, memory1] = await record();
            const shown = await f.page.evaluate(() => getComputedStyle(document.getElementById('message')).display);
            console.log(`     ${query}: ${frames1 - frames0} frames zooming in, memory ${memory0} -> ${memory1} bytes`);
            check(shown === 'none', `${query}: the page shows its failure message`);
            check(frames1 >= frames0 + 10, `${query}: only ${frames1 - frames0} frames drawn over 30 wheel clicks`);
            check(memory0 <= 64 * 2 ** 20 && memory1 <= 64 * 2 ** 20,
                  `${query}: the program's memory went ${memory0} -> ${memory1} bytes`);
            check(f.errors.length === 0, `${query}: ${f.errors.join('; ')}`);
        } finally {
            await f.close();
        }
    }
});

// The program stopping short while it runs says what happened: out of
// memory (its memory grown to the browser's limit, then Emscripten's
// abort, as a failed allocation ends) or an error with its text; never
// the message for a browser without WebGL 2.
test('an abort while running says what happened: out of memory, or the error', async () => {
    const cases = [
        { what: 'out of memory', expected: /ran out of memory and has stopped/, stop: () => {
            while (Module._malloc(256 * 2 ** 20) !== 0) { /* up to the limit */ }
            abort();
        } },
        { what: 'an error', expected: /stopped because of an error in its program: a test fault\./,
          stop: () => abort('a test fault') },
    ];
    for (const c of cases) {
        const f = await openpage();
        try {
            await f.running();
            await f.page.evaluate(c.stop).catch(() => {}); // the abort is thrown back
            await f.wait(300);
            const [shown, text] = await f.page.evaluate(() => {
                const m = document.getElementById('message');
                return [getComputedStyle(m).display, m.textContent];
            });
            check(shown !== 'none' && c.expected.test(text) && !/WebGL/.test(text),
                  `${c.what}: the page says "${text}"`);
        } finally {
            await f.close();
        }
    }
});

// The vectors' lit arrows, by hue, however the light falls on them: pink
// for the velocity, red for the pull.
classes.velocity = (r, g, b) => r > 80 && b > g + 25 && r > b + 15;
classes.pull = (r, g, b) => r > 110 && g < r * 0.45 && b < r * 0.45 && Math.abs(g - b) < 25;

test('"Vectors" draws the velocity and the pull at the body, and a kick its triangle', () => withpage(async (f) => {
    const toggle = () => f.page.evaluate(() => document.querySelector('[data-control="vectors"]').click());
    const dist = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
    // Time stopped at the start point: the same picture at every run.
    await f.press('pause');
    await f.press('reset');
    const off = await f.shot('vectors-off');
    check(find(off, 'velocity', f.panel()).n < 20 && find(off, 'pull', f.panel()).n < 20,
          'vectors drawn before they are switched on');
    await toggle();
    await f.wait(400);
    const img = await f.shot('vectors-on');
    const body = find(img, 'white', f.panel()), v = find(img, 'velocity', f.panel()), g = find(img, 'pull', f.panel());
    check(v.n > 100 && g.n > 100, `arrows not drawn: ${v.n} pink and ${g.n} red pixels`);
    check(dist(v, body) < 80 && dist(g, body) < 80,
          `the arrows are not at the body (${dist(v, body).toFixed(0)}, ${dist(g, body).toFixed(0)} px away)`);
    // The pull points at the central body, the velocity across it.
    const sun = find(img, 'yellow', f.panel());
    check(dist(g, sun) < dist(body, sun), 'the pull does not point towards the central body');
    // An inward kick, then time runs on: the triangle stays where the kick was.
    await f.press('left');
    await f.press('pause');
    await f.wait(1200);
    await f.press('pause');
    const after = await f.shot('vectors-triangle');
    const kick = find(after, 'orange', f.panel()), moved = find(after, 'white', f.panel());
    check(dist(kick, moved) > 60, 'the body has not moved on from the kick');
    const pink = find(after, 'velocity', [...f.panel(), [moved.x - 70, moved.y - 70, moved.x + 70, moved.y + 70]]);
    check(pink.n > 100 && dist(pink, kick) < 120, `no velocity triangle at the kick (${pink.n} pink pixels)`);
    await toggle();
    await f.press('pause');
    await f.wait(300);
    const gone = await f.shot('vectors-off-again');
    check(find(gone, 'velocity', f.panel()).n < 20, 'the vectors stay after the toggle is off');
    await f.press('reset');
    check(f.errors.length === 0, f.errors.join('; '));
}));

// The test body in the projector theme: near black.
classes.darkbody = (r, g, b) => r < 60 && g < 60 && b < 70;

// The page's address: `?projector` (alone, =1 or =on) starts in the light
// projector theme, whatever the views of a link's moment say (the reader's
// address wins over the link's `v=`); any other form, however malformed,
// starts as usual, without an error and without the address showing up in
// the page. Then every link of the teacher's guide (docs/teaching.md) with
// `&projector` added: each opens in the light theme.
// The share of the scene, outside the panels, that is light (the
// projector theme's background) and that is dark.
function sceneshade(img, rects) {
    let light = 0, dark = 0, n = 0;
    for (let y = 0; y < img.height; y += 4) {
        for (let x = 0; x < img.width; x += 4) {
            if (rects.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
            const i = (y * img.width + x) * 3, px = [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]];
            ++n;
            if (px.every((c) => c > 240)) ++light;
            if (px.every((c) => c < 40)) ++dark;
        }
    }
    return { light: light / n, dark: dark / n };
}
// The theme as the page shows it: the scene's pixels, the page round the
// canvas, the program's Projector theme check box and the page's text.
async function theming(f, name) {
    const img = await f.shot(name);
    const page = await f.page.evaluate(() => [
        document.documentElement.classList.contains('projector'),
        getComputedStyle(document.body).backgroundColor,
        (document.querySelector('[data-control="projector"]') || { getAttribute: () => null }).getAttribute('aria-checked'),
        document.documentElement.outerHTML]);
    return { img, shade: sceneshade(img, f.panel()), themed: page[0], background: page[1], checked: page[2], html: page[3] };
}
test('?projector starts in the projector theme, over a link\'s views too; a malformed address starts as usual', async () => {
    const cases = [
        ['?projector', true], ['?lang=en&projector=on', true],
        ['?m=s=0;p=0;r=1;v=1000&projector', true], ['?projector&m=k=0u;s=40;p=0;r=1;v=0010', true],
        ['?m=s=0;p=0;r=1;v=0100', true], ['?m=s=0;p=0;r=1;v=1000', false],
        ['?projector=<script>alert(1)</script>', false], ['?projector=%ZZ', false],
        ['?projector=0', false], ['?xprojectors', false], ['?%ZZ&projector=%', false],
    ];
    for (const [query, light] of cases) {
        const f = await openpage({ url: pathToFileURL(pagefile).href + query });
        try {
            await f.running();
            await f.wait(300);
            const t = await theming(f, `address-${cases.findIndex((c) => c[0] === query)}`);
            check(light ? t.shade.light > 0.8 : t.shade.dark > 0.8,
                  `${query}: the scene is ${(t.shade.light * 100).toFixed(0)} % light, ${(t.shade.dark * 100).toFixed(0)} % dark, not ${light ? 'light' : 'dark'}`);
            check(t.themed === light && (t.background === 'rgb(255, 255, 255)') === light && t.checked === String(light),
                  `${query}: the page round the canvas is ${t.background}, the Projector theme ${t.checked}`);
            if (light) {
                // The test body is drawn dark on the light scene.
                const body = find(t.img, 'darkbody', f.panel());
                check(body.n > 30, `${query}: no dark test body on the light scene (${body.n} pixels)`);
            }
            check(!/alert\(1\)|%ZZ|xprojector/.test(t.html), `${query}: the address shows in the page`);
            check(f.errors.length === 0, `${query}: ${f.errors.join('; ')}`);
        } finally {
            await f.close();
        }
    }
    const guide = fs.readFileSync(path.join(here, '../../docs/teaching.md'), 'utf8');
    const links = [...guide.matchAll(/`orbital-kick\.html(\?m=[^`]+)`/g)].map((m) => m[1]);
    check(links.length >= 8, `${links.length} links found in docs/teaching.md`);
    for (const [i, link] of links.entries()) {
        const f = await openpage({ url: `${pathToFileURL(pagefile).href}${link}&projector` });
        try {
            // A paused picture is drawn once: wait for the loop, not for frames.
            await f.page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0 &&
                                         window.orbitalkick.iterations > 10, null, { timeout: 30000 });
            const t = await theming(f, `guide-${i}-projector`);
            const notice = await f.page.evaluate(() => document.getElementById('linknotice').hidden);
            check(notice, `${link}: the link could not be read`);
            check(t.shade.light > 0.7 && t.themed && t.checked === 'true',
                  `${link}&projector: ${(t.shade.light * 100).toFixed(0)} % light, the page's class ${t.themed}, the Projector theme ${t.checked}`);
            check(f.errors.length === 0, `${link}: ${f.errors.join('; ')}`);
        } finally {
            await f.close();
        }
    }
});

// What is wrong in the page's record of its start (shell.html,
// pagetests.h), or '': Copy link hidden from the page's start, never shown
// before the address is read nor while its moment is replayed, and shown
// once after the last piece; the progress shown before the first frame
// whenever the replay took more than one piece. `replayed`: the address
// holds a moment that is read.
function linkrecord(record, replayed) {
    if (!Array.isArray(record)) return 'no record of the page\'s start';
    const at = (what) => record.indexOf(what);
    if (at('copylink hidden') !== 0) return 'Copy link not hidden from the start';
    let shown = false;
    for (const what of record) {
        if (what === 'copylink shown') {
            if (shown) return 'Copy link shown twice';
            shown = true;
        } else if (shown && /^(link read|replay)/.test(what)) {
            return `Copy link shown before "${what}"`;
        }
    }
    if (!shown) return 'Copy link never shown';
    if (!replayed) return at('replay first piece') < 0 ? '' : 'a replay without a moment';
    if (!(at('link read') < at('replay first piece') && at('replay first piece') < at('replay last piece')))
        return 'the link read and its replay out of order';
    if (at('replay piece') >= 0 && !(at('replay piece') < at('progress shown') &&
                                     at('progress shown') < at('replay last piece')))
        return 'a replay of several pieces with no progress shown during it';
    if (!(at('progress shown') < at('first frame'))) return 'the progress not shown before the first frame';
    return '';
}

// A moment by link (moment.h): `?m=` replays its kicks before the first
// frame; "Copy link" gives this moment's address back; a link that cannot
// be read starts the demo afresh with one sentence in the page.
test('a moment by link: a prograde kick opens on the kicked orbit; Copy link round-trips; a bad link says so', async () => {
    const base = pathToFileURL(pagefile).href;
    const figures = (f) => f.page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('main table tr')].map((r) => [r.cells[0].textContent, r.cells[1].textContent])));
    // Paused at once, so the figures stay as the link left them.
    const open = async (query) => {
        const f = await openpage({ url: base + query });
        // A paused picture is drawn once: wait for the loop, not for frames.
        await f.page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0 &&
                                     window.orbitalkick.iterations > 10, null, { timeout: 15000 });
        await f.page.waitForFunction(() => document.querySelectorAll('main table tr').length > 0, null, { timeout: 5000 });
        await f.wait(1200);
        return f;
    };
    const notice = (f) => f.page.evaluate(() => {
        const n = document.getElementById('linknotice');
        return n.hidden ? '' : n.textContent;
    });
    const record = (f) => f.page.evaluate(() => window.orbitalkick.record);
    const start = await open('?m=s=0;p=1;r=1;v=0000');
    const startfig = await figures(start);
    check(await notice(start) === '', 'a good link shows the notice');
    const startrecord = await record(start);
    check(linkrecord(startrecord, true) === '', `${linkrecord(startrecord, true)}: ${JSON.stringify(startrecord)}`);
    await start.close();

    const kickedlink = '?m=k=0u;s=0;p=1;r=1;v=0000';
    const f = await open(kickedlink);
    try {
        const fig = await figures(f);
        check(parseFloat(fig.apoapsis) > parseFloat(startfig.apoapsis) * 1.2,
              `apoapsis ${fig.apoapsis} after the link's prograde kick, ${startfig.apoapsis} at the start`);
        check(await notice(f) === '', 'a good link shows the notice');
        await f.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
        await f.page.click('#copylink');
        await f.page.waitForFunction(() => window.orbitalkick.link, null, { timeout: 5000 });
        const link = await f.page.evaluate(() => window.orbitalkick.link);
        check(link === base + kickedlink, `the link copied is ${link}`);
        const said = await f.page.waitForFunction(
            () => /Link copied/.test(document.querySelector('[role=status]').textContent), null, { timeout: 5000 })
            .then(() => true, () => false);
        check(said, 'no "Link copied" in the live region');
        const clip = await f.page.evaluate(() => navigator.clipboard.readText().catch(() => null));
        check(clip === null || clip === link, `the clipboard holds ${clip}`);
        const again = await open(link.substring(base.length));
        const againfig = await figures(again);
        await again.close();
        check(againfig.apoapsis === fig.apoapsis && againfig.periapsis === fig.periapsis,
              `the copied link opens at ${JSON.stringify(againfig)}, not ${JSON.stringify(fig)}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }

    // Live play, time running at x4: two kicks some way apart, then Pause;
    // the link copied opens on the very same state, bit for bit.
    const live = await openpage({ url: base });
    try {
        await live.running();
        const liverecord = await record(live);
        check(linkrecord(liverecord, false) === '' && !liverecord.includes('link read'),
              `no link: ${linkrecord(liverecord, false)}: ${JSON.stringify(liverecord)}`);
        await live.page.getByRole('radio', { name: 'Four times speed' }).focus();
        await live.page.keyboard.press('Space');
        await live.page.evaluate(() => document.activeElement.blur());
        await live.page.keyboard.press('ArrowUp');
        await live.wait(700);
        await live.page.keyboard.press('ArrowLeft');
        await live.wait(500);
        await live.page.locator('[data-control="pause"]').focus();
        await live.page.keyboard.press('Enter');
        await live.wait(400);
        const state = await live.page.evaluate(() => window.orbitalkick.state);
        check(Number(state.split(' ')[0]) > 600, `not much of a live run: ${state}`);
        await live.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
        await live.page.click('#copylink');
        await live.page.waitForFunction(() => window.orbitalkick.link, null, { timeout: 5000 });
        const link = await live.page.evaluate(() => window.orbitalkick.link);
        check(/[?]m=k=[0-9]+u,[0-9]+l;s=[0-9]+;p=1;r=x4;/.test(link), `the live link is ${link}`);
        const replayed = await open(link.substring(base.length));
        const again = await replayed.page.evaluate(() => window.orbitalkick.state);
        await replayed.close();
        check(again === state, `the live link ${link} opens at\n ${again}, not\n ${state}`);
        check(live.errors.length === 0, live.errors.join('; '));
    } finally {
        await live.close();
    }

    // At the step limit, the replay takes a while: the page shows how far
    // it has come, named for a screen reader, with Copy link put away from
    // the moment the link is read until the moment is reached (else it
    // would copy the start, or a moment halfway). Judged from the page's
    // record of its start, in the order things came, whatever the
    // machine's speed. Then one step more is too long for a link: nothing
    // copied.
    const full = await openpage({ url: base + '?m=s=1000000;p=1;r=1;v=0000' });
    try {
        await full.page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0 &&
                                        window.orbitalkick.state, null, { timeout: 30000 });
        const [record, steps, hidden] = await full.page.evaluate(() => [window.orbitalkick.record,
            window.orbitalkick.state.split(' ')[0], document.getElementById('copylink').hidden]);
        check(steps === '1000000', `the longest link opens at ${steps} steps`);
        check(linkrecord(record, true) === '', `${linkrecord(record, true)}: ${JSON.stringify(record)}`);
        check(!hidden && (await full.page.locator('#copylink').isVisible()),
              'Copy link does not come back once the moment is reached');
        const progress = full.page.getByRole('progressbar', { name: "Replaying the link's moment", includeHidden: true });
        check(await progress.count() === 1, 'the progress bar has no name for a screen reader');
        check(!(await progress.isVisible()), 'the progress stays once the moment is reached');
        check(await notice(full) === '', 'a link at the step limit shows the notice');
        await full.press('step');
        await full.page.click('#copylink');
        await full.wait(400);
        const [link, said] = await full.page.evaluate(() => [window.orbitalkick.link,
            document.querySelector('[role=status]').textContent]);
        check(link === undefined && /Too many kicks or steps/.test(said), `past the limit: ${link}, "${said}"`);
    } finally {
        await full.close();
    }

    for (const query of ['?m=<script>alert(1)</script>', '?m=k=0u;s=0;p=1;r=1;v=0000%00', '?m=s=-1;p=0;r=1;v=0000']) {
        const bad = await open(query);
        try {
            const fig = await figures(bad);
            const text = await notice(bad);
            const html = await bad.page.evaluate(() => document.documentElement.outerHTML);
            const badrecord = await record(bad);
            check(linkrecord(badrecord, false) === '' && badrecord.includes('link read'),
                  `${query}: ${linkrecord(badrecord, false)}: ${JSON.stringify(badrecord)}`);
            check(/could not be read/.test(text), `${query}: the notice reads "${text}"`);
            check(near(parseFloat(fig.apoapsis), parseFloat(startfig.apoapsis), parseFloat(startfig.apoapsis) * 0.02),
                  `${query}: not the start orbit: ${JSON.stringify(fig)}, ${JSON.stringify(startfig)}`);
            check(!/alert\(1\)|%00/.test(html), `${query}: the address shows in the page`);
            check(bad.errors.length === 0, `${query}: ${bad.errors.join('; ')}`);
        } finally {
            await bad.close();
        }
    }
});

// A learner's page: its address does not ask for the tests' record
// (`probe`, app/moments/address.h), so the page keeps none. It runs on its
// link's moment all the same, its figures following the motion and a key,
// and Copy link copies; through all of it window.orbitalkick never comes,
// though the same address with `probe` has it from the first frame. And
// Copy link's address never carries `probe`: a link a test copies is a
// learner's link.
test('a learner\'s page (no probe in its address) keeps no record for the tests across its frames', async () => {
    const query = '?m=k=0u;s=0;p=0;r=1;v=0000&audio=on';
    const table = (f) => f.page.evaluate(() => [...document.querySelectorAll('main table tr')]
        .map((r) => r.textContent).join(' | '));
    const plain = await openpage({ url: pathToFileURL(pagefile).href + query, probe: false });
    try {
        await plain.page.waitForFunction(() => !document.getElementById('copylink').hidden &&
                                         document.querySelectorAll('main table tr').length > 0,
                                         null, { timeout: 15000 });
        const before = await table(plain);
        await plain.wait(2500); // the table follows the motion once a second
        const after = await table(plain);
        check(after !== before, `the learner's page does not run: ${after}`);
        await plain.page.keyboard.press('ArrowUp');
        await plain.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
        await plain.page.click('#copylink');
        await plain.page.waitForFunction(() => /Link copied/.test(document.querySelector('[role=status]').textContent),
                                         null, { timeout: 5000 });
        const clip = await plain.page.evaluate(() => navigator.clipboard.readText().catch(() => null));
        check(clip === null || /[?]m=k=0u,[0-9]+u;/.test(clip), `the learner's link is ${clip}`);
        await plain.wait(1000);
        const seen = await plain.page.evaluate(() => typeof window.orbitalkick);
        check(seen === 'undefined', `a learner's page has window.orbitalkick (${seen})`);
        // Its sound plays (the key started it) and counts no blocks for tests.
        const sound = await plain.page.evaluate(() => {
            const s = window.Module && window.Module.sound;
            return s && { context: !!s.context, blocks: s.record.blocks, path: s.record.path };
        });
        check(sound && sound.context && sound.blocks === 0,
              `a learner's page keeps the sound's record for tests: ${JSON.stringify(sound)}`);
        check(plain.errors.length === 0, plain.errors.join('; '));
    } finally {
        await plain.close();
    }
    const probing = await openpage({ url: pathToFileURL(pagefile).href + query });
    try {
        await probing.running();
        const [record, frames] = await probing.page.evaluate(() => [window.orbitalkick.record, window.orbitalkick.frames]);
        check(frames > 2 && record.includes('copylink hidden') && record.includes('link read') &&
              record.includes('first frame'), `the probed page's record: ${JSON.stringify(record)}`);
        await probing.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
        await probing.page.click('#copylink');
        await probing.page.waitForFunction(() => window.orbitalkick.link, null, { timeout: 5000 });
        const link = await probing.page.evaluate(() => window.orbitalkick.link);
        check(link.startsWith(`${pathToFileURL(pagefile).href}?m=k=0u`) && !/[?&]probe/.test(link),
              `Copy link on a probed page: ${link}`);
    } finally {
        await probing.close();
    }
});

test('touch: a tap presses a button, one finger turns, two fingers pinch, the page stays put', async () => {
    const f = await openpage({ touch: true });
    try {
        await f.running();
        await f.tap(...(await spot(f.page, 'up')));
        check(find(await f.shot('touch-tap-up'), 'orange', f.panel()).n > 50, 'a tap on Up made no kick');
        await f.tap(...(await spot(f.page, 'reset')));
        check(find(await f.shot('touch-tap-reset'), 'orange', f.panel()).n === 0, 'a tap on reset did not reset');
        await f.wait(2500); // a full trail circle
        const size = async (name) => find(await f.shot(name), 'line', f.panel());
        const flat = await size('touch-start');
        const line = (x, y0, y1, n = 10) => Array.from({ length: n + 1 }, (_, i) => [x, y0 + (y1 - y0) * i / n]);
        await f.touch([line(640, 750, 610)]);
        const start = await size('touch-rotated');
        check(start.h < 0.8 * flat.h && near(start.w, flat.w, 0.15 * flat.w),
              `one-finger drag did not tilt the orbit: ${flat.w}x${flat.h} -> ${start.w}x${start.h}`);
        // Apart: closer; together: further away.
        await f.touch([line(540, 640, 440).map(([, y]) => [540 - (640 - y) / 2, y]),
                       line(740, 640, 840).map(([, y]) => [740 + (y - 640) / 2, y])]);
        const closer = await size('touch-pinch-out');
        check(closer.w > 1.2 * start.w, `pinching out did not zoom in: ${start.w} -> ${closer.w}`);
        await f.touch([line(440, 440, 600).map(([, y]) => [440 + (y - 440), y]),
                       line(840, 840, 680).map(([, y]) => [840 - (840 - y), y])]);
        const further = await size('touch-pinch-in');
        check(further.w < 0.85 * closer.w, `pinching in did not zoom out: ${closer.w} -> ${further.w}`);
        const page = await f.page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
        check(page[0] === 0 && page[1] === 0 && page[2] === 1, `the page scrolled or zoomed: ${page}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// A tablet's About: the page's dialog over the scene, where a pinch once
// zoomed the page itself, leaving only a magnified corner in sight.
test('touch: a pinch over About never zooms the page, a finger scrolls its notices, a pinch over the scene after zooms the view', async () => {
    const f = await openpage({ touch: true });
    const page = f.page;
    try {
        await f.running();
        await f.tap(...(await spot(page, 'about')));
        const dialog = page.locator('#about');
        await dialog.waitFor({ state: 'visible', timeout: 2000 }).catch(() => {});
        check(await dialog.isVisible(), 'a tap on About opened no dialog');
        const box = (id) => page.evaluate((i) => {
            const r = document.getElementById(i).getBoundingClientRect();
            return [r.left, r.top, r.right, r.bottom];
        }, id);
        const zoom = () => page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY]);
        // Two fingers moving apart from (x, y), as a hand zooms in.
        const apart = (x, y, n = 10) => [Array.from({ length: n + 1 }, (_, i) => [x - 20 - 150 * i / n, y]),
                                          Array.from({ length: n + 1 }, (_, i) => [x + 20 + 150 * i / n, y])];
        const [dl, dt, dr, db] = await box('about');
        for (const [where, x, y] of [['the dialog', (dl + dr) / 2, (dt + db) / 2], ['its backdrop', dl / 2, db + 100]]) {
            await f.touch(apart(x, y));
            const z = await zoom();
            check(z.join() === '1,0,0', `a pinch over ${where} zoomed or moved the page: scale ${z[0]}, at ${z[1]}, ${z[2]}`);
        }
        // One finger up the notices: their text scrolls.
        const [nl, nt, nr, nb] = await box('notices');
        const x = (nl + nr) / 2;
        await f.touch([Array.from({ length: 11 }, (_, i) => [x, nb - 20 - (nb - nt - 40) * i / 10])]);
        const scrolled = await page.evaluate(() => document.getElementById('notices').scrollTop);
        check(scrolled > 50, `a finger up the notices scrolled them by ${scrolled} pixels`);
        const [cl, ct, cr, cb] = await box('about-close');
        await f.tap((cl + cr) / 2, (ct + cb) / 2);
        check(!(await dialog.isVisible()), 'a tap on Close left the dialog open');
        // Then over the scene: the view closer (its range, as the program
        // keeps it), the page as it was.
        const range = await page.evaluate(() => window.orbitalkick.range);
        await f.touch(apart(640, 640));
        const closer = await page.evaluate(() => window.orbitalkick.range);
        check(closer < 0.8 * range, `a pinch over the scene after About took the view's range from ${range} to ${closer}`);
        const z = await zoom();
        check(z.join() === '1,0,0', `a pinch over the scene zoomed or moved the page: scale ${z[0]}, at ${z[1]}, ${z[2]}`);
        await f.shot('touch-about-after');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The panel's buttons at rest (neither pointed at nor chosen): the boxes
// around the areas of their colour, larger than a speck.
function buttons(img) {
    const [br, bg, bb] = [36, 72, 123];
    const { width, height, rgb } = img;
    const seen = new Uint8Array(width * height);
    const is = (p) => Math.abs(rgb[p * 3] - br) <= 6 && Math.abs(rgb[p * 3 + 1] - bg) <= 6 &&
                      Math.abs(rgb[p * 3 + 2] - bb) <= 6;
    const boxes = [];
    for (let start = 0; start < width * height; ++start) {
        if (seen[start] || !is(start)) continue;
        let n = 0, minx = width, maxx = 0, miny = height, maxy = 0;
        const stack = [start];
        seen[start] = 1;
        while (stack.length) {
            const p = stack.pop(), x = p % width, y = (p - x) / width;
            ++n;
            minx = Math.min(minx, x); maxx = Math.max(maxx, x);
            miny = Math.min(miny, y); maxy = Math.max(maxy, y);
            for (const q of [x > 0 ? p - 1 : -1, x < width - 1 ? p + 1 : -1, p - width, p + width]) {
                if (q >= 0 && q < width * height && !seen[q] && is(q)) {
                    seen[q] = 1;
                    stack.push(q);
                }
            }
        }
        if (n > 400) boxes.push({ x: minx, y: miny, w: maxx - minx + 1, h: maxy - miny + 1 });
    }
    // Not the holes in a label's letters.
    const inside = (a, b) => a !== b && a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w &&
                             a.y + a.h <= b.y + b.h;
    return boxes.filter((a) => !boxes.some((b) => inside(a, b)));
}

test('a phone-sized window: the panels start folded, a tap unfolds the tools', async () => {
    const f = await openpage({ width: 390, height: 844, scale: 3, touch: true });
    try {
        await f.running();
        await f.wait(1500);
        // Where the unfolded tools would stand: clear, the orbit in view.
        const covered = (img) => {
            let n = 0;
            for (let y = 300 * 3; y < 560 * 3; y += 3) {
                for (let x = 160 * 3; x < 380 * 3; x += 3) {
                    const i = (y * img.width + x) * 3;
                    if (img.rgb[i] + img.rgb[i + 1] + img.rgb[i + 2] > 60) ++n;
                }
            }
            return n / ((260 * 220));
        };
        const img = await f.shot('phone-start');
        check(covered(img) < 0.05, `the view is covered at the start (${(100 * covered(img)).toFixed(0)} %)`);
        check(find(img, 'orbit').n > 100, 'no orbit in view on a phone');
        await f.tap(104, 108); // the tools' fold arrow (the panel as wide as its scroll bar needs)
        const open = await f.shot('phone-tools');
        check(covered(open) > 0.5, `a tap on the fold arrow did not unfold the tools (${(100 * covered(open)).toFixed(0)} %)`);
        // Every button a fingertip wide and tall: the five commands, Whole
        // orbit, Describe, Pause, Step, the four speeds not chosen, Next
        // goal, the volume's two steps, Hear previews and the view's six
        // buttons, the panel scrolling below them.
        // (One cut by the panel's foot, where it scrolls, is left out.)
        const foot = Math.max(...buttons(open).map((b) => b.y + b.h));
        const found = buttons(open).filter((b) => b.y + b.h < foot - 2 || b.h >= 44 * 3 - 1);
        const small = found.filter((b) => b.w < 44 * 3 - 1 || b.h < 44 * 3 - 1);
        check(found.length >= 13, `${found.length} buttons seen, not 13 or more`);
        check(small.length === 0, `buttons under 44 x 44 CSS pixels: ${JSON.stringify(small)}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The links the layout is tried with: none, each built-in goal and every
// view on (layout.mjs).
test('a phone\'s and a tablet\'s browser: the page laid out as wide as the window, never shrunk, whatever the link', async () => {
    const bad = [];
    for (const { width, height, scale } of [{ width: 768, height: 1024, scale: 2 }, { width: 390, height: 844, scale: 3 }]) {
        const f = await openpage({ width, height, scale, touch: true, mobile: true });
        try {
            for (const query of layoutlinks) {
                await f.page.goto(probed(`${pathToFileURL(pagefile).href}${query}`));
                const seen = await laidout(f.page);
                if (seen.wide !== width || seen.inner !== width || seen.scale !== 1) {
                    bad.push(`${width}x${height} ${query || 'no link'}: ${JSON.stringify(seen)}`);
                }
            }
            check(f.errors.length === 0, f.errors.join('; '));
        } finally {
            await f.close();
        }
    }
    check(bad.length === 0, `the page wider than the window: ${bad.join('; ')}`);
});

// A finger up and down over the tools (drawn in the canvas), as over any
// scrolling page: the tools follow it, the view stays as it was; over the
// scene the finger still turns the view.
test('touch on a phone: a finger drag over the tools scrolls them by its length, never past their end; over the scene it turns the view', async () => {
    const f = await openpage({ width: 390, height: 844, scale: 3, touch: true, mobile: true });
    const page = f.page;
    try {
        await f.running();
        await f.tap(104, 108); // the tools' fold arrow (the phone case above)
        await f.wait(600);
        const tools = () => page.evaluate(() => window.orbitalkick.tools);
        const forward = () => page.evaluate(() => window.orbitalkick.forward.join());
        // The last kick as the page's table gives it ("-": none yet), a
        // second after (the table's rows are set once a second).
        const lastkick = async (name) => {
            await f.shot(name);
            await f.wait(1200);
            return page.evaluate(() => [...document.querySelectorAll('table tr')]
                .filter((row) => row.cells[0].textContent === 'last kick').map((row) => row.cells[1].textContent).join());
        };
        check(await lastkick('touch-tools-open') === '-', 'a kick before any drag');
        const start = await tools();
        const [l, t, r, b] = start.rect;
        check(start.scroll === 0 && start.scrollmax > 400, `the open tools: ${JSON.stringify(start)}`);
        const looking = await forward();
        const drag = (x, y0, y1, n = 12) => [Array.from({ length: n + 1 }, (_, i) => [x, y0 + (y1 - y0) * i / n])];
        // A short drag on the Up button, landing and lifting on it: a
        // scroll, not a kick.
        const [ux, uy] = await spot(page, 'up');
        check(uy > t && uy < b - 320, `Up at ${uy}, not low enough in the tools (${t}..${b}) to drag from`);
        await f.touch(drag(ux, uy + 10, uy - 10, 4));
        const short = await tools();
        check(near(short.scroll, 20, 4), `a 20-pixel drag up on Up scrolled the tools by ${short.scroll}`);
        check(await lastkick('touch-scroll-short') === '-', 'a drag on Up kicked');
        // From the Up button, 300 pixels up.
        const [vx, vy] = await spot(page, 'up');
        await f.touch(drag(vx, vy, vy - 300));
        const up = await tools();
        check(near(up.scroll, short.scroll + 300, 12), `a 300-pixel drag up took the tools' scroll from ${short.scroll} to ${up.scroll} (of ${up.scrollmax})`);
        check(await forward() === looking, 'a drag over the tools turned the view');
        check(await lastkick('touch-scroll-up') === '-', 'a drag that began on Up kicked');
        const x = (l + r) / 2;
        await f.touch(drag(x, t + 100, t + 220));
        const down = await tools();
        check(near(down.scroll, up.scroll - 120, 12), `a 120-pixel drag down took the tools' scroll from ${up.scroll} to ${down.scroll}`);
        // Far past their end: they stop there.
        for (let i = 0; i < 4; ++i) await f.touch(drag(x, b - 20, t + 20));
        const end = await tools();
        check(near(end.scroll, end.scrollmax, 1), `drags far past the end left the tools at ${end.scroll} of ${end.scrollmax}`);
        check(await forward() === looking, 'the drags over the tools turned the view');
        // Still a tap presses what it touches, where the panel now has it.
        for (let i = 0; i < 4; ++i) await f.touch(drag(x, t + 20, b - 20));
        const top = await tools();
        check(top.scroll === 0, `drags far back past the top left the tools at ${top.scroll}`);
        // A whole drag from Up, 120 pixels up, while the page draws no
        // frame (a busy phone): still a scroll, neither a kick nor a turn.
        // In three moves, as a quick flick's come: the first past the slop
        // is already off the tools, above them.
        const [hx, hy] = await spot(page, 'up');
        const range = await page.evaluate(() => window.orbitalkick.range);
        check(hy - 40 < t, `Up at ${hy}, too low in the tools (from ${t}) to flick off them`);
        const drawn = await f.held(() => f.touch(drag(hx, hy, hy - 120, 3)));
        check(drawn === 0, `the page drew ${drawn} frames while they were held`);
        const heldup = await tools();
        check(near(heldup.scroll, 120, 12), `a 120-pixel drag up between two frames took the tools' scroll from 0 to ${heldup.scroll}`);
        check(await forward() === looking, 'a drag over the tools between two frames turned the view');
        const heldrange = await page.evaluate(() => window.orbitalkick.range);
        check(heldrange === range, `a drag over the tools between two frames took the view's range from ${range} to ${heldrange}`);
        check(await lastkick('touch-scroll-held') === '-', 'a drag between two frames that began on Up kicked');
        for (let i = 0; i < 4; ++i) await f.touch(drag(x, t + 20, b - 20));
        check((await tools()).scroll === 0, 'drags far back past the top left the tools scrolled');
        await f.tap(...(await spot(page, 'up')));
        check(await lastkick('touch-scroll-tap') !== '-', 'a tap on Up after the drags made no kick');
        await f.tap(104, 108); // folded again: the scene clear
        await f.wait(600);
        // Over the scene the whole drag turns it, as display.cpp turns a
        // pixel of it (at the pixel ratio, 3).
        const perpixel = Number(/radiansperpixel = ([0-9.]+)/.exec(
            fs.readFileSync(path.join(here, '../../app/display/display.cpp'), 'utf8'))[1]);
        await f.touch(drag(200, 700, 660));
        const turned = Math.acos(Math.min(1, (await page.evaluate(() => window.orbitalkick.forward))
            .reduce((sum, v, i) => sum + v * looking.split(',').map(Number)[i], 0)));
        check(near(turned, 40 * 3 * perpixel, 0.2 * 40 * 3 * perpixel),
              `a 40-pixel drag over the scene turned the view by ${turned.toFixed(3)} radians, not ${(40 * 3 * perpixel).toFixed(3)}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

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

// --- About: the version, the licence and the page's notices ----------------

test('About: a dialog with the version and the notices of what the page holds; Close shuts it', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        const cmake = fs.readFileSync(path.join(here, '../../CMakeLists.txt'), 'utf8');
        const version = cmake.match(/project\([^)]*VERSION\s+([0-9.]+)/)[1];
        const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
        check(icon.startsWith('data:image/png;base64,'), `the favicon is not in the page: ${icon.slice(0, 40)}`);
        const about = page.getByRole('button', { name: 'About', exact: true });
        check(await about.count() === 1, 'no About button among the page\'s controls');
        await about.focus();
        await page.keyboard.press('Enter');
        const dialog = page.getByRole('dialog', { name: 'About orbital-kick' });
        await dialog.waitFor({ state: 'visible', timeout: 2000 }).catch(() => {});
        check(await dialog.isVisible(), 'Enter on About opened no dialog');
        await f.shot('about');
        const text = await dialog.innerText();
        check(text.includes(`orbital-kick ${version}`), `no "orbital-kick ${version}" in the dialog`);
        // What the page holds, and nothing only the desktop programs hold.
        for (const part of ['MIT License', 'Dear ImGui', 'DejaVu Sans', 'Emscripten runtime', 'musl', 'libc++']) {
            check(text.includes(part), `the notices leave out ${part}`);
        }
        for (const part of ['GNU C library', 'MinGW-w64', 'glad:']) {
            check(!text.includes(part), `the page's notices list ${part}, which it does not hold`);
        }
        // The open dialog as a screen reader and a keyboard meet it.
        await page.addScriptTag({ path: axefile });
        const axe = await page.evaluate(() => window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        }).then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
        check(axe.length === 0, axe.join('; '));
        await page.getByRole('button', { name: 'Close', exact: true }).click();
        check(!(await dialog.isVisible()), 'Close left the dialog open');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// --- keyboards and screen readers ------------------------------------------------

// The teaching tools' controls as app/controls/panelcontrols.h lists them, in the
// panel's order: id, accessible name and how it behaves.
// A language's texts as app/texts/<code>.cpp holds them, by key: {Text::key,
// "text" "more text"}, the literals joined and their escapes read as UTF-8.
function texttable(code) {
    const source = fs.readFileSync(path.join(here, `../../app/texts/${code}.cpp`), 'utf8');
    // One literal's body back to its bytes: UTF-8 as written, \xNN as the
    // byte, \c as c.
    const bytes = (body) => Buffer.concat(body.split(/(\\x[0-9a-fA-F]{2}|\\.)/).map((piece) =>
        piece.startsWith('\\x') ? Buffer.from([parseInt(piece.slice(2), 16)])
        : piece.startsWith('\\') ? Buffer.from(piece.slice(1), 'utf8') : Buffer.from(piece, 'utf8')));
    const table = {};
    for (const m of source.matchAll(/\{Text::(\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}/g)) {
        const parts = [...m[2].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((p) => bytes(p[1]));
        table[m[1]] = Buffer.concat(parts).toString('utf8');
    }
    return table;
}
const english = texttable('en');
// The rows written out: kick(...) and the reset give a key's button,
// speed(...) a radio, camera(...) a button, the others say their role; the
// views' check boxes, each a row of app/scene/viewrows.h, stand between
// those before and after them, each followed by its besideboxes.
const panelcontrols = (() => {
    const text = fs.readFileSync(path.join(here, '../../app/controls/panelcontrols.h'), 'utf8');
    const section = (from, to) => text.slice(text.indexOf(from), text.indexOf(to));
    const helper = { kick: 'button', speed: 'radio', camera: 'button' };
    const rowsof = (written) => [...written.matchAll(/(kick|speed|camera|PanelControl)[({]\s*"([^"]+)",\s*Text::(\w+)(?:,\s*ControlRole::(\w+))?/g)]
        .map((m) => ({ id: m[2], key: m[3], name: english[m[3]], role: m[4] || helper[m[1]] }));
    const before = rowsof(section('inline constexpr std::array beforeviews', 'inline constexpr std::array besideboxes'));
    const beside = [...section('inline constexpr std::array besideboxes', 'inline constexpr std::array afterviews')
        .matchAll(/BesideBox\{\s*View::(\w+),\s*(PanelControl\{[^}]*)/g)].map((m) => ({ view: m[1], row: rowsof(m[2])[0] }));
    const after = rowsof(section('inline constexpr std::array afterviews', 'inline constexpr auto written'));
    const viewrows = fs.readFileSync(path.join(here, '../../app/scene/viewrows.h'), 'utf8');
    const views = [...viewrows.matchAll(/ViewRow\{\s*View::(\w+),\s*\d+,\s*"([^"]+)",\s*Text::(\w+)/g)].flatMap((m) => [
        { id: m[2], key: m[3], name: english[m[3]], role: 'checkbox' },
        ...beside.filter((b) => b.view === m[1]).map((b) => b.row)]);
    return [...before, ...views, ...after];
})();
// The picture's help under the languages (`helprows`), rows of the same kind.
const helpcontrols = (() => {
    const text = fs.readFileSync(path.join(here, '../../app/controls/panelcontrols.h'), 'utf8');
    const from = text.slice(text.indexOf('inline constexpr std::array helprows'));
    const rows = from.slice(0, from.indexOf('};') + 2);
    const helper = { kick: 'button', speed: 'radio', camera: 'button' };
    return [...rows.matchAll(/(kick|speed|camera|PanelControl)[({]\s*"([^"]+)",\s*Text::(\w+)(?:,\s*ControlRole::(\w+))?/g)]
        .map((m) => ({ id: m[2], key: m[3], name: english[m[3]], role: m[4] || helper[m[1]] }));
})();
const ariarole = { button: 'button', toggle: 'button', radio: 'radio', checkbox: 'checkbox' };
const focused = (page) => page.evaluate(() => document.activeElement.getAttribute('data-control') ||
                                              document.activeElement.id || document.activeElement.tagName);

test('the page\'s controls: each by role and name, Tab in the panel\'s order, Enter and Space press them', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        check(panelcontrols.length > 0 && helpcontrols.length === 2, 'no controls read from app/controls/panelcontrols.h');
        for (const c of [...panelcontrols, ...helpcontrols]) {
            const n = await page.getByRole(ariarole[c.role], { name: c.name, exact: true }).count();
            check(n === 1, `${ariarole[c.role]} "${c.name}": ${n} found`);
        }
        check(await page.getByRole('button', { name: /prograde/i }).count() === 1, 'no Prograde button');
        const speed = page.getByRole('radiogroup', { name: 'Speed' });
        check(await speed.getByRole('radio').count() === 5, 'the Speed group does not hold the five speeds');
        const checked = async (name) => (await page.getByRole('radio', { name, exact: true }).getAttribute('aria-checked')) === 'true';
        check(await checked('Full speed') && !(await checked('Quarter speed')), 'full speed is not the one checked at start');
        const preview = page.getByRole('checkbox', { name: /preview kicks/i });
        check(await preview.getAttribute('aria-checked') === 'false', 'Preview kicks is checked at start');
        const pause = page.getByRole('button', { name: 'Pause', exact: true });
        check(await pause.getAttribute('aria-pressed') === 'false', 'Pause is pressed at start');
        // In the page's <main> and its region "Teaching tools", visually
        // hidden (clipped to a pixel, not display: none).
        const where = await page.evaluate(() => [...document.querySelectorAll('[data-control]:not([data-control^="language-"])')].map((b) => {
            const region = b.closest('section'), box = region.getBoundingClientRect(), style = getComputedStyle(region);
            return { main: !!b.closest('main'), region: region.getAttribute('aria-label'),
                     shown: getComputedStyle(b).display !== 'none' && getComputedStyle(b).visibility !== 'hidden',
                     clipped: box.width <= 1 && box.height <= 1 && style.overflow === 'hidden' && style.display !== 'none' };
        }));
        check(where.length === panelcontrols.length + helpcontrols.length && where.every((w) => w.main && w.region === 'Teaching tools' && w.shown &&
              w.clipped), `controls not hidden visually in the landmark: ${JSON.stringify(where)}`);

        // Tab from the scene through the controls in the panel's order, the
        // program told which has the focus; Shift+Tab back to the scene.
        await page.evaluate(() => document.getElementById('canvas').focus());
        const order = [];
        for (const c of panelcontrols) {
            await page.keyboard.press('Tab');
            order.push(await focused(page));
            const told = await page.waitForFunction((i) => window.orbitalkick.panelfocus === i, order.length - 1,
                                                    { timeout: 2000 }).then(() => true, () => false);
            check(told, `${c.id} has the focus, the program was told ${await page.evaluate(() => window.orbitalkick.panelfocus)}`);
        }
        check(order.join() === panelcontrols.map((c) => c.id).join(), `Tab order: ${order.join(', ')}`);
        const back = [];
        for (let i = 0; i < panelcontrols.length; ++i) {
            await page.keyboard.press('Shift+Tab');
            back.push(await focused(page));
        }
        const want = [...panelcontrols.slice(0, -1).map((c) => c.id).reverse(), 'canvas'];
        check(back.join() === want.join(), `Shift+Tab order: ${back.join(', ')}`);
        await f.wait(200);
        check(await page.evaluate(() => window.orbitalkick.panelfocus) === -1, 'a control still counts as focused on the scene');
        check(await page.evaluate(() => [window.scrollX, window.scrollY].join()) === '0,0', 'the page scrolled');

        // Enter and Space press the focused control; the arrows and "1"
        // keep their commands whatever has the focus. What reaches the
        // program's keyboard: a listener on the window's capture phase set
        // after Emscripten's GLFW sees what GLFW saw.
        await page.evaluate(() => {
            window.__keysseen = [];
            window.addEventListener('keydown', (e) => window.__keysseen.push(e.key), true);
        });
        const arrow = async (name) => find(await f.shot(name), 'orange', f.panel()).n;
        await page.getByRole('button', { name: /prograde/i }).focus();
        await page.keyboard.press('Enter');
        await f.wait(400);
        check(await arrow('keyboard-enter-prograde') > 50, 'Enter on the Prograde button made no kick');
        await page.getByRole('button', { name: /reset/i }).focus();
        await page.keyboard.press('Space');
        await f.wait(800);
        check(await arrow('keyboard-space-reset') === 0, 'Space on the reset button did not reset');
        await pause.focus();
        await page.keyboard.press('Space');
        await f.wait(300);
        const s0 = await f.steps();
        await f.wait(800);
        const s1 = await f.steps();
        check(s1 === s0, `steps went on after Space on Pause: ${s0} -> ${s1}`);
        check(await pause.getAttribute('aria-pressed') === 'true', 'Pause is not pressed while time stands still');
        check(await page.getByRole('button', { name: 'Pause', exact: true }).count() === 1, 'Pause changed its name');
        await page.keyboard.press('ArrowUp');
        await f.wait(1300); // the table follows once a second
        // The kick said by the readout's table: the arrow itself can stand
        // under the periapsis label, where time stopped.
        const lastkick = await page.evaluate(() => Array.from(document.querySelectorAll('table tbody tr'))
            .map((r) => r.textContent).find((t) => /last kick/.test(t)) || '');
        await f.shot('keyboard-arrow-on-pause');
        check(/prograde/.test(lastkick), `the Up key made no kick with Pause focused (${lastkick})`);
        check(await focused(page) === 'pause', 'the Up key moved the focus');
        await page.keyboard.press('Digit1');
        await f.wait(800);
        check(await arrow('keyboard-1-on-pause') === 0, '"1" did not reset with Pause focused');
        await page.getByRole('button', { name: /^step/i }).focus();
        await page.keyboard.press('Enter');
        await f.wait(300);
        check(await f.steps() === s1 + 1, `Enter on Step took ${(await f.steps()) - s1} steps, not 1`);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Shift+Tab');
        const seen = await page.evaluate(() => window.__keysseen.join());
        check(seen === 'ArrowUp,1,Shift', `keys that reached the program's keyboard: ${seen}`);
        await pause.focus();
        await page.keyboard.press('Enter');
        await f.wait(300);
        const r0 = await f.steps();
        await f.wait(500);
        check((await f.steps()) - r0 > 40, 'Enter on Pause did not let time run again');
        check(await pause.getAttribute('aria-pressed') === 'false', 'Pause stays pressed while time runs');

        // The speeds and the previews' switch, their state following the program.
        await page.getByRole('radio', { name: 'Quarter speed' }).focus();
        await page.keyboard.press('Space');
        await f.wait(300);
        check(await checked('Quarter speed') && !(await checked('Full speed')), 'Space on Quarter speed did not check it');
        const [i0, t0] = await f.count();
        await f.wait(2000);
        const [i1, t1] = await f.count();
        const pace = (i1 - i0) / (t1 - t0);
        check(pace > 30 && pace < 40, `quarter speed: ${pace.toFixed(1)} steps/s`);
        await page.getByRole('radio', { name: 'Full speed' }).focus();
        await page.keyboard.press('Enter');
        await f.wait(300);
        check(await checked('Full speed') && !(await checked('Quarter speed')), 'Enter on Full speed did not check it');
        await preview.focus();
        await page.keyboard.press('Space');
        await f.wait(300);
        check(await preview.getAttribute('aria-checked') === 'true', 'Space on Preview kicks did not check it');
        await page.keyboard.press('Enter');
        await f.wait(300);
        check(await preview.getAttribute('aria-checked') === 'false', 'Enter on Preview kicks did not uncheck it');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('the live region: nothing over 20 s of motion, then what a kick changed; the figures\' table once a second', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        await page.evaluate(() => {
            const log = window.__a11ylog = { said: [], table: [] };
            const status = document.querySelector('[role=status]');
            const table = document.querySelector('main table');
            const watch = { childList: true, characterData: true, subtree: true };
            new MutationObserver(() => log.said.push(status.textContent)).observe(status, watch);
            new MutationObserver(() => log.table.push(performance.now())).observe(table, watch);
        });
        await f.wait(20000);
        const quiet = await page.evaluate(() => window.__a11ylog);
        check(quiet.said.length === 0, `announced with no input: ${JSON.stringify(quiet.said)}`);
        const gaps = quiet.table.slice(1).map((t, i) => t - quiet.table[i]);
        check(quiet.table.length >= 10, `the figures' table changed ${quiet.table.length} times in 20 s`);
        check(Math.min(...gaps) > 900, `the table changed twice within ${Math.min(...gaps).toFixed(0)} ms`);
        const figures = () => page.evaluate(() => Object.fromEntries(
            [...document.querySelectorAll('main table tr')].map((r) => [r.cells[0].textContent, r.cells[1].textContent])));
        const before = await figures();
        check(before.periapsis && before.apoapsis && before.time, `the table: ${JSON.stringify(before)}`);

        await page.keyboard.press('ArrowUp');
        await page.waitForFunction(() => window.__a11ylog.said.length > 0, null, { timeout: 5000 });
        await f.wait(1500); // the table too
        const said = await page.getByRole('status').textContent();
        const after = await figures();
        check(after.apoapsis !== before.apoapsis, `the table's apoapsis did not change: ${before.apoapsis}`);
        const change = `Prograde kick. Apoapsis rose from ${before.apoapsis} to ${after.apoapsis}; ` +
            `periapsis stays ${after.periapsis}; period from ${before.period} to ${after.period}.`;
        check(said === change, `said "${said}", not "${change}"`);
        const log = await page.evaluate(() => window.__a11ylog.said);
        check(log.length === 1, `one kick, ${log.length} messages: ${JSON.stringify(log)}`);

        // Pause and a speed within one second: one message.
        await page.getByRole('button', { name: 'Pause', exact: true }).focus();
        await page.keyboard.press('Enter');
        await page.getByRole('radio', { name: 'Quarter speed' }).focus();
        await page.keyboard.press('Enter');
        await f.wait(1800);
        const two = await page.evaluate(() => window.__a11ylog.said);
        check(two.length === 2 && /Paused.*Quarter speed\./.test(two[1]), `pause and a speed: ${JSON.stringify(two)}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('goals by keyboard and screen reader: the goal said and in the table, its circles drawn, the par as keys reaches it', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        await page.evaluate(() => {
            const said = window.__said = [], status = document.querySelector('[role=status]');
            new MutationObserver(() => said.push(status.textContent))
                .observe(status, { childList: true, characterData: true, subtree: true });
        });
        const rows = () => page.evaluate(() =>
            [...document.querySelectorAll('main table tr')].map((r) => [r.cells[0].textContent, r.cells[1].textContent]));
        const goals = page.getByRole('checkbox', { name: 'Goals', exact: true });
        check(await goals.getAttribute('aria-checked') === 'false', 'the goals are on at start');
        check(!(await rows()).some(([label]) => /^Goal /.test(label)), 'goal rows with the goals off');
        const before = await f.shot('goals-off');
        check(find(before, 'goal', f.panel()).n === 0, 'goal circles with the goals off');
        // Next goal, from the keyboard: the second goal, from its start.
        await page.getByRole('button', { name: 'Next goal', exact: true }).focus();
        await page.keyboard.press('Enter');
        await f.wait(1800);
        check(await goals.getAttribute('aria-checked') === 'true', 'Next goal did not show the goals');
        const shown = await rows();
        const title = shown.find(([label]) => label === 'Goal 2 of 7');
        check(title && /near side \(periapsis\) below 5/.test(title[1]), `the table: ${JSON.stringify(shown)}`);
        check(shown.some(([label, value]) => /^periapsis now 10\.0: not yet$/.test(label) && value === 'goal 3.00 ± 2.00'),
              `no periapsis row: ${JSON.stringify(shown)}`);
        const first = await page.evaluate(() => window.__said.slice());
        check(first.length === 1 && first[0].includes('The goal now: Goal 2 of 7. Lower the near side'),
              `said: ${JSON.stringify(first)}`);
        const img = await f.shot('goal-2');
        const rings = find(img, 'goal', f.panel());
        // Periapsis 3 ± 2: circles of radius 1 (the central body's edge) and
        // 5, the outer some 135 pixels across.
        check(rings.n > 100 && rings.w > 110 && rings.w < 160, `the goal's circles: ${rings.n} pixels, ${rings.w} wide`);
        // The par, one retrograde kick, pressed as a key.
        await page.keyboard.press('ArrowDown');
        await page.waitForFunction(() => [...document.querySelectorAll('main table th')]
            .some((c) => c.textContent === 'Reached in 1 kick (par 1).'), null, { timeout: 20000 });
        await f.wait(1500);
        const said = await page.evaluate(() => window.__said.slice());
        check(said.filter((t) => t.includes('Reached in 1 kick (par 1).')).length === 1,
              `the score said: ${JSON.stringify(said)}`);
        // "1" starts the goal again: not reached, no kick counted.
        await page.keyboard.press('Digit1');
        await f.wait(1500);
        const again = await rows();
        check(again.some(([label]) => label === 'Kicks 0, |Δv| 0.00') &&
              !again.some(([label]) => /^Reached/.test(label)), `after "1": ${JSON.stringify(again)}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The arrowhead at the edge of the view: the test body's flat pure white,
// far more of it than the lit body has, outside the panels.
function edgemarker(img, panels) {
    let n = 0, sx = 0, sy = 0;
    for (let y = 0; y < img.height; ++y) {
        for (let x = 0; x < img.width; ++x) {
            const i = (y * img.width + x) * 3;
            if (img.rgb[i] !== 255 || img.rgb[i + 1] !== 255 || img.rgb[i + 2] !== 255) continue;
            if (panels.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
            ++n; sx += x; sy += y;
        }
    }
    return n > 120 ? { x: sx / n, y: sy / n, n } : null;
}

test('two prograde kicks: x16 runs 2400 steps a second, the marker points at the body, Whole orbit shows it', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        const pause = page.getByRole('button', { name: 'Pause', exact: true });
        await pause.focus();
        await page.keyboard.press('Enter');
        await page.keyboard.press('Digit1'); // the start point; time stays stopped
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('ArrowUp');
        await page.evaluate(() => {
            const said = window.__said = [], status = document.querySelector('[role=status]');
            new MutationObserver(() => said.push(status.textContent))
                .observe(status, { childList: true, characterData: true, subtree: true });
        });
        await page.getByRole('radio', { name: 'Sixteen times speed' }).focus();
        await page.keyboard.press('Space');
        await pause.focus();
        await page.keyboard.press('Enter');
        await f.wait(1000);
        const [i0, t0, d0, b0] = await f.count();
        await f.wait(6000);
        const [i1, t1, d1, b1] = await f.count();
        const pace = (i1 - i0) / (t1 - t0), paced = (i1 - i0) / ((t1 - t0) - (d1 - d0) - (b1 - b0));
        console.log(`     x16: ${pace.toFixed(0)} steps/s reached, ${paced.toFixed(0)} less the ` +
                    `${(d1 - d0).toFixed(2)} s of ${(t1 - t0).toFixed(2)} dropped`);
        // The page's own count of iterations against its own clock, over six
        // seconds. A busy machine may fall behind and drop the time it lost
        // in stalls (the pacer records how much, and how far behind it is),
        // but every iteration it runs keeps x16's period: less that time,
        // the pace is 2400 to within 3 %, however busy the machine; so x8 (1200) and x4 (600)
        // fail here. Without it, never faster than 2400.
        check(Math.abs(paced - 2400) < 2400 * 0.03, `x16: paced at ${paced.toFixed(0)} steps/s, not x16's 2400`);
        check(pace < 2400 * 1.02, `x16: ${pace.toFixed(0)} steps/s, faster than x16`);
        const said = await page.evaluate(() => window.__said.join(' '));
        check(/Sixteen times speed\./.test(said), `the speed was not said: "${said}"`);

        await pause.focus();
        await page.keyboard.press('Enter');
        await f.wait(500);
        const out = await f.shot('x16-marker');
        const at = edgemarker(out, f.panel());
        check(at, 'no marker at the edge with the body out of view');
        check(Math.hypot(at.x - 640, at.y - 540) > 300, `the marker is not at the edge: ${JSON.stringify(at)}`);
        await page.getByRole('button', { name: 'Whole orbit', exact: true }).focus();
        await page.keyboard.press('Enter');
        await f.wait(800);
        const whole = await f.shot('x16-whole-orbit');
        check(!edgemarker(whole, f.panel()), 'the marker stays with the body in view');
        const sun = find(whole, 'yellow', f.panel());
        let n = 0, bx = 0, by = 0;
        for (let y = 0; y < whole.height; ++y) {
            for (let x = 0; x < whole.width; ++x) {
                const i = (y * whole.width + x) * 3;
                const [r, g, b] = [whole.rgb[i], whole.rgb[i + 1], whole.rgb[i + 2]];
                if (r < 190 || g < 190 || b < 190 || Math.abs(g - b) > 25) continue; // not the apsides' labels
                if (f.panel().some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
                if (Math.hypot(x - sun.x, y - sun.y) < 30 || y > whole.height - 140) continue; // not Copy link
                ++n; bx += x; by += y;
            }
        }
        check(n > 0, 'the test body is not in view after Whole orbit');
        const pointed = Math.atan2(at.y - 540, at.x - 640), seen = Math.atan2(by / n - sun.y, bx / n - sun.x);
        const off = Math.abs(Math.atan2(Math.sin(pointed - seen), Math.cos(pointed - seen)));
        check(off < 0.1, `the marker pointed ${off.toFixed(2)} rad away from the body`);
        const orbit = find(whole, 'orbit', f.panel());
        check(orbit.n > 300 && orbit.minx > 5 && orbit.miny > 5 && orbit.maxy < 1075,
              `the orbit is not all in view: ${JSON.stringify(outline(orbit))}`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

const axefile = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

test('Describe by keyboard says where the body is; the screen summary is there in parts and follows the orbit', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        await page.evaluate(() => {
            const log = window.__saidlog = [];
            const status = document.querySelector('[role=status]');
            new MutationObserver(() => log.push(status.textContent)).observe(status,
                { childList: true, characterData: true, subtree: true });
        });
        const describe = page.getByRole('button', { name: 'Describe', exact: true });
        check(await describe.count() === 1, 'no Describe button');
        await describe.focus();
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => window.__saidlog.length > 0, null, { timeout: 3000 });
        const said = await page.getByRole('status').textContent();
        check(/^The test body is at distance \d+\.\d, on a nearly circular orbit\. The orbit is closed: periapsis 10\.0, apoapsis 10\.0, period \d/.test(said) &&
              /Time [\d.]+, running at speed 1\. No views on\.$/.test(said), `Describe said "${said}"`);
        // The summary: a region named by its heading, four parts each under
        // its own heading, for the reader's usual keys (not display: none).
        const summary = page.getByRole('region', { name: 'Screen summary' });
        check(await summary.count() === 1, 'no screen summary region');
        const headings = await summary.getByRole('heading', { level: 3 }).allTextContents();
        check(headings.join('|') === 'Play area|Controls|Current details|Hint', `the summary's parts: ${headings.join('|')}`);
        const details = () => page.evaluate(() => document.querySelectorAll('#summary p')[2].textContent);
        check((await details()).includes('The orbit is closed: periapsis 10.0, apoapsis 10.0'), `details: ${await details()}`);
        // Changes to it come at most once a second, and follow a kick.
        await page.evaluate(() => {
            const log = window.__summarylog = [];
            new MutationObserver(() => log.push(performance.now())).observe(document.getElementById('summary'),
                { childList: true, characterData: true, subtree: true });
        });
        await page.keyboard.press('ArrowUp');
        await page.waitForFunction(() => document.querySelectorAll('#summary p')[2].textContent.includes('apoapsis 25.7'),
                                   null, { timeout: 3000 });
        await f.wait(4000);
        const times = await page.evaluate(() => window.__summarylog);
        const groups = []; // mutations of one update come together
        for (const t of times) if (!groups.length || t - groups[groups.length - 1] > 50) groups.push(t);
        const gaps = groups.slice(1).map((t, i) => t - groups[i]);
        check(groups.length >= 2 && Math.min(...gaps) > 900, `the summary changed at ${groups.map((t) => t.toFixed(0)).join(', ')} ms`);
        await describe.focus();
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => /going out|coming in/.test(document.querySelector('[role=status]').textContent),
                                   null, { timeout: 3000 });
        check(/apoapsis 25\.7/.test(await page.getByRole('status').textContent()), 'Describe after a kick');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The picture's help, as the page tells its tests it drew it
// (window.orbitalkick.help): the legend's words, the colour key's entries,
// Describe's plate.
const help = (page) => page.evaluate(() => window.orbitalkick.help || null);
const summarypart = (page, i) => page.evaluate((k) => document.querySelectorAll('#summary p')[k].textContent, i);

test('the picture\'s help: mouse words on a desktop, the key lists the lines drawn and folds, Describe\'s plate shows what the live region says', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        await f.wait(600);
        let h = await help(page);
        check(h && !h.touch && h.legend.includes('Right drag: turn') && !h.legend.includes('Tap'),
              `the desktop's legend: ${JSON.stringify(h)}`);
        check((await summarypart(page, 1)).includes('Right drag: turn'), 'the summary\'s controls are not the mouse\'s');
        const start = 'orbit now\npath so far\ncentral body\ntest body\n';
        check(h.key === start, `the key at start: ${JSON.stringify(h.key)}`);
        const listed = await page.waitForFunction(() => document.querySelectorAll('#summary p')[0].textContent
            .includes('names its lines: orbit now, path so far, central body, test body.'), null, { timeout: 3000 })
            .then(() => true, () => false);
        check(listed, `the summary's key: ${await summarypart(page, 0)}`);
        await f.shot('help-desktop');
        // A kick adds its arrow; the previews and the goal's circles show
        // in the key only while they are drawn.
        // (A goal shown starts from its beginning: the kick after it.)
        await f.press('goals');
        await f.press('preview');
        await kicked(f);
        await page.waitForFunction(() => /last kick\nkick previews\ngoal's circles/.test(window.orbitalkick.help.key),
                                   null, { timeout: 3000 });
        h = await help(page);
        check(h.key === 'orbit now\npath so far\nlast kick\nkick previews\ngoal\'s circles\ncentral body\ntest body\n',
              `the key with a kick, the previews and a goal: ${JSON.stringify(h.key)}`);
        await f.shot('help-key-all');
        await f.press('preview');
        await f.press('goals');
        await page.waitForFunction(() => !/previews|circles/.test(window.orbitalkick.help.key), null, { timeout: 3000 });
        // Folded by its check box, then the legend too: their rows' states.
        await f.press('key');
        await page.waitForFunction(() => window.orbitalkick.help.key === '', null, { timeout: 3000 });
        await f.press('help');
        await page.waitForFunction(() => window.orbitalkick.help.legend === '', null, { timeout: 3000 });
        check(await page.getByRole('checkbox', { name: 'Colour key', exact: true }).getAttribute('aria-checked') === 'false',
              'the page\'s Colour key box is still checked');
        await f.shot('help-folded');
        await f.press('key');
        await f.press('help');
        await page.waitForFunction(() => window.orbitalkick.help.key !== '' && window.orbitalkick.help.legend !== '',
                                   null, { timeout: 3000 });

        // Describe: its words on a plate, the same the live region says.
        await f.press('describe');
        await page.waitForFunction(() => window.orbitalkick.help.plate !== '', null, { timeout: 3000 });
        await f.wait(300);
        const plate = (await help(page)).plate;
        const said = await page.getByRole('status').textContent();
        check(plate.startsWith('The test body is at distance') && said.endsWith(plate),
              `the plate "${plate}", the live region "${said}"`);
        await f.shot('help-describe');
        await page.waitForFunction(() => window.orbitalkick.help.plate === '', null, { timeout: 15000 });
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('the picture\'s help on a touch screen: the legend and the summary in a finger\'s words', async () => {
    const f = await openpage({ width: 390, height: 844, scale: 3, touch: true });
    const page = f.page;
    try {
        await f.running();
        await f.wait(600);
        const h = await help(page);
        check(h && h.touch && h.legend.startsWith('Tap a button in Teaching tools') && h.legend.includes('pinch to zoom') &&
              !/Right drag|Tab, Space|wheel/.test(h.legend), `the touch screen's legend: ${JSON.stringify(h)}`);
        check((await summarypart(page, 1)).includes('Two fingers: pinch to zoom'), 'the summary\'s controls are not a finger\'s');
        await f.shot('help-touch');
        // The collision's banner: tap reset, not press 1.
        for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowDown');
        await f.wait(2500);
        await f.shot('help-touch-collision');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('the reader\'s settings: reduced motion stops the page\'s transition, forced colours give the high-contrast look, more contrast starts in the projector theme', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        const transition = () => page.evaluate(() => getComputedStyle(document.querySelector('.pagebar')).transitionDuration);
        check(await transition() === '0.2s', `the bar's transition with no preference: ${await transition()}`);
        await page.emulateMedia({ reducedMotion: 'reduce' });
        check(await transition() === '0s', `the bar's transition with reduced motion: ${await transition()}`);
        await page.emulateMedia({ reducedMotion: 'no-preference' });

        const theme = () => page.evaluate(() => document.documentElement.className);
        const background = async (name) => {
            const img = await f.shot(name);
            const i = (700 * img.width + 300) * 3; // the scene, clear of the bodies and panels
            return [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]].join();
        };
        const dark = await background('colours-dark');
        check(dark !== '0,0,0', `the dark scene is already black: ${dark}`);
        await page.emulateMedia({ forcedColors: 'active' });
        await page.waitForFunction(() => document.documentElement.classList.contains('contrast'), null, { timeout: 3000 })
            .catch(() => {});
        check(await theme() === 'contrast', `forced colours: the page's class is "${await theme()}"`);
        await f.wait(500);
        check(await background('colours-forced') === '0,0,0', 'forced colours: the scene is not black');
        const button = await page.evaluate(() => getComputedStyle(document.getElementById('copylink')).backgroundColor);
        check(button !== 'rgb(58, 63, 75)', `forced colours: Copy link keeps its own colour ${button}`);
        await page.emulateMedia({ forcedColors: 'none' });
        await f.wait(500);
        check(await theme() === '', `forced colours off: the page's class is "${await theme()}"`);
        check(await background('colours-after') === dark, 'forced colours off: the dark scene did not come back');

        await page.emulateMedia({ contrast: 'more' });
        await page.reload();
        await f.running();
        await f.wait(300);
        check(await theme() === 'projector', `more contrast: the page starts as "${await theme()}"`);
        const projector = page.getByRole('checkbox', { name: 'Projector theme' });
        check(await projector.getAttribute('aria-checked') === 'true', 'more contrast: the Projector theme is not checked');
        // The reader's wish wins over a link's views too.
        await page.goto(probed(`${pathToFileURL(pagefile).href}?m=s=0;p=0;r=1;v=1000`));
        await f.running();
        check(await theme() === 'projector' && await projector.getAttribute('aria-checked') === 'true',
              `more contrast with a link's views: the page starts as "${await theme()}"`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// Half a lap after two prograde kicks, seen from behind, the far body lies
// towards the tools' panel: Whole orbit fits it into the part of the page
// the panels leave free, and the body is drawn outside every panel.
test('Whole orbit at apoapsis, seen from behind: the far body is drawn clear of every panel', async () => {
    const f = await openpage({ url: `${pathToFileURL(pagefile).href}?m=k=0u,0u;s=19500;p=1;r=x16;v=0000` });
    const page = f.page;
    try {
        await page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0 &&
                                   window.orbitalkick.iterations > 10, null, { timeout: 30000 });
        const m = page.mouse;
        await m.move(200, 800);
        await m.down({ button: 'right' });
        await m.move(724, 800, { steps: 12 }); // 0.006 radians a pixel: half a turn
        await m.up({ button: 'right' });
        await f.wait(300);
        await page.getByRole('button', { name: 'Whole orbit', exact: true }).focus();
        await page.keyboard.press('Enter');
        await f.wait(800);
        const img = await f.shot('whole-orbit-apoapsis');
        const sun = find(img, 'yellow', f.panel());
        check(sun.n > 0, 'no central body in view');
        // The test body's white dot, away from the central body, outside
        // every panel and the Copy link button, and not the labels' text.
        let n = 0, far = 0;
        for (let y = 0; y < img.height - 140; ++y) {
            for (let x = 0; x < img.width; ++x) {
                const i = (y * img.width + x) * 3;
                const [r, g, b] = [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]];
                if (r < 190 || g < 190 || b < 190 || Math.abs(g - b) > 25) continue;
                if (f.panel().some(([x0, y0, x1, y1]) => x >= x0 - 8 && x < x1 + 8 && y >= y0 - 8 && y < y1 + 8)) continue;
                const d = Math.hypot(x - sun.x, y - sun.y);
                if (d < 30) continue;
                ++n;
                far = Math.max(far, d);
            }
        }
        check(n >= 2 && far > 150, `the far body is not drawn clear of the panels (${n} pixels, ${far.toFixed(0)} px out)`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The focus ring's pale yellow, or the high-contrast look's yellow.
const ringcolour = (r, g, b) => r > 225 && g > 225 && b > 110 && b < 190;

test('Tab at 200 % zoom and 320 pixels wide: every focused control shows its ring, wholly in sight, never hidden behind a panel', async () => {
    for (const size of [{ width: 640, height: 540, scale: 2, name: 'zoom200' }, { width: 320, height: 640, scale: 1, name: 'narrow320' }]) {
        const f = await openpage(size);
        const page = f.page;
        try {
            await f.running();
            await page.evaluate(() => document.getElementById('canvas').focus());
            const ringpixels = (img) => {
                let n = 0;
                for (let k = 0; k < img.rgb.length; k += 3) {
                    if (ringcolour(img.rgb[k], img.rgb[k + 1], img.rgb[k + 2])) ++n;
                }
                return n;
            };
            await f.wait(500);
            const none = ringpixels(await f.shot(`${size.name}-no-focus`)); // what is pale yellow anyway
            const hidden = [];
            for (let i = 0; i < panelcontrols.length; ++i) {
                await page.keyboard.press('Tab');
                await page.waitForFunction((n) => window.orbitalkick.panelfocus === n, i, { timeout: 2000 });
                await f.wait(250);
                const ring = ringpixels(await f.shot(`${size.name}-tab-${i}`)) - none;
                // A whole ring is some hundreds of device pixels; a sliver
                // peeping out from behind a panel is not enough.
                if (ring < 100 * size.scale) hidden.push(`${panelcontrols[i].id} (${ring} ring pixels)`);
                // Its whole rectangle inside the window and inside the part
                // of the teaching tools their content shows in, as the
                // program laid them out (none cut by the panel's foot).
                const [r, view] = await page.evaluate((id) => [window.orbitalkick.rects[id], window.orbitalkick.tools.rect],
                                                      panelcontrols[i].id);
                const inside = (a, b) => a[0] >= b[0] - 1 && a[1] >= b[1] - 1 && a[2] <= b[2] + 1 && a[3] <= b[3] + 1;
                if (!r || !inside(r, view) || !inside(r, [0, 0, size.width, size.height])) {
                    hidden.push(`${panelcontrols[i].id} (at ${r && r.map(Math.round)}, the tools showing ${view.map(Math.round)})`);
                }
            }
            check(hidden.length === 0, `${size.name}: focused controls not in sight: ${hidden.join(', ')}`);
            check(f.errors.length === 0, f.errors.join('; '));
        } finally {
            await f.close();
        }
    }
});

test('axe-core finds no violation of the WCAG 2.1 A and AA rules, nor a missing landmark', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        await f.wait(1500); // the table filled
        await page.addScriptTag({ path: axefile });
        const run = (only) => page.evaluate((o) => window.axe.run(document, { runOnly: o }).then((r) => ({
            violations: r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
            passes: r.passes.length,
        })), only);
        const wcag = await run({ type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] });
        console.log(`     axe-core: ${wcag.passes} WCAG 2.1 A/AA rules pass`);
        check(wcag.violations.length === 0, wcag.violations.join('; '));
        // The rules that found the page before: everything in a landmark,
        // one <main>, a heading, and zooming allowed.
        const rest = await run({ type: 'rule', values: ['region', 'landmark-one-main', 'page-has-heading-one',
                                                        'meta-viewport', 'meta-viewport-large'] });
        check(rest.violations.length === 0, rest.violations.join('; '));
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('browser zoom: allowed, and the panels grow with the pixel ratio changed at run time', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
        check(!/user-scalable\s*=\s*no|maximum-scale/.test(viewport), `the viewport forbids zooming: "${viewport}"`);
        await f.wait(1000);
        const at1 = buttons(await f.shot('zoom-100'));
        // What the browser's zoom to 150 % does: a pixel ratio of 1.5 and
        // two thirds as many CSS pixels.
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setDeviceMetricsOverride', { width: 853, height: 720, deviceScaleFactor: 1.5, mobile: false });
        await f.wait(1500);
        const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
                                                 document.getElementById('canvas').height, window.devicePixelRatio]);
        check(canvas.join() === '1280,1080,1.5', `after zooming to 150 %: canvas ${canvas[0]}x${canvas[1]} at ${canvas[2]}`);
        const png = await cdp.send('Page.captureScreenshot', { format: 'png' });
        const img = decodepng(Buffer.from(png.data, 'base64'));
        fs.writeFileSync(path.join(shots, 'zoom-150.png'), Buffer.from(png.data, 'base64'));
        const at15 = buttons(img);
        const tall = (list) => Math.max(...list.map((b) => b.h));
        // The panel may then run past the window's foot and scroll: its
        // last buttons are out of sight, never its commands and time controls.
        check(at1.length >= 9 && at15.length >= 9 && at15.length <= at1.length,
              `${at1.length} buttons at 100 %, ${at15.length} at 150 %`);
        const ratio = tall(at15) / tall(at1);
        check(ratio > 1.35 && ratio < 1.65, `the buttons grew ${ratio.toFixed(2)} times at 150 %`);
        await cdp.detach();
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// --- languages ------------------------------------------------------------------
// The page's words and the controls' accessible names, read from the page.
const pagewords = (page) => page.evaluate(() => ({
    lang: document.documentElement.getAttribute('lang'),
    region: document.querySelector('section[aria-label]').getAttribute('aria-label'),
    caption: document.querySelector('table caption').textContent,
    copy: document.getElementById('copylink').textContent,
    scene: document.getElementById('canvas').getAttribute('aria-label'),
    speeds: document.querySelector('[role=radiogroup]').getAttribute('aria-label'),
    firstrow: (document.querySelector('tbody th') || {}).textContent,
}));

async function speaks(f, code, tag) {
    const t = texttable(code);
    const page = f.page;
    await page.waitForFunction((want) => document.documentElement.getAttribute('lang') === want, tag,
                               { timeout: 5000 }).catch(() => {});
    await f.wait(1500); // the figures' table filled
    const words = await pagewords(page);
    const want = { lang: tag, region: t.toolstitle, caption: t.readouttitle, copy: t.pagecopylink,
                   scene: t.pagescene, speeds: t.speedrow, firstrow: t.distance };
    for (const [k, v] of Object.entries(want)) check(words[k] === v, `${code}: ${k} is "${words[k]}", not "${v}"`);
    for (const c of [...panelcontrols, ...helpcontrols]) {
        const name = t[c.key];
        const n = await page.getByRole(ariarole[c.role], { name, exact: true }).count();
        check(n === 1, `${code}: ${ariarole[c.role]} "${name}": ${n} found`);
    }
    const chosen = await page.getByRole('radio', { checked: true }).filter({ hasText: /^[^0-9]/ }).allTextContents();
    check(chosen.length === 2 /* a speed and a language */, `${code}: checked radios ${chosen.join(', ')}`);
}

// The drawn panels are judged against the same moment in English, time
// stopped at the start: two English pages draw the same panels, pixel for
// pixel but for a few, and the German one draws both panels otherwise.
test('?lang=de: German buttons, names, table and page; the drawn panels in German', async () => {
    const moment = 'm=s=0;p=1;r=1;v=0000';
    const panelsof = async (lang) => {
        const f = await openpage({ url: `${pathToFileURL(pagefile).href}?lang=${lang}&${moment}` });
        try {
            // Time stands still: the first frames only, then nothing changes.
            await f.page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames >= 1,
                                         null, { timeout: 15000 });
            await speaks(f, lang, lang);
            const img = await f.shot(`lang-${lang}-panels`);
            check(f.errors.length === 0, `${lang}: ${f.errors.join('; ')}`);
            return { img, rects: f.panel() };
        } finally {
            await f.close();
        }
    };
    // The share of a rectangle's pixels that differ between two pictures.
    const differ = (a, b, [x0, y0, x1, y1]) => {
        let n = 0;
        for (let y = y0; y < y1; ++y) {
            for (let x = x0; x < x1; ++x) {
                const i = (y * a.width + x) * 3;
                if (Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                    Math.abs(a.rgb[i + 2] - b.rgb[i + 2]) > 60) ++n;
            }
        }
        return n / ((x1 - x0) * (y1 - y0));
    };
    const en = await panelsof('en'), again = await panelsof('en'), de = await panelsof('de');
    const [readout, , tools] = en.rects;
    for (const [name, rect] of [['readout', readout], ['tools', tools]]) {
        const same = differ(en.img, again.img, rect), german = differ(en.img, de.img, rect);
        check(same < 0.002, `the ${name} panel differs between two English pages: ${(same * 100).toFixed(2)} %`);
        check(german > 0.01, `the ${name} panel is drawn as in English: ${(german * 100).toFixed(2)} % of it differs`);
    }
});

test('the browser\'s own language chooses: Chinese from navigator.languages; ?lang=xx falls back to English', async () => {
    for (const { query, locale, code, tag } of [
        { query: '', locale: 'zh-CN', code: 'zh', tag: 'zh-Hans' },
        { query: '?lang=xx', locale: 'en-US', code: 'en', tag: 'en' },
        { query: '?lang=<b id="injected">x</b><img src=x onerror="window.injected=1">', locale: 'fr-FR', code: 'fr', tag: 'fr' },
        { query: '?lang=es&projector', locale: 'de-DE', code: 'es', tag: 'es' },
    ]) {
        const f = await openpage({ url: `${pathToFileURL(pagefile).href}${query}`, locale });
        try {
            await f.running();
            await speaks(f, code, tag);
            await f.shot(`lang-${code}`);
            // What the address would leave, written into the page decoded:
            // its element, or the flag its script sets.
            const left = await f.page.evaluate(() => [document.getElementById('injected') !== null,
                                                      window.injected !== undefined]);
            check(!left[0] && !left[1], `${query}: the address was written into the page: ${left}`);
            check(f.errors.length === 0, `${query}: ${f.errors.join('; ')}`);
        } finally {
            await f.close();
        }
    }
});

test('the page\'s language control switches every word at once; the drawn panel\'s EN button switches back', async () => {
    const f = await openpage();
    const page = f.page;
    try {
        await f.running();
        const group = page.getByRole('radiogroup', { name: english.language });
        check(await group.getByRole('radio').count() === 5, 'the Language group does not hold five languages');
        const french = page.locator('[data-control="language-fr"]');
        check(await french.getAttribute('lang') === 'fr', 'Français is not marked as French');
        await french.focus();
        await page.keyboard.press('Enter');
        await speaks(f, 'fr', 'fr');
        check(await french.getAttribute('aria-checked') === 'true', 'Français is not the one checked');
        await f.shot('lang-switched-fr');
        check(await page.getByRole('radiogroup', { name: texttable('fr').language }).count() === 1,
              'the languages\' group is not named in French');
        // And back with the drawn panel's own button: "EN", first under the
        // readout's figures.
        await page.mouse.move(37, 353);
        await f.wait(120);
        await page.mouse.down();
        await f.wait(120);
        await page.mouse.up();
        await speaks(f, 'en', 'en');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// (Every view on at once, the energy's bars too, needs more height than the
// page's 1080 pixels in any language, with the page's fingertip-sized
// controls: the tools' panel then scrolls.)
// First the positive control: in a page far too small for the panels, they
// reach past its edge and the list names them (a list that records nothing
// fails there).
test('the pseudo-language (?lang=qps): every text about 40 % longer, none clipped', async () => {
    for (const { width, height, views, control } of [
        { width: 1000, height: 250, views: ['pause'], control: true },
        { width: 1280, height: 1080, views: ['pause', 'preview', 'vectors'] },
        { width: 1024, height: 768, views: ['pause'] },
    ]) {
        const f = await openpage({ url: `${pathToFileURL(pagefile).href}?lang=qps`, width, height });
        const page = f.page;
        try {
            await f.running();
            check(await page.evaluate(() => document.documentElement.lang) === 'qps-ploc', 'not in the pseudo-language');
            for (const id of views) {
                await page.locator(`[data-control="${id}"]`).focus();
                await page.keyboard.press('Enter');
                await f.wait(300);
            }
            await page.keyboard.press('ArrowUp');
            await f.wait(1500);
            await f.shot(`lang-qps-${width}x${height}`);
            const misfits = await page.evaluate(() => window.orbitalkick.misfits);
            check(Array.isArray(misfits), 'the page published no list of texts that do not fit');
            if (control) {
                check(misfits.length > 0, `${width}x${height}: the page too small for its panels reports nothing`);
                continue;
            }
            check(misfits.length === 0, `${width}x${height}: texts that do not fit: ${misfits.join(' | ')}`);
            check(f.errors.length === 0, f.errors.join('; '));
        } finally {
            await f.close();
        }
    }
});

// Four Ups send the test body away for good; once it has left the window
// the escape banner shows. In every language and on a smaller screen it
// is wrapped to the free rectangle the panels leave: whole (nothing in
// the list of texts that do not fit), inside that rectangle, over no
// panel, and drawn where the page says (its colour just inside its
// corners).
test('the escape banner: whole inside the free rectangle in English, German and French, at 1280 x 1080 and 1024 x 768', async () => {
    for (const lang of ['en', 'de', 'fr']) {
        for (const [width, height] of [[1280, 1080], [1024, 768]]) {
            const what = `${lang} ${width}x${height}`;
            const f = await openpage({ url: `${pathToFileURL(pagefile).href}?lang=${lang}`, width, height });
            const page = f.page;
            try {
                await f.running();
                for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowUp');
                const banners = () => ((window.orbitalkick.layout || {}).panels || []).filter((p) => p.name === 'banner');
                await page.waitForFunction(`(${banners})().length > 0`, null, { timeout: 40000 });
                await f.wait(500); // the labels placed round it
                const s = await page.evaluate(() => window.orbitalkick.layout);
                const img = await f.shot(`escape-${lang}-${width}x${height}`);
                check(Array.isArray(s.misfits) && s.misfits.length === 0,
                      `${what}: texts that do not fit: ${(s.misfits || []).join(' | ')}`);
                const shown = s.panels.filter((p) => p.name === 'banner').map((p) => p.rect);
                check(shown.length === 1, `${what}: ${shown.length} banners`);
                const [x0, y0, x1, y1] = shown[0], [f0, g0, f1, g1] = s.free;
                check(x0 >= f0 - 0.5 && y0 >= g0 - 0.5 && x1 <= f1 + 0.5 && y1 <= g1 + 0.5,
                      `${what}: the banner ${shown[0]} is not inside the free rectangle ${s.free}`);
                for (const { name, rect: p } of s.panels.filter((p) => p.name !== 'banner')) {
                    check(!(x0 < p[2] && p[0] < x1 && y0 < p[3] && p[1] < y1), `${what}: the banner ${shown[0]} is over the ${name} at ${p}`);
                }
                for (const [x, y] of [[x0 + 3, y0 + 3], [x1 - 4, y1 - 4]]) {
                    const i = (Math.round(y) * img.width + Math.round(x)) * 3;
                    const rgb = [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]];
                    check(classes.escape(...rgb), `${what}: no banner's colour at ${Math.round(x)},${Math.round(y)}: ${rgb}`);
                }
                check(f.errors.length === 0, f.errors.join('; '));
            } finally {
                await f.close();
            }
        }
    }
});

test('the page weighs less than 750 KB', async () => {
    const size = fs.statSync(pagefile).size;
    console.log(`     page: ${(size / 1000).toFixed(0)} KB`);
    check(size < 750000, `the page is ${size} bytes`);
});

test('a shader the browser rejects: one line in the console, and the page says so', async () => {
    // Every fragment shader is refused, as a strict driver would.
    const f = await openpage({ before: () => {
        const proto = WebGL2RenderingContext.prototype, status = proto.getShaderParameter;
        proto.getShaderParameter = function (shader, pname) {
            const fragment = status.call(this, shader, this.SHADER_TYPE) === this.FRAGMENT_SHADER;
            return pname === this.COMPILE_STATUS && fragment ? false : status.call(this, shader, pname);
        };
        proto.getShaderInfoLog = () => 'ERROR: 0:3: refused\nERROR: 0:9: refused again\n';
    } });
    try {
        await f.wait(1500);
        const text = await f.page.evaluate(() => {
            const m = document.getElementById('message');
            return getComputedStyle(m).display === 'none' ? '' : m.textContent;
        });
        check(/cannot draw its 3D scene/.test(text) && /fragment shader does not compile: ERROR: 0:3: refused; ERROR: 0:9/.test(text),
              `message: "${text}"`);
        const lines = f.errors.filter((e) => /orbital-kick: /.test(e));
        check(lines.length === 1, `console: ${f.errors.join(' | ')}`);
    } finally {
        await f.close();
    }
});

test('without WebGL the page says so in plain words, in the reader\'s language', async () => {
    for (const code of ['en', 'de']) {
        const f = await openpage({ args: ['--disable-3d-apis', '--disable-webgl'], locale: code });
        try {
            await f.wait(1500);
            const text = await f.page.evaluate(() => {
                const m = document.getElementById('message');
                return getComputedStyle(m).display === 'none' ? '' : m.textContent;
            });
            check(text === texttable(code).pagenowebgl2, `${code}: message "${text}"`);
            check(await f.page.evaluate(() => document.documentElement.lang) === code, `${code}: lang attribute`);
            check(!f.errors.some((e) => e.startsWith('uncaught')), f.errors.join('; '));
        } finally {
            await f.close();
        }
    }
});

// --- a course page embeds the demo (embedding.mjs) ------------------------------
// The demo served from one local origin, the documented example page from
// another; `src(origin)` makes the frame's address from the host's origin.
async function openembedded(src, args = webgl) {
    const demo = await serve(pagefile);
    const host = await servehost((origin) => src(demo.url, origin));
    const f = await openpage({ url: host.url, args });
    const ev = (e) => f.page.evaluate(e);
    const e = {
        f, demo, host, ev,
        frame: () => f.page.frames().find((fr) => fr.url().startsWith(demo.url)),
        async send(fields) { await ev(`window.senddemo(${JSON.stringify(fields)})`); },
        // Sends, then waits for the first message of `type` after it.
        async ask(fields, type) {
            const n = await logged(ev);
            await e.send(fields);
            return heard(ev, f.wait, `(m) => m.type === ${JSON.stringify(type)}`, n, type);
        },
        async state() { return (await e.ask({ type: 'state' }, 'state')).moment; },
        // The readout's table in the frame, as a screen reader reads it.
        // (but its last line, the steps per second, which settle to 0).
        readout: () => e.frame().evaluate(() => Array.from(document.querySelectorAll('table tbody tr'))
            .map((r) => r.textContent).slice(0, -1).join(' | ')),
        async close() {
            await f.close();
            demo.close();
            host.close();
        },
    };
    await heard(ev, f.wait, "(m) => m.type === 'ready' && m.version === 1", 0, 'ready');
    return e;
}

test('embedded: every message round-trips, and the state asked for reopens the same moment', async () => {
    const e = await openembedded((demo, origin) => `${demo}?host=${origin}`);
    try {
        check(/;p=0;/.test(await e.state()), 'not running at start');
        await e.send({ type: 'pause' });
        check(/;p=1;/.test(await e.state()), 'pause: still running');
        const kick = await e.ask({ type: 'kick', kick: 'up' }, 'kick');
        check(kick.kick === 'up' && kick.periapsis > 0 && kick.apoapsis > kick.periapsis && kick.period > 0,
              `kick: ${JSON.stringify(kick)}`);
        await e.ask({ type: 'kick', kick: 'up' }, 'kick');
        const open = await e.ask({ type: 'kick', kick: 'up' }, 'kick');
        check(open.apoapsis === null && open.period === null && open.periapsis > 0,
              `a third Up opens the orbit: ${JSON.stringify(open)}`);
        check((await e.ask({ type: 'reset' }, 'reset')).type === 'reset', 'reset');
        await e.send({ type: 'speed', speed: 'speed-4' });
        await e.send({ type: 'views', views: 'preview,energy' });
        await e.send({ type: 'language', language: 'de' });
        await e.send({ type: 'resume' });
        const s = await e.state();
        check(/^s=\d+;p=0;r=x4;v=1001$/.test(s), `speed, views, resume: ${s}`);
        check(await e.frame().evaluate(() => document.documentElement.lang) === 'de', 'language');
        // A moment: two kicks apart, then stopped; asked for, set again
        // after a reset, and opened from its link in a page of its own.
        await e.send({ type: 'speed', speed: 'speed-1' });
        await e.ask({ type: 'kick', kick: 'left' }, 'kick');
        await e.f.wait(700);
        await e.ask({ type: 'kick', kick: 'down' }, 'kick');
        await e.send({ type: 'pause' });
        const moment = await e.state();
        check(/^k=\d+l,\d+d;s=\d+;p=1;r=1;v=1001$/.test(moment), `the moment: ${moment}`);
        await e.frame().evaluate(() => Module._orbitalkick_copylink());
        const link = await e.frame().evaluate(() => window.orbitalkick.link);
        check(link.endsWith(`?m=${moment}`), `Copy link gives ${link}, the state ${moment}`);
        await e.f.wait(1300); // the table follows once a second
        const shown = await e.readout();
        await e.ask({ type: 'reset' }, 'reset');
        await e.send({ type: 'moment', moment });
        check(await e.state() === moment, 'the moment set is not the moment asked for');
        await e.f.wait(1300);
        check(await e.readout() === shown, `the readout differs: ${await e.readout()} / ${shown}`);
        const alone = await e.f.page.context().newPage();
        await alone.goto(probed(`${e.demo.url}?m=${moment}&lang=de`));
        await alone.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 0);
        await alone.waitForTimeout(1300);
        const reopened = await alone.evaluate(() => Array.from(document.querySelectorAll('table tbody tr'))
            .map((r) => r.textContent).slice(0, -1).join(' | '));
        check(reopened === shown, `the link reopens another moment: ${reopened} / ${shown}`);
        await alone.close();
        check(e.f.errors.length === 0, e.f.errors.join('; '));
    } finally {
        await e.close();
    }
});

// With time stopped the page draws only what changed: a speed chosen by
// the page's own Speed control (a click on its HTML button, no input on
// the canvas) or by a course page's message, and the volume raised by the
// page's Louder, are drawn at once, the frame counter moving on and the
// drawn teaching tools changing.
test('embedded, time stopped: a speed or the volume from the page\'s controls or a course page\'s message is drawn', async () => {
    const e = await openembedded((demo, origin) => probed(`${demo}?host=${origin}`));
    try {
        await e.send({ type: 'pause' });
        const frames = () => e.frame().evaluate(() => window.orbitalkick.frames);
        // Until the paused picture has settled: no frame over a second.
        const still = async () => {
            for (let i = 0, last = -1; i < 30; ++i) {
                const n = await frames();
                if (n === last) return n;
                last = n;
                await e.f.wait(1000);
            }
            throw new Error('the paused page never stopped drawing');
        };
        // The teaching tools as drawn, in the host page's pixels.
        const [box, tools] = await Promise.all([
            e.ev(`(() => { const r = document.getElementById('demo').getBoundingClientRect(); return [r.left, r.top]; })()`),
            e.frame().evaluate(() => window.orbitalkick.tools && window.orbitalkick.tools.rect),
        ]);
        check(tools, 'the teaching tools are not drawn');
        const [x0, y0, x1, y1] = [tools[0] + box[0], tools[1] + box[1], tools[2] + box[0], tools[3] + box[1]];
        const changed = (a, b) => {
            let n = 0;
            for (let y = Math.floor(y0); y < Math.ceil(y1); ++y) {
                for (let x = Math.floor(x0); x < Math.ceil(x1); ++x) {
                    const i = (y * a.width + x) * 3;
                    n += a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2] ? 1 : 0;
                }
            }
            return n;
        };
        const doors = [
            ['the page\'s Speed control', () => e.frame().evaluate(() => document.querySelector('[data-control="speed-4"]').click())],
            ['a course page\'s message', () => e.send({ type: 'speed', speed: 'speed-1/4' })],
            ['the page\'s Louder', () => e.frame().evaluate(() => document.querySelector('[data-control="louder"]').click())],
        ];
        for (const [door, act] of doors) {
            const before = await still();
            const shown = await e.f.shot(`paused-speed-before-${doors.findIndex((d) => d[0] === door)}`);
            await act();
            await e.f.wait(1000);
            const after = await frames();
            const pixels = changed(shown, await e.f.shot(`paused-speed-after-${doors.findIndex((d) => d[0] === door)}`));
            check(after > before, `${door}: no frame drawn with time stopped (${before} then ${after} frames)`);
            check(pixels > 50, `${door}: the drawn teaching tools did not change (${pixels} pixels)`);
        }
        check(/;p=1;/.test(await e.state()), 'time did not stay stopped');
        check(e.f.errors.length === 0, e.f.errors.join('; '));
    } finally {
        await e.close();
    }
});

test('embedded: a third origin is not heard, malformed messages are refused and change nothing', async () => {
    const e = await openembedded((demo, origin) => `${demo}?host=${origin}&lock=speeds`);
    // A third origin embeds the same demo, which names only the host.
    const third = await servehtml(() => `<!doctype html><iframe id="d" src="${probed(`${e.demo.url}?host=${e.host.origin}`)}"></iframe>
<script>window.heard = [];
window.addEventListener('message', (m) => window.heard.push(m.data));
window.sendkicks = () => {
  const w = document.getElementById('d').contentWindow;
  for (const kick of ['up', 'down', 'left']) w.postMessage({ version: 1, type: 'kick', kick }, '*');
  w.postMessage({ version: 1, type: 'state' }, '*');
};</script>`);
    const other = await e.f.page.context().newPage();
    try {
        await other.goto(third.url);
        // Sent once the framed demo listens (it runs: its first frame opened
        // the embedding), then judged once it has run well past them.
        let frame = null;
        for (let i = 0; i < 150 && !frame; ++i) {
            frame = other.frames().find((fr) => fr.url().startsWith(e.demo.url)) || null;
            if (!frame) await other.waitForTimeout(100);
        }
        check(frame, 'the third origin\'s frame never loaded the demo');
        await frame.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 2, null, { timeout: 15000 });
        const since = await frame.evaluate(() => window.orbitalkick.iterations);
        await other.evaluate(() => window.sendkicks());
        await frame.waitForFunction((n) => window.orbitalkick.iterations > n + 30, since, { timeout: 15000 });
        await other.waitForTimeout(500);
        check((await other.evaluate(() => window.heard.length)) === 0, 'the demo answered a third origin');
        await frame.evaluate(() => Module._orbitalkick_copylink());
        const kicked = await frame.evaluate(() => window.orbitalkick.link);
        check(!/[?]m=k=/.test(kicked), `a third origin kicked: ${kicked}`);

        await e.send({ type: 'pause' });
        const before = await e.state();
        const hostile = [
            ['a text, not an object', "'pause'"],
            ['an unknown field', "{ version: 1, type: 'kick', kick: 'up', by: 2 }"],
            ['a version this demo does not speak', "{ version: 2, type: 'reset' }"],
            ['no version', "{ type: 'reset' }"],
            ['a field missing', "{ version: 1, type: 'kick' }"],
            ['a nested value', "{ version: 1, type: 'views', views: ['preview'] }"],
            ['a value of the wrong type', "{ version: 1, type: 'kick', kick: true }"],
            ['an unknown type', "{ version: 1, type: 'eval' }"],
            ['a message too long', "{ version: 1, type: 'moment', moment: 'x'.repeat(5000) }"],
            ['not a moment', "{ version: 1, type: 'moment', moment: '<img src=x onerror=alert(1)>' }"],
            ['a locked control', "{ version: 1, type: 'speed', speed: 'speed-16' }"],
            ['no such goal', "{ version: 1, type: 'goal', goal: '8' }"],
            // Characters, not bytes: within the limits, in three bytes each.
            ['no such kick', "{ version: 1, type: 'kick', kick: '\u4e2d'.repeat(30) }"],
            ['an unknown field', "{ version: 1, type: 'pause', x: '\u4e2d'.repeat(4000) }"],
            ['no version', 'new ArrayBuffer(8)'],
        ];
        for (const [want, message] of hostile) {
            const n = await logged(e.ev);
            await e.ev(`document.getElementById('demo').contentWindow.postMessage(${message}, new URL(document.getElementById('demo').src).origin)`);
            const r = await heard(e.ev, e.f.wait, "(m) => m.type === 'refused'", n, `the refusal of ${message}`);
            check(r.reason && r.version === 1, `no reason for ${message}`);
            check(want === 'a text, not an object' ? r.reason === 'not an object' : r.reason === want,
                  `${message}: refused for "${r.reason}", not "${want}"`);
        }
        check(await e.state() === before, 'a refused message changed the state');
        const [words, images] = await e.frame().evaluate(() =>
            [document.body.innerText, document.querySelectorAll('img').length]);
        check(!/onerror|xxxxx/.test(words) && images === 0, 'a message\'s text got into the page');
        check(e.f.errors.length === 0, e.f.errors.join('; '));
    } finally {
        await other.close();
        third.close();
        await e.close();
    }
});

test('embedded: a flood of 10,000 messages leaves the pace at 150 steps a second and memory flat', async () => {
    const e = await openembedded((demo, origin) => `${demo}?host=${origin}`, [...webgl, '--js-flags=--expose-gc']);
    try {
        const memory = () => e.frame().evaluate(() => {
            window.gc();
            return [performance.memory.usedJSHeapSize, window.orbitalkick.memory];
        });
        const count = () => e.frame().evaluate(() => [window.orbitalkick.iterations, window.orbitalkick.time]);
        await e.f.wait(1000);
        const [heap0, wasm0] = await memory();
        const n = await logged(e.ev);
        const [i0, t0] = await count();
        for (let round = 0; round < 10; ++round) {
            await e.ev(`(() => {
                const w = document.getElementById('demo').contentWindow, o = new URL(document.getElementById('demo').src).origin;
                for (let i = 0; i < 1000; ++i) w.postMessage({ version: 1, type: 'state' }, o);
            })()`);
            await e.f.wait(300);
        }
        await e.f.wait(1000);
        const [i1, t1] = await count();
        const pace = (i1 - i0) / (t1 - t0);
        console.log(`     under the flood: ${pace.toFixed(1)} steps/s`);
        check(pace > 120 && pace < 151.5, `pace ${pace.toFixed(1)} steps/s under the flood`);
        const replies = (await logged(e.ev)) - n;
        const refused = await heard(e.ev, e.f.wait, "(m) => m.type === 'refused'", n, 'a refusal');
        check(refused.reason === 'too many messages', `refused for ${refused.reason}`);
        check(replies < 400, `${replies} replies to the flood`);
        const [heap1, wasm1] = await memory();
        console.log(`     memory: JS heap ${heap0} -> ${heap1} bytes, program ${wasm0} -> ${wasm1}`);
        check(wasm1 === wasm0, `the program's memory grew from ${wasm0} to ${wasm1}`);
        check(heap1 - heap0 < 1e6, `the page's heap grew by ${heap1 - heap0} bytes`);
        check(/^s=\d+;p=0;r=1;v=0000$/.test(await e.state()), 'the flood changed the state');
    } finally {
        await e.close();
    }
});

test('embedded: 20 moments of a million steps at once are replayed in pieces, the page answering, ending in the last', async () => {
    const e = await openembedded((demo, origin) => `${demo}?host=${origin}`);
    try {
        const moments = Array.from({ length: 20 }, (_, i) => `k=${1000 + i}u;s=1000000;p=1;r=1;v=0000`);
        const record = () => e.frame().evaluate(() => {
            const r = window.orbitalkick.replay || { pieces: 0, steps: 0 };
            return [window.orbitalkick.iterations, r.pieces, r.moststeps, r.steps];
        });
        const [iterations0, pieces0, , steps0] = await record();
        const n = await logged(e.ev);
        await e.ev(`(() => {
            const w = document.getElementById('demo').contentWindow, o = new URL(document.getElementById('demo').src).origin;
            for (const moment of ${JSON.stringify(moments)}) w.postMessage({ version: 1, type: 'moment', moment }, o);
            w.postMessage({ version: 1, type: 'state' }, o);
        })()`);
        // The page is asked again and again while the replay runs (how
        // many different counts of pieces it gave is logged).
        const seen = new Set();
        let state = null;
        for (let i = 0; i < 300 && !state; ++i) {
            seen.add((await record())[1]);
            state = await e.ev(`(window.embedlog || []).slice(${n}).find((m) => m.type === 'state') || null`);
            await e.f.wait(20);
        }
        check(state, 'the state after the moments never came');
        check(state.moment === moments[19], `the state after the moments is ${state.moment}, not the last's`);
        const [iterations1, pieces1, most, steps1] = await record();
        const pieces = pieces1 - pieces0, replayed = steps1 - steps0;
        console.log(`     ${pieces} pieces, at most ${most} steps each, ${replayed} in all, ` +
                    `${seen.size} counts seen between them`);
        // A piece an animation frame, of at most 262,144 steps
        // (replaypiecesteps): a million take at least four frames.
        check(pieces >= 4 && most <= 262144, `${pieces} pieces of at most ${most} steps for a million`);
        // A moment may have had a piece before the next came; none but the
        // last is replayed to its end.
        check(replayed >= 1e6 && replayed < 2e6, `${replayed} steps replayed for 20 moments of a million`);
        await e.f.wait(500);
        // and once it has ended, the loop goes on.
        const [iterations2] = await record();
        check(iterations2 > iterations1 && iterations1 > iterations0,
              `the loop stopped: ${iterations0}, ${iterations1}, ${iterations2} iterations`);
        const steps = await e.frame().evaluate(() => window.orbitalkick.state.split(' ')[0]);
        check(steps === '1000000', `the demo stands at ${steps} steps`);
        const refused = await e.ev(`(window.embedlog || []).slice(${n}).filter((m) => m.type === 'refused').length`);
        check(refused === 0, `${refused} refusals`);
        check(e.f.errors.length === 0, e.f.errors.join('; '));
    } finally {
        await e.close();
    }
});

test('?lock= hides what it names from the panel, the Tab ring and the page, and its keys do nothing', async () => {
    const f = await openpage({ url: `${pathToFileURL(pagefile).href}?lock=speeds,reset,vectors` });
    try {
        await f.running();
        await f.wait(800);
        const shown = await f.page.evaluate(() => Object.keys(window.orbitalkick.controls || {}));
        const offered = await f.page.evaluate(() => Array.from(document.querySelectorAll('[data-control]'))
            .map((b) => b.getAttribute('data-control')));
        for (const id of ['speed-1/16', 'speed-1', 'speed-16', 'reset', 'vectors']) {
            check(!shown.includes(id), `${id} drawn in the panel`);
            check(!offered.includes(id), `${id} among the page's controls`);
        }
        for (const id of ['up', 'pause', 'energy', 'about']) {
            check(shown.includes(id) && offered.includes(id), `${id} is missing`);
        }
        // The drawn panel's Tab ring never rings a locked control.
        const ring = [];
        for (let i = 0; i < 24; ++i) {
            await f.page.keyboard.press('Tab');
            await f.wait(60);
            ring.push(await f.page.evaluate(() => document.activeElement.getAttribute('data-control')));
        }
        check(!ring.some((id) => id === 'reset' || (id || '').startsWith('speed') || id === 'vectors'),
              `the Tab ring took in ${ring.join(', ')}`);
        await f.page.focus('canvas');
        await kicked(f);
        await f.page.keyboard.press('Digit1');
        await f.wait(400);
        await f.page.evaluate(() => Module._orbitalkick_copylink());
        const link = await f.page.evaluate(() => window.orbitalkick.link);
        check(/[?]m=k=\d+u;/.test(link), `"1" reset a locked reset: ${link}`);
        const img = await f.shot('locked');
        check(find(img, 'orange', f.panel()).n > 20, 'the kick\'s arrow is gone');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
    // A list that names anything else locks nothing and says so.
    const g = await openpage({ url: `${pathToFileURL(pagefile).href}?lock=speeds,bogus` });
    try {
        await g.running();
        await g.wait(1500);
        const offered = await g.page.evaluate(() => Array.from(document.querySelectorAll('[data-control]'))
            .map((b) => b.getAttribute('data-control')));
        check(offered.includes('speed-1') && offered.includes('reset'), 'a bad list locked something');
        const said = await g.page.evaluate(() => document.querySelector('[role=status]').textContent);
        check(said === texttable('en').pageembednotice, `the live region says "${said}"`);
    } finally {
        await g.close();
    }
});

// --- the sound ------------------------------------------------------------------
// An analyser tapped on the page's audio output node (Module.sound.output):
// whether anything sounds, the loudest frequency, and the time from a
// key's keydown to the first sound. The tap is made once the page has made
// its audio context.
const tapsound = (page) => page.evaluate(() => {
    const s = Module.sound;
    const a = s.context.createAnalyser();
    a.fftSize = 8192;
    a.smoothingTimeConstant = 0;
    s.output.connect(a);
    window.soundtap = a;
});
const loudness = (page) => page.evaluate(() => {
    const x = new Float32Array(window.soundtap.fftSize);
    window.soundtap.getFloatTimeDomainData(x);
    return Math.sqrt(x.reduce((sum, v) => sum + v * v, 0) / x.length);
});
// The key `key` pressed with the analyser watched: milliseconds from its
// keydown to the first block that sounds, and the loudest frequency a
// little later (`after` ms), as the analyser and the context report them.
async function keysound(f, key, after = 50) {
    await f.page.evaluate((after) => {
        const a = window.soundtap, x = new Float32Array(a.fftSize);
        const w = window.soundwatch = { down: null, heard: null, hz: null };
        window.addEventListener('keydown', () => { if (w.down === null) w.down = performance.now(); },
                                { capture: true, once: true });
        const watch = setInterval(() => {
            if (w.down === null) return;
            const now = performance.now();
            if (w.heard === null) {
                a.getFloatTimeDomainData(x);
                // The newest 128 samples, one render quantum.
                let sum = 0;
                for (let i = x.length - 128; i < x.length; ++i) sum += x[i] * x[i];
                if (Math.sqrt(sum / 128) > 1e-3) w.heard = now;
            } else if (now - w.heard >= after) {
                const bins = new Float32Array(a.frequencyBinCount);
                a.getFloatFrequencyData(bins);
                let best = 0;
                for (let i = 1; i < bins.length; ++i) if (bins[i] > bins[best]) best = i;
                w.hz = best * a.context.sampleRate / a.fftSize;
                clearInterval(watch);
            }
            if (now - w.down > 2000) clearInterval(watch);
        }, 1);
    }, after);
    await f.page.keyboard.press(key);
    await f.wait(after + 600);
    return f.page.evaluate(() => ({
        latency: window.soundwatch.heard === null ? null : window.soundwatch.heard - window.soundwatch.down,
        output: (Module.sound.context.outputLatency || 0) * 1000,
        hz: window.soundwatch.hz,
    }));
}

test('sound: nothing before the first input; then each kick at its pitch; none muted', async () => {
    const f = await openpage({ url: `${pathToFileURL(pagefile).href}?audio=on` });
    try {
        await f.running();
        await f.wait(1500);
        check(await f.page.evaluate(() => Module.sound.wanted && Module.sound.context === null),
              'an audio context before any input');
        await f.press('pause'); // the first input: the context is made, the motion's tone stops
        await f.wait(600);
        check(await f.page.evaluate(() => Module.sound.context && Module.sound.context.state === 'running'),
              `the audio context is ${await f.page.evaluate(() => Module.sound.context && Module.sound.context.state)}`);
        await tapsound(f.page);
        await f.wait(300);
        check((await loudness(f.page)) < 1e-4, `sound while paused (${await loudness(f.page)})`);
        const heard = [];
        for (const [key, low, high] of [['ArrowUp', 420, 700], ['ArrowRight', 940, 1040],
                                        ['ArrowDown', 420, 680], ['ArrowLeft', 270, 320]]) {
            const k = await keysound(f, key);
            heard.push(k);
            console.log(`     ${key}: heard after ${k.latency === null ? '-' : k.latency.toFixed(1)} ms` +
                        ` (+ ${k.output.toFixed(1)} ms the device reports), loudest ${k.hz && k.hz.toFixed(0)} Hz`);
            check(k.latency !== null, `${key}: no sound`);
            check(k.hz >= low && k.hz <= high, `${key}: loudest at ${k.hz} Hz, not ${low} to ${high}`);
            await f.wait(300);
        }
        // How soon is a figure, not a check (a busy machine takes longer):
        // measured in quiet runs, docs/performance.md.
        console.log(`     the latest kick sounded ${Math.max(...heard.map((k) => k.latency)).toFixed(1)} ms after its key`);
        // Running again: the motion's tone at the speed's pitch.
        await f.press('pause');
        await f.wait(800);
        check((await loudness(f.page)) > 1e-3, 'no motion tone while running');
        // Sound off: nothing, kicks or not.
        await f.press('sound');
        await f.wait(400);
        const off = await keysound(f, 'ArrowUp');
        check(off.latency === null, `sound with sound off (${off.latency} ms)`);
        check((await loudness(f.page)) < 1e-4, 'the motion tone with sound off');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The sound plays through a busy main thread: the page's own script busy
// for 30 to 80 ms at a time, every 40 ms, for four seconds, while kicks
// land. Judged from the page's sound record: the audio thread's blocks went
// on, none ran dry, and each frame's samples began at most 50 ms ahead of
// what was playing (a kick's added latency).
test('sound: a busy main thread drops no sound, and the sound is made at most 50 ms ahead', async () => {
    const f = await openpage({ url: `${pathToFileURL(pagefile).href}?audio=on` });
    try {
        await f.running();
        await f.page.keyboard.press('ArrowUp'); // the first input: the motion's tone and a kick
        await f.page.waitForFunction(() => window.orbitalkick.sound && window.orbitalkick.sound.blocks > 200,
                                     null, { timeout: 10000 });
        await tapsound(f.page);
        const record = () => f.page.evaluate(() => ({ ...window.orbitalkick.sound,
                                                      frames: window.orbitalkick.frames,
                                                      rate: Module.sound.context.sampleRate }));
        const before = await record();
        const busy = f.page.evaluate(() => new Promise((done) => {
            const end = performance.now() + 4000;
            let n = 0;
            const chunk = () => {
                const until = performance.now() + 30 + (n++ * 17) % 51; // 30 to 80 ms
                while (performance.now() < until) { /* the main thread is busy */ }
                if (performance.now() < end) setTimeout(chunk, 40); else done();
            };
            setTimeout(chunk, 0);
        }));
        for (const key of ['ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft', 'ArrowDown', 'ArrowUp']) {
            await f.wait(500);
            await f.page.keyboard.press(key);
        }
        await busy;
        const after = await record();
        const heard = await loudness(f.page);
        console.log(`     ${after.path}: ${after.blocks - before.blocks} blocks, ${after.underruns} ran dry,` +
                    ` ${before.late} + ${after.late - before.late} late, ahead ${after.ahead.toFixed(1)} ms (at most ${after.aheadmost.toFixed(1)} ms),` +
                    ` ${after.frames - before.frames} frames`);
        // Four seconds of blocks of 128 samples (or half as many, should a
        // loaded machine hold back the audio thread itself).
        check(after.blocks - before.blocks >= 0.5 * 4 * after.rate / 128,
              `only ${after.blocks - before.blocks} blocks played in four seconds`);
        check(after.underruns === 0, `${after.underruns} blocks ran dry`);
        // A frame's samples may come after their time on a loaded machine
        // (then the sound is made further ahead), but not often.
        check(after.late - before.late <= 0.05 * (after.frames - before.frames),
              `${after.late - before.late} frames' samples came after their time`);
        check(after.aheadmost > 0 && after.aheadmost <= 50, `the sound made ${after.aheadmost} ms ahead`);
        check(after.frames - before.frames >= 10, `only ${after.frames - before.frames} frames while busy`);
        check(heard > 1e-3, `no motion tone (${heard})`);
        // Chromium has audio worklets: the main thread's script processor
        // is only for a browser without them.
        check(after.path === 'worklet', `the samples go through ${after.path}, not an audio worklet`);
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

test('sound: ?audio=muted, or no audio asked for, makes no audio context, whatever is pressed', async () => {
    for (const query of ['?audio=muted', '', '?audio=ON', '?m=s=0;p=0;r=1;v=000001&audio=muted']) {
        const f = await openpage({ url: `${pathToFileURL(pagefile).href}${query}` });
        try {
            await f.running();
            await f.press('up');
            await f.page.keyboard.press('ArrowDown');
            await f.wait(500);
            check(await f.page.evaluate(() => !Module.sound.wanted && Module.sound.context === null),
                  `${query}: an audio context`);
        } finally {
            await f.close();
        }
    }
});

test('a browser that cannot unpack the program says so in plain words', async () => {
    // The program is in the page gzipped, for DecompressionStream to unpack.
    const f = await openpage({ before: () => { delete window.DecompressionStream; } });
    try {
        await f.wait(1500);
        const [text, canvas] = await f.page.evaluate(() => {
            const m = document.getElementById('message');
            return [getComputedStyle(m).display === 'none' ? '' : m.textContent,
                    getComputedStyle(document.getElementById('canvas')).display];
        });
        check(/needs a newer browser/.test(text), `message: "${text}"`);
        check(canvas === 'none', `the canvas shows (${canvas})`);
        await f.shot('old-browser');
        check(f.errors.length === 0, f.errors.join('; '));
    } finally {
        await f.close();
    }
});

// The screen matrix (screenmatrix.mjs): every screen, theme, language and
// state, some pages at once.
const matrixjobs = Number(process.env.WEB_MATRIX_JOBS || 6);
test('the screen matrix: on every screen, theme and language, nothing the demo shows lies under a panel', async () => {
    await matrix('chromium', pathToFileURL(pagefile).href, runsfor('chromium'), shots, matrixjobs);
});

// --- run --------------------------------------------------------------------------
// WEB_ENGINES=chromium,webkit picks the engines of the shared scenario
// (all three unless told), WEB_ONLY=regex the cases whose names match. A
// choice that leaves no case fails; one that leaves some out says so
// loudly, and under CI (ORBITAL_KICK_CI=1) fails: there every case runs.
const only = process.env.WEB_ONLY ? new RegExp(process.env.WEB_ONLY) : null;
const chosen = process.env.WEB_ENGINES ? process.env.WEB_ENGINES.split(',') : engines;
let passed = 0, failed = 0;
const skipped = [];
async function run(list) {
    for (const c of list) {
        if (only && !only.test(c.name)) {
            skipped.push(c.name);
            continue;
        }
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
}
if (!fs.existsSync(pagefile)) {
    console.log(`FAIL no page at ${pagefile}`);
    failed = 1;
} else {
    for (const engine of chosen) {
        const s = scenario(engine, pagefile, shots);
        try {
            await run(s.cases);
        } finally {
            await s.close();
        }
        if (engine !== 'chromium') {
            // The matrix's diagonal, the pages served as the scenario's are.
            await run([{ name: `${engine}: the screen matrix's diagonal, nothing the demo shows under a panel`,
                         fn: async () => {
                             const server = await serve(pagefile);
                             try {
                                 await matrix(engine, server.url, runsfor(engine), shots, 2);
                             } finally {
                                 server.close();
                             }
                         } }]);
        }
    }
    shutdown();
    await run(cases.map((c) => ({ ...c, name: `chromium only: ${c.name}` })));
}
const leftout = engines.filter((e) => !chosen.includes(e));
if (skipped.length > 0 || leftout.length > 0) {
    const what = [...leftout.map((e) => `every case in ${e}`),
                  ...(skipped.length > 0 ? [`${skipped.length} cases not matching WEB_ONLY`] : [])];
    console.log(`*** SKIPPED by WEB_ONLY / WEB_ENGINES: ${what.join('; ')} ***`);
    if (process.env.ORBITAL_KICK_CI === '1') {
        console.log('FAIL cases skipped under CI, where every case must run');
        failed += 1;
    }
}
if (passed + failed === 0) {
    console.log('FAIL no case ran: WEB_ONLY / WEB_ENGINES match none');
    failed = 1;
}
console.log(`screenshots in ${shots}`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
