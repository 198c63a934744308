// The checks every browser engine must pass, one scenario for all of them:
// the page's title; both bodies and the start orbit drawn; 150 steps a
// second; a kick shows the arrow and a larger orbit and "1" resets; a click
// on a panel button does what its key does; a goal is drawn, reached and
// said; no page error, console error
// or warning, or WebGL error along the way; and a lost drawing context (as
// a tablet takes it from a page in the background) is said in plain words
// and the demo goes on from where it stopped, in the same page, when the
// context returns.
//
// The page is served from a local web server that puts a small recorder in
// front of the page's own script: it keeps every console error and warning
// and every uncaught error, in every engine alike (WebKit's driver shows
// no console). At the end the page's WebGL context is asked for its error
// flag, which holds the first error of any call since the start.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, probed } from './engines.mjs';
import { heard, logged, servehost } from './embedding.mjs';
import { decodepng, find } from './pixels.mjs';
import { laidout, layoutlinks } from './layout.mjs';

// The window's title, as the program has it.
const here = path.dirname(fileURLToPath(import.meta.url));
export const title = fs.readFileSync(path.join(here, '../../app/scene/scene.h'), 'utf8')
    .match(/windowtitle =\s*"([^"]*)"/)[1];

// Where the teaching tools' control `name` (its id in app/controls/panelcontrols.h)
// stands, as the page tells its tests after each layout of the panel.
export async function spot(page, name) {
    const at = await page.evaluate(`(window.orbitalkick.controls || {})[${JSON.stringify(name)}] || null`);
    if (!at) throw new Error(`the control "${name}" is not shown`);
    return at;
}

// The scene without the readout panel at the top left (with its row of
// languages), the legend along the bottom, the colour key above it at the
// left (its samples are of the scene's colours) and the teaching tools at
// the right from the top (with room for their preview table and the scroll
// bar of a panel taller than the window); only the panels' title bars
// where the window is narrow enough for them to start folded.
export function panels(width = 1280, height = 1080, scale = 1) {
    const narrow = width < 720, toolsbottom = narrow ? 130 : height - 130;
    return [[0, 0, Math.round(340 * scale), Math.round((narrow ? 60 : 480) * scale)],
            [0, Math.round((height - (narrow ? 200 : 380)) * scale), Math.round((narrow ? 200 : 260) * scale),
             Math.round(height * scale)],
            [0, Math.round((height - 130) * scale), Math.round(width * scale), Math.round(height * scale)],
            [Math.round((width - 310) * scale), narrow ? Math.round(60 * scale) : 0, Math.round(width * scale),
             Math.round(toolsbottom * scale)]];
}

export function check(cond, what) {
    if (!cond) throw new Error(what);
}
export const near = (a, b, tol) => Math.abs(a - b) <= tol;

// The predicted orbit's outline, to tell orbits apart.
export const outline = (o) => [o.minx, o.maxx, o.miny, o.maxy];
export const moved = (a, b) => Math.max(...outline(a).map((v, i) => Math.abs(v - outline(b)[i])));

const recorder = `<script>
(function () {
  var log = window.__pagelog = [];
  ['error', 'warn'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      log.push(level + ': ' + Array.prototype.join.call(arguments, ' '));
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (e) { log.push('uncaught: ' + e.message); });
  window.addEventListener('unhandledrejection', function (e) { log.push('unhandled: ' + e.reason); });
})();
</script>`;

// Serves the page, with the recorder first in its <head>, until close().
export async function serve(pagefile) {
    const body = fs.readFileSync(pagefile, 'utf8').replace('<head>', `<head>\n${recorder}`);
    const server = http.createServer((req, res) => {
        if (req.url === '/favicon.ico') {
            res.writeHead(204);
            res.end();
        } else if (req.url.split('?')[0] === `/${path.basename(pagefile)}`) { // with its query
            res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            res.end(body);
        } else {
            res.writeHead(404);
            res.end();
        }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    return { url: `http://127.0.0.1:${server.address().port}/${path.basename(pagefile)}`,
             close: () => server.close() };
}

// Everything that went wrong in the page so far: the engine's own console
// record where it has one, the recorder's, and the WebGL error flag.
async function troubles(page) {
    const own = page.messages.filter((m) => /^(error|warn|warning)$/.test(m.level))
        .map((m) => `${m.level}: ${m.text}`);
    const state = await page.evaluate(`(() => {
        const gl = document.getElementById('canvas').getContext('webgl2');
        return { log: window.__pagelog || ['no recorder in the page'], glerror: gl ? gl.getError() : -1 };
    })()`);
    const all = [...new Set([...own, ...state.log])];
    if (state.glerror !== 0) all.push(`WebGL error flag 0x${state.glerror.toString(16)}`);
    return all;
}

// The scenario's cases for one engine, run in order on one page.
export function scenario(engine, pagefile, shots) {
    let page = null, server = null;
    const shot = async (name) => {
        const png = await page.screenshot();
        fs.writeFileSync(path.join(shots, `${engine}-${name}.png`), png);
        return decodepng(png);
    };
    const count = () => page.evaluate('[window.orbitalkick.iterations, window.orbitalkick.time]');
    const press = async (name) => {
        await page.click(...(await spot(page, name)));
        await page.wait(400);
    };
    const reset = async () => {
        await page.key('Digit1');
        await page.wait(1200);
    };
    // The demo running alone in the engine's page: opened by whichever
    // case comes first, and opened again after a case that left it, so that
    // any of the cases, alone or in any order, starts from the running demo.
    const running = async () => {
        for (let i = 0; ; ++i) {
            if (await page.evaluate('!!(window.orbitalkick && window.orbitalkick.frames > 2)')) return;
            check(i < 150, 'the page draws no frames');
            await page.wait(100);
        }
    };
    const demo = async () => {
        if (!page) {
            server = await serve(pagefile);
            page = await launch(engine);
        }
        if (await page.evaluate('String(location.href)') !== probed(server.url)) await page.goto(server.url);
        await running();
    };
    const cases = [];
    const test = (name, fn) => cases.push({ name: `${engine}: ${name}`, fn: async () => { await demo(); await fn(); } });

    test('title, both bodies and the start orbit, 150 steps a second', async () => {
        check((await page.title()) === title, `title is "${await page.title()}"`);
        await page.wait(2500); // a trail to see
        const img = await shot('start');
        const sun = find(img, 'yellow', panels()), body = find(img, 'white', panels());
        const orbit = find(img, 'line', panels());
        check(sun.n > 50, `central body not seen (${sun.n} yellow pixels)`);
        check(body.n > 10, `test body not seen (${body.n} white pixels)`);
        check(near(sun.x, 640, 40) && near(sun.y, 540, 33),
              `central body at (${sun.x.toFixed(0)}, ${sun.y.toFixed(0)}), not the middle`);
        check(orbit.n > 100, `no orbit or trail (${orbit.n} pixels)`);
        // Never faster than 150; slower only on a machine too busy to keep up.
        const [i0, t0] = await count();
        await page.wait(3000);
        const [i1, t1] = await count();
        const pace = (i1 - i0) / (t1 - t0);
        console.log(`     ${engine}: ${pace.toFixed(1)} steps/s`);
        check(pace > 120 && pace < 151.5, `pace ${pace.toFixed(1)} steps/s`);
    });

    test('a kick shows the arrow and a larger orbit; "1" resets', async () => {
        await reset();
        const before = await shot('before-kick');
        check(find(before, 'orange', panels()).n === 0, 'an arrow before any kick');
        const orbitbefore = find(before, 'orbit', panels());
        check(orbitbefore.n > 100, `no start orbit before the kick (${orbitbefore.n} pixels)`);
        await page.key('ArrowUp');
        await page.wait(400);
        const after = await shot('kick');
        const arrow = find(after, 'orange', panels()), orbit = find(after, 'orbit', panels());
        check(arrow.n > 50, `no orange arrow after Up (${arrow.n} pixels)`);
        check(orbit.n > 200 && orbit.h > 1.5 * orbitbefore.h,
              `predicted orbit did not grow: height ${orbitbefore.h} -> ${orbit.h}`);
        await reset();
        const again = await shot('reset');
        check(find(again, 'orange', panels()).n === 0, 'the arrow stays after "1"');
        const o = find(again, 'orbit', panels());
        // The start orbit again: drawn, and as high as before the kick.
        check(o.n > 100 && near(o.h, orbitbefore.h, orbitbefore.h * 0.1),
              `orbit not back to the start after "1" (${o.n} pixels, height ${o.h}, at the start ${orbitbefore.h})`);
    });

    test('a click on a panel button does what its key does', async () => {
        await press('reset');
        await page.wait(800);
        const start = find(await shot('buttons-start'), 'orbit', panels());
        await press('up');
        const img = await shot('button-up');
        const arrow = find(img, 'orange', panels()), orbit = find(img, 'orbit', panels());
        check(arrow.n > 50, `no kick arrow after the Up button (${arrow.n} pixels)`);
        check(orbit.n > 100 && orbit.h > 1.5 * start.h,
              `the Up button did not enlarge the orbit: ${outline(start)} -> ${outline(orbit)}`);
        await press('reset');
        await page.wait(800);
        const back = await shot('button-reset');
        check(find(back, 'orange', panels()).n === 0, 'the arrow stays after the reset button');
        check(moved(find(back, 'orbit', panels()), start) <= 4, 'the reset button did not bring the orbit back');
    });

    test('a goal: its circles drawn, one prograde kick reaches it, the score in the table and said', async () => {
        const goalson = () => page.evaluate(`document.querySelector('[data-control="goals"]').getAttribute('aria-checked') === 'true'`);
        if (!(await goalson())) await press('goals');
        await page.wait(800);
        // Everything said from now, as it comes (the live region's text is
        // replaced by whatever is said next).
        await page.evaluate(`(() => {
            const said = window.__goalsaid = [], status = document.querySelector('[role=status]');
            new MutationObserver(() => said.push(status.textContent))
                .observe(status, { childList: true, characterData: true, subtree: true });
        })()`);
        const img = await shot('goal');
        const rings = find(img, 'goal', panels());
        // Apoapsis 25 ± 1.5 at 13.5 pixels a unit: circles some 680 pixels across.
        check(rings.n > 400 && rings.w > 600 && rings.w < 760, `the goal's circles: ${rings.n} pixels, ${rings.w} wide`);
        await page.key('ArrowUp');
        const reached = 'Reached in 1 kick (par 1).';
        for (let i = 0; ; ++i) {
            const table = await page.evaluate(`[...document.querySelectorAll('main table th')].map((c) => c.textContent).join('|')`);
            if (table.includes(reached)) break;
            check(i < 120, `not reached after ${i / 4} s: ${table}`);
            await page.wait(250);
        }
        let said = '';
        for (let i = 0; i < 40 && !said.includes(reached); ++i) {
            await page.wait(100);
            said = await page.evaluate('window.__goalsaid.join(" | ")');
        }
        check(said.includes(reached), `said "${said}"`);
        if (await goalson()) await press('goals'); // off again
        await reset();
    });

    test('Describe, pressed on the panel, says in the live region where the body is', async () => {
        await press('describe');
        // After whatever was still waiting to be said (the reset's change).
        let said = '';
        for (let i = 0; i < 30 && !/The test body is at/.test(said); ++i) {
            await page.wait(100);
            said = await page.evaluate("document.querySelector('[role=status]').textContent");
        }
        check(/(^|\. )The test body is at distance \d+\.\d, /.test(said) && /The orbit is closed: periapsis /.test(said) &&
              /Time [\d.]+, running at speed 1\./.test(said), `Describe said "${said}"`);
        await page.evaluate('document.getElementById("canvas").focus()');
    });

    // Over a panel taller than the window (a small one, with every view
    // that adds to the panel on) and over the scene, the wheel turned by
    // the engine's driver (in pixels, 100 a notch) and as Firefox turns it
    // by hand (in lines, 3 a notch), judged from the program's record:
    // how far the panel is scrolled, and the view's range.
    test('the wheel scrolls a panel taller than the window a notch at a time, down for down; over the scene it zooms', async () => {
        const small = await launch(engine, { width: 1024, height: 768 });
        try {
            await small.goto(`${server.url}?m=s=0;p=0;r=1;v=10111;g=1`);
            const record = () => small.evaluate('JSON.stringify([window.orbitalkick && window.orbitalkick.tools, window.orbitalkick && window.orbitalkick.range])')
                .then((j) => JSON.parse(j));
            // The record once it differs from `last` (or the same after 3 s),
            // and has settled.
            const after = async (last) => {
                for (let i = 0; i < 30 && JSON.stringify(await record()) === JSON.stringify(last); ++i) await small.wait(100);
                await small.wait(300);
                return record();
            };
            let [tools, range] = await after([null, null]);
            for (let i = 0; i < 50 && !(tools && tools.scrollmax > 0); ++i) [tools, range] = await after([tools, range]);
            check(tools && tools.scroll === 0 && tools.scrollmax > 4 * tools.line,
                  `the panel does not start at its top, taller than the window: ${JSON.stringify(tools)}`);
            const [x0, y0, x1, y1] = tools.rect;
            const overpanel = [(x0 + x1) / 2, (y0 + y1) / 2];
            await small.wheel(...overpanel, 100); // a notch towards the user
            const [one] = await after([tools, range]);
            const notch = one.scroll;
            check(notch >= 2 * tools.line && notch <= 8 * tools.line && notch < tools.scrollmax - tools.line,
                  `a notch down scrolled the panel from 0 to ${notch} of ${tools.scrollmax} pixels (a line is ${tools.line})`);
            await small.wheel(...overpanel, 100);
            const [two] = await after([one, range]);
            check(near(two.scroll, 2 * notch, tools.line), `a second notch down scrolled it from ${notch} to ${two.scroll}`);
            // Firefox's own unit: three lines a notch, away from the user.
            await small.evaluate(`document.getElementById('canvas').dispatchEvent(new WheelEvent('wheel', {
                deltaY: -3, deltaMode: 1, clientX: ${overpanel[0]}, clientY: ${overpanel[1]}, bubbles: true, cancelable: true }))`);
            const [back] = await after([two, range]);
            check(near(back.scroll, notch, tools.line), `a notch of 3 lines up scrolled it from ${two.scroll} to ${back.scroll}, not ${notch}`);
            // Over the scene, away from the user: closer, by one notch's step.
            await small.wheel(500, 520, -100);
            const [, closer] = await after([back, range]);
            check(closer < 0.95 * range && closer > 0.85 * range, `a notch up over the scene took the range from ${range} to ${closer}`);
            await small.wheel(500, 520, 100);
            const [still, further] = await after([back, closer]);
            check(near(further, range, 0.01 * range), `a notch down over the scene took the range from ${closer} to ${further}, not back to ${range}`);
            check(still.scroll === back.scroll, `the wheel over the scene scrolled the panel: ${back.scroll} -> ${still.scroll}`);
            const found = await troubles(small);
            check(found.length === 0, found.join('; '));
        } finally {
            await small.close();
        }
    });

    test('no page error, console error or warning, or WebGL error', async () => {
        const found = await troubles(page);
        check(found.length === 0, found.join('; '));
    });

    test('embedded in a course page: ready, a kick with its orbit, the state set again', async () => {
        const host = await servehost((origin) => `${server.url}?host=${origin}&lock=speeds`);
        try {
            await page.goto(host.url);
            const ready = await heard(page.evaluate, page.wait, "(m) => m.type === 'ready'", 0, 'ready');
            check(ready.version === 1, `ready: ${JSON.stringify(ready)}`);
            const send = (fields) => page.evaluate(`window.senddemo(${JSON.stringify(fields)})`);
            const ask = async (fields, type) => {
                const n = await logged(page.evaluate);
                await send(fields);
                return heard(page.evaluate, page.wait, `(m) => m.type === '${type}'`, n, type);
            };
            await send({ type: 'pause' });
            const kick = await ask({ type: 'kick', kick: 'up' }, 'kick');
            check(kick.periapsis > 0 && kick.apoapsis > kick.periapsis && kick.period > 0,
                  `kick: ${JSON.stringify(kick)}`);
            const moment = (await ask({ type: 'state' }, 'state')).moment;
            check(/^k=\d+u;s=\d+;p=1;r=1;v=0000$/.test(moment), `the state: ${moment}`);
            await ask({ type: 'reset' }, 'reset');
            await send({ type: 'moment', moment });
            check((await ask({ type: 'state' }, 'state')).moment === moment, 'the moment set again differs');
            const refused = await ask({ type: 'speed', speed: 'speed-4' }, 'refused');
            check(refused.reason === 'a locked control', `a locked speed: ${JSON.stringify(refused)}`);
        } finally {
            host.close();
        }
    });

    test('a lost drawing context is said in plain words; the demo goes on from where it stopped when it returns', async () => {
        // A kick, time running: the moment to keep.
        await page.key('ArrowUp');
        await page.wait(600);
        const before = await page.evaluate(`(() => {
            window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
            window.__lose.loseContext();
            return [window.orbitalkick.state, window.orbitalkick.iterations];
        })()`);
        await page.wait(600);
        const text = await page.evaluate(`(() => {
            const m = document.getElementById('message');
            return getComputedStyle(m).display === 'none' ? '' : m.textContent;
        })()`);
        check(/taken back the drawing/.test(text), `message: "${text}"`);
        // The loop stands still while the context is gone (the state is the
        // one published at the last frame before the loss, at the latest).
        const during = await page.evaluate('[window.orbitalkick.state, window.orbitalkick.iterations]');
        check(during[1] - before[1] <= 8, `the loop went on while the context was lost: ${before[1]} -> ${during[1]} iterations`);
        const step = Number(during[0].split(' ')[0]);
        const address = await page.evaluate('location.href');
        await page.evaluate('window.__lose.restoreContext()');
        for (let i = 0; ; ++i) {
            await page.wait(200);
            const again = await page.evaluate(`!!window.__lose && window.orbitalkick.frames > 0 &&
                getComputedStyle(document.getElementById('message')).display === 'none'`);
            if (again) break;
            check(i < 75, 'the demo did not come back in the same page');
        }
        // The same page, its loop going on from the step it stopped at
        // (a second later, some 150 steps on), nothing gone wrong on the
        // way, the picture drawn again.
        await page.wait(1000);
        const after = await page.evaluate('[window.orbitalkick.state, location.href]');
        const stepafter = Number(after[0].split(' ')[0]);
        check(after[1] === address, `the page was opened again at ${after[1]}`);
        check(stepafter > step && stepafter < step + 450,
              `step ${stepafter} a second after the context came back, the loop stopped at ${step}`);
        const found = await troubles(page);
        check(found.length === 0, `after the context came back: ${found.join('; ')}`);
        const seen = await shot('restored');
        const sun = find(seen, 'yellow', panels());
        check(sun.n > 50, `central body not seen after the context came back (${sun.n} yellow pixels)`);
        check(find(seen, 'orange', panels()).n > 50, 'the kick\'s arrow is gone after the context came back');
    });

    // Each window size with each link (layout.mjs): the page exactly as wide
    // as the window. The touch sizes are laid out here as any window; a
    // phone's browser, which widens the page to its content, is Chromium's
    // alone (test_page.mjs).
    test('the page as wide as the window at every size, with every link', async () => {
        const bad = [];
        for (const [width, height] of [[1920, 1080], [1366, 768], [1024, 768], [768, 1024], [390, 844]]) {
            const sized = await launch(engine, { width, height });
            try {
                // WebKit's window goes no narrower than about 450 pixels:
                // the page is measured against the window it has.
                const inner = await sized.evaluate('window.innerWidth');
                if (inner !== width) console.log(`     ${engine}: a window of ${width} pixels is ${inner} wide`);
                for (const query of layoutlinks) {
                    await sized.goto(`${server.url}${query}`);
                    const seen = await laidout(sized);
                    if (seen.wide !== seen.inner || seen.inner !== inner || seen.scale !== 1) {
                        bad.push(`${width}x${height} ${query || 'no link'}: ${JSON.stringify(seen)}`);
                    }
                }
            } finally {
                await sized.close();
            }
        }
        check(bad.length === 0, `the page not as wide as the window: ${bad.join('; ')}`);
    });

    const close = async () => {
        if (page) await page.close();
        if (server) server.close();
        page = server = null;
    };
    return { cases, close };
}
