// The screen matrix in the page: on every screen a learner may have (the
// tablet's and the phone's with touch), in both themes and four languages,
// and in four states (at the start, after one Up, after two Ups and Whole
// orbit, with every view and a goal on after a Left kick), nothing the demo
// exists to show lies under a panel: the bodies, the predicted orbit's
// points, the kick arrow, the goal's circles and every label stay outside
// the readout, the teaching tools, the legend and the banners; no text is
// clipped (window.orbitalkick.misfits); the page is as wide as its
// viewport; the control Tab rings is in view. Judged from the page's own
// record of what it drew where (window.orbitalkick.layout,
// app/display/layoutrecord.h), checked against the picture: inside the
// tools' and the legend's rectangles the panel's colour, just outside not,
// and the central body's colour at its centre. The page loads once per
// screen, theme and language and is stepped through the states by keys
// and its controls. The full matrix runs in Chromium, a diagonal of it in
// Firefox and WebKit; the judgement is tests/e2e/screenmatrix.py's, the
// window tests' twin of this file.
//
// A screen's state that fails today is listed in knownfailures: reported,
// not failed; an entry whose state passes fails the run, so the list only
// shrinks.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './engines.mjs';
import { decodepng } from './pixels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

export const screens = [
    { width: 1920, height: 1080 }, { width: 1280, height: 1080 }, { width: 1366, height: 768 },
    { width: 1024, height: 768 }, { width: 768, height: 1024, touch: true },
    { width: 390, height: 844, touch: true, scale: 2 },
];
// Each theme as a moment's views (app/moments/moment.h): time stopped at the start.
export const themes = { dark: '0000', projector: '0100' };
export const languages = ['en', 'de', 'zh', 'qps'];
export const states = ['start', 'one Up', 'two Ups and Whole orbit', 'views and a goal after Left'];

// What fails today, each "WxH/state" (in every theme and language) or
// "WxH theme language/state": reported, not failed. Empty once the scene
// has its own rectangle beside the panels.
export const knownfailures = new Set([
    '1280x1080/start', // the orbit under the readout (the pseudo-language's wider panel)
    '1280x1080/one Up', // the orbit under the readout
    '1280x1080/views and a goal after Left', // the goal's circles under the readout and the tools
    '1366x768/one Up', // the orbit under the readout
    '1366x768/views and a goal after Left', // the goal's circles and the orbit under the panels
    '1024x768/start', // the orbit under the readout; in the pseudo-language both bodies under the panels
    '1024x768/one Up', // the orbit and the bodies under the panels, the kick arrow under the tools
    '1024x768/two Ups and Whole orbit', // the bodies, the kick arrow and the orbit under the panels
    '1024x768/views and a goal after Left', // the goal's circles under every panel, the bodies and the orbit under the panels
    '768x1024/start', // the test body and the orbit under the tools
    '768x1024/one Up', // the bodies, the kick arrow and the orbit under the tools
    '768x1024/two Ups and Whole orbit', // the bodies and the kick arrow under the tools
    '768x1024/views and a goal after Left', // the test body, the arrow, the orbit and the goal's circles under the tools
    '390x844/start', // texts that do not fit in the pseudo-language
    '390x844/one Up', // texts that do not fit in the pseudo-language
    '390x844/two Ups and Whole orbit', // the tools, opened by Whole orbit, over the bodies, the arrow and the orbit
    '390x844/views and a goal after Left', // the tools over the bodies, the arrow, the orbit and the goal's circles
]);

// How far a thing may reach under a panel's edge, in CSS pixels: the
// panels' and labels' edges are rounded to whole pixels.
const tolerance = 2;
const inner = ([x0, y0, x1, y1], by = tolerance) => [x0 + by, y0 + by, x1 - by, y1 - by];
const inside = ([x, y], [x0, y0, x1, y1]) => x >= x0 && x <= x1 && y >= y0 && y <= y1;
const overlaps = (a, b) => Math.min(a[2], b[2]) > Math.max(a[0], b[0]) && Math.min(a[3], b[3]) > Math.max(a[1], b[1]);
const under = ([x, y, r], [x0, y0, x1, y1]) =>
    Math.hypot(Math.max(x0 - x, 0, x - x1), Math.max(y0 - y, 0, y - y1)) < r;

// What of the record lies under a panel: one line each.
export function problems(record) {
    const found = [];
    for (const panel of record.panels) {
        const name = panel.name, rect = inner(panel.rect);
        for (const { name: body, at } of record.bodies) {
            if (under(at, rect)) found.push(`the ${body} at (${at[0].toFixed(0)}, ${at[1].toFixed(0)}) under the ${name}`);
        }
        const orbit = record.orbit.filter((p) => inside(p, rect));
        if (orbit.length) found.push(`${orbit.length} of ${record.orbit.length} orbit points under the ${name}`);
        record.arrow.forEach((p, i) => {
            if (inside(p, rect)) found.push(`the kick arrow's ${i === 0 ? 'tail' : 'tip'} under the ${name}`);
        });
        const goals = record.goals.filter((p) => inside(p, rect));
        if (goals.length) found.push(`${goals.length} of ${record.goals.length} goal circle points under the ${name}`);
        for (const label of record.labels) {
            if (overlaps(label.rect, rect)) found.push(`the ${label.name} label under the ${name}`);
        }
    }
    return found;
}

// A colour of app/scene/palette.h's palette for `theme`, as 0-255.
function palettecolour(theme, name) {
    const text = fs.readFileSync(path.join(here, '../../app/scene/palette.h'), 'utf8');
    const block = text.slice(text.indexOf(`inline constexpr Palette ${theme}palette`));
    const m = new RegExp(`\\.${name}\\{([0-9.]+)F, ([0-9.]+)F, ([0-9.]+)F\\}`).exec(block);
    return m.slice(1).map((v) => Math.round(parseFloat(v) * 255));
}
const near = (a, b, tol = 8) => a.every((v, i) => Math.abs(v - b[i]) <= tol);

// The record against the picture: inside the named panel, near its left
// edge (in its padding), the panel's colour; just outside its left and
// right edges (where neither off the page nor under another panel or
// label) not. `pixel(x, y)` gives the picture's colour at CSS pixels. A
// panel folded to its title bar has the colour `folded` instead.
export function panelpixels(record, name, pixel, colour, width, height, folded = null) {
    const own = record.panels.find((p) => p.name === name);
    if (!own) return [`no ${name} in the record`];
    const [x0, y0, x1, y1] = own.rect;
    if (y1 - y0 < 60 && folded) colour = folded; // folded to its title bar
    const wrong = [];
    for (const f of [0.3, 0.5, 0.7]) {
        const [x, y] = [x0 + 4, y0 + (y1 - y0) * f], got = pixel(x, y);
        if (!near(got, colour)) wrong.push(`inside the ${name} at (${x.toFixed(0)}, ${y.toFixed(0)}): ${got}, not the panel's ${colour}`);
    }
    const others = [...record.panels.filter((p) => p !== own), ...record.labels].map((p) => inner(p.rect, -3));
    for (const f of [0.3, 0.5, 0.7]) {
        for (const x of [x0 - 5, x1 + 5]) {
            const y = y0 + (y1 - y0) * f;
            if (x < 0 || y < 0 || x >= width || y >= height || others.some((r) => inside([x, y], r))) continue;
            const got = pixel(x, y);
            if (near(got, colour, 3)) wrong.push(`outside the ${name} at (${x.toFixed(0)}, ${y.toFixed(0)}): the panel's colour ${got}`);
        }
    }
    return wrong;
}

// The page's record once `condition` holds and it has stood still a moment
// (the page publishes it each time it changes), after `before` (a record's
// text) unless that is null.
async function settle(page, condition, what, before = null, timeout = 20000) {
    const end = Date.now() + timeout;
    let last = null, since = Date.now();
    while (Date.now() < end) {
        const text = await page.evaluate('JSON.stringify((window.orbitalkick || {}).layout || null)');
        if (text !== last) {
            last = text;
            since = Date.now();
        }
        if (last !== 'null' && last !== before && Date.now() - since > 400) {
            const record = JSON.parse(last);
            if (condition(record)) return record;
        }
        await page.wait(50);
    }
    throw new Error(`no record with ${what}: ${String(last).slice(0, 300)}`);
}

// `keys` pressed, then the record they changed once it meets `condition`.
async function after(page, keys, condition, what) {
    const before = await page.evaluate('JSON.stringify((window.orbitalkick || {}).layout || null)');
    for (const k of keys) await page.key(k);
    return settle(page, condition, what, before);
}

// A control of the teaching tools pressed: clicked where the page says it
// stands, or on a touch screen or where the panel does not show it
// (folded, scrolled away) through the page's own control for it, by
// keyboard; then, once `done` (an expression) holds, the record as it
// settles.
async function press(page, id, done, touch) {
    const at = await page.evaluate(`(window.orbitalkick.controls || {})[${JSON.stringify(id)}] || null`);
    const [width, height] = await page.evaluate('[window.innerWidth, window.innerHeight]');
    if (!touch && at && at[0] > 0 && at[1] > 0 && at[0] < width && at[1] < height) {
        await page.click(at[0], at[1]);
    } else {
        await page.evaluate(`document.querySelector('[data-control="${id}"]').focus()`);
        await page.key('Enter');
    }
    const end = Date.now() + 10000;
    while (!(await page.evaluate(done))) {
        if (Date.now() > end) throw new Error(`${id} was pressed, and ${done} did not come true`);
        await page.wait(50);
    }
    return settle(page, () => true, `${id} pressed`);
}
const checked = (id) => `document.querySelector('[data-control="${id}"]').getAttribute('aria-checked') === 'true'`;

// Every state on one screen, theme and language: { found: {state: [lines]}, checks: [lines] }.
export async function runscreen(engine, url, screen, theme, language, shots) {
    const { width, height } = screen;
    const page = await launch(engine, screen);
    const found = {}, checks = [];
    const name = `${engine}-${width}x${height}-${theme}-${language}`;
    try {
        await page.goto(`${url}?m=s=0;p=1;r=1;v=${themes[theme]}&lang=${language}`);
        const start = await settle(page, (r) => r.orbit.length > 0 && r.panels.length > 0, 'the start orbit');
        found.start = problems(start);
        // The page no wider than its viewport, and no text clipped.
        const [scrollwidth, innerwidth] = await page.evaluate('[document.documentElement.scrollWidth, window.innerWidth]');
        if (scrollwidth !== innerwidth) found.start.push(`the page is ${scrollwidth} wide in a viewport of ${innerwidth}`);
        const misfits = async (state) => {
            const m = await page.evaluate('window.orbitalkick.misfits || []');
            if (m.length) found[state].push(`texts that do not fit: ${m.join(' | ')}`);
        };
        await misfits('start');
        if (theme === 'dark' && language === 'en' || engine !== 'chromium') {
            const png = await page.screenshot();
            fs.writeFileSync(path.join(shots, `matrix-${name}.png`), png);
            const img = decodepng(png), k = img.width / width;
            const pixel = (x, y) => {
                const i = (Math.floor(y * k) * img.width + Math.floor(x * k)) * 3;
                return [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]];
            };
            const panel = palettecolour(theme, 'panel');
            checks.push(...panelpixels(start, 'tools', pixel, panel, width, height, palettecolour(theme, 'titlebar')),
                        ...panelpixels(start, 'legend', pixel, panel, width, height));
            // The central body where the record has it, unless under a panel.
            const sun = (start.bodies.find((b) => b.name === 'central body') || {}).at;
            if (sun && !start.panels.some((p) => under(sun, p.rect))) {
                const got = pixel(sun[0], sun[1]), want = palettecolour(theme, 'm2');
                // Lit, the sphere's centre is its colour brightened or dimmed a little.
                if (!near(got, want, 40)) checks.push(`the central body's centre at (${sun[0].toFixed(0)}, ${sun[1].toFixed(0)}) is ${got}, not near ${want}`);
            }
        }
        found['one Up'] = problems(await after(page, ['ArrowUp'], (r) => r.arrow.length > 0, 'the kick arrow'));
        await misfits('one Up');
        await after(page, ['ArrowUp'], (r) => r.arrow.length > 0, 'the second kick');
        const range = await page.evaluate('window.orbitalkick.range');
        found['two Ups and Whole orbit'] = problems(await press(page, 'whole', `window.orbitalkick.range !== ${range}`, screen.touch));
        await misfits('two Ups and Whole orbit');
        await after(page, ['Digit1'], (r) => r.arrow.length === 0, 'the start again');
        for (const view of ['preview', 'vectors', 'energy', 'goals']) await press(page, view, checked(view), screen.touch);
        const last = await after(page, ['ArrowLeft'], (r) => r.arrow.length > 0 && r.goals.length > 0,
                                 'the arrow and the goal\'s circles');
        const state = 'views and a goal after Left';
        found[state] = problems(last);
        await misfits(state);
        fs.writeFileSync(path.join(shots, `matrix-${name}-views.png`), await page.screenshot());
        // The control Tab rings from the scene, and the last control, in
        // view. (WebKit's driver gives the first control the focus the
        // page's own way, as Tab does; Firefox on its private X server,
        // its window never the active one, sends the page no focus events
        // at all, so there the focus is left to the other engines.)
        if (engine !== 'firefox') try {
            await page.evaluate('document.getElementById("canvas").focus()');
            const ids = await page.evaluate('[...document.querySelectorAll("[data-control]")].map((b) => b.getAttribute("data-control"))');
            let first;
            if (engine === 'chromium') {
                first = await after(page, ['Tab'], (r) => r.focus !== null, 'a control focused by Tab');
            } else {
                await page.evaluate(`document.querySelector('[data-control="${ids[0]}"]').focus()`);
                first = await settle(page, (r) => r.focus !== null, `${ids[0]} focused`);
            }
            await page.evaluate(`document.querySelector('[data-control="${ids[ids.length - 1]}"]').focus()`);
            const final = await settle(page, (r) => r.focus !== null && r.focus.name !== first.focus.name,
                                       `${ids[ids.length - 1]} focused`);
            for (const r of [first, final]) {
                const [x0, y0, x1, y1] = r.focus.rect;
                if (x0 < -1 || y0 < -1 || x1 > width + 1 || y1 > height + 1) {
                    found[state].push(`the focused ${r.focus.name} at ${r.focus.rect.map(Math.round)} is not in view`);
                }
            }
        } catch (e) {
            found[state].push(`the focus not followed: ${e.message.slice(0, 200)}`);
        }
    } finally {
        await page.close();
    }
    return { found, checks };
}

const known = ({ width, height }, theme, language, state) =>
    knownfailures.has(`${width}x${height}/${state}`) || knownfailures.has(`${width}x${height} ${theme} ${language}/${state}`);

// Runs `runs` ([screen, theme, language] each) in `engine`, `jobs` pages at
// once; throws with every failure not known, or, when `runs` is the whole
// matrix, a known one that passed.
export async function matrix(engine, url, runs, shots, jobs, whole = engine === 'chromium') {
    const began = Date.now();
    const results = new Map();
    let next = 0;
    const worker = async () => {
        while (next < runs.length) {
            const run = runs[next++];
            try {
                results.set(run, await runscreen(engine, url, ...run, shots));
            } catch (e) {
                results.set(run, { found: Object.fromEntries(states.map((s) => [s, [`not run: ${e.message}`]])), checks: [] });
            }
        }
    };
    await Promise.all(Array.from({ length: Math.min(jobs, runs.length) }, worker));
    const failures = [], reported = [];
    const unfixed = new Set();
    for (const run of runs) {
        const [screen, theme, language] = run, { found, checks } = results.get(run);
        const name = `${screen.width}x${screen.height} ${theme} ${language}`;
        failures.push(...checks.map((c) => `${name}: the record disagrees with the picture: ${c}`));
        for (const state of states) {
            const lines = found[state] || ['not reached'];
            if (lines.length) {
                unfixed.add(`${screen.width}x${screen.height}/${state}`);
                unfixed.add(`${name}/${state}`);
            }
            (known(screen, theme, language, state) ? reported : failures).push(...lines.map((l) => `${name}/${state}: ${l}`));
        }
    }
    console.log(`     screen matrix in ${engine}: ${runs.length} pages, ${states.length} states each, ` +
                `${((Date.now() - began) / 1000).toFixed(0)} s`);
    for (const line of reported) console.log(`     known failure: ${line}`);
    // Only the whole matrix can say that a known failure has gone: a
    // diagonal leaves out the themes and languages it may fail in.
    const passing = whole ? [...knownfailures].filter((k) => !unfixed.has(k)) : [];
    if (failures.length) throw new Error(`${failures.length} failures:\n${failures.join('\n')}`);
    if (passing.length) throw new Error(`known failures that now pass (take them off the list): ${passing.join(', ')}`);
}

// The runs: every screen, theme and language in Chromium; in Firefox and
// WebKit a diagonal, each screen without touch once, theme and language
// taking turns.
export function runsfor(engine) {
    const all = [];
    for (const s of screens) for (const t of Object.keys(themes)) for (const l of languages) all.push([s, t, l]);
    if (engine === 'chromium') return all;
    return screens.filter((s) => !s.touch).map((s, i) => [s, Object.keys(themes)[i % 2], languages[i % languages.length]]);
}
