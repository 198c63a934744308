// The three browser engines behind one small interface, so one scenario
// runs in each:
//   chromium  Debian's Chromium, headless, software WebGL (SwiftShader),
//             through playwright-core;
//   firefox   Debian's Firefox ESR on Xvfb (headless Firefox offers no
//             WebGL here), through puppeteer-core over WebDriver BiDi;
//   webkit    WebKitGTK's MiniBrowser on Xvfb, through WebKitWebDriver and
//             the W3C WebDriver protocol, spoken here in plain HTTP.
//
// launch(engine, { width, height }) gives a page of that many CSS pixels
// (device pixel ratio 1; in Chromium `touch` and `scale` make it a
// tablet's or a phone's: touch, the mobile viewport, that pixel ratio) with:
//   goto(url) (a demo's page with `probe` asked for: probed below),
//   title(), evaluate(expression), key(name), keydown(name), keyup(name),
//   click(x, y), wheel(x, y, dy) (the pointer to (x, y), then the wheel
//   turned by dy pixels, positive towards the user, as the
//   engine's driver turns it), screenshot() (PNG bytes of the viewport),
//   wait(ms), messages (console and page errors as { level, text }, where the
//   engine's driver reports them), close(), and for measuring, root: the
//   browser's first process, as { pid } or { cmdline } (a text in its
//   command line).
// Key names are the DOM's: 'ArrowUp', 'Digit1', 'KeyA'...
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const engines = ['chromium', 'firefox', 'webkit'];

// The address of the demo's page with `probe` asked for first in its query
// (app/moments/address.h): only so does the page keep the record its tests
// read (window.orbitalkick). Every page of the demo a test opens goes
// through here, by `goto` below or by hand; an address that already asks,
// a course page (/embed.html, whose frame's address asks for itself) and
// about:blank are left as they are.
export function probed(url) {
    const u = String(url);
    const [base, hash = null] = u.split(/#(.*)/s);
    const q = base.indexOf('?');
    const pathpart = q < 0 ? base : base.slice(0, q);
    const query = q < 0 ? '' : base.slice(q + 1);
    if (!/^(https?|file):/.test(pathpart) || pathpart.endsWith('/embed.html') ||
        query.split('&').some((p) => p === 'probe')) return u;
    return `${pathpart}?${['probe', ...(query ? [query] : [])].join('&')}${hash === null ? '' : `#${hash}`}`;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// --- a private X server for the engines that need a display --------------------
let xvfb = null;
async function display() {
    if (xvfb) return xvfb.name;
    const proc = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
    const name = await new Promise((ok, fail) => {
        let out = '';
        proc.stdout.on('data', (d) => {
            out += d;
            if (out.includes('\n')) ok(`:${out.trim()}`);
        });
        proc.on('exit', () => fail(new Error('Xvfb did not start')));
    });
    xvfb = { proc, name };
    return name;
}

export function shutdown() {
    if (xvfb) xvfb.proc.kill();
    xvfb = null;
}

// A DOM key name as a key of the engines' input: the character it types,
// or the WebDriver code point of a named key.
const webdriverkeys = {
    ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014',
    Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Space: ' ', PageDown: '\uE00F', End: '\uE010',
    Numpad1: '\uE01B',
};
function typed(name) {
    if (webdriverkeys[name]) return webdriverkeys[name];
    const m = /^(?:Digit|Key)(.)$/.exec(name);
    if (m) return m[1].toLowerCase();
    throw new Error(`no key ${name}`);
}

// The pointer arrives, presses and lets go in separate frames, as a hand
// does: a click whose events all fall between two frames of a slow
// software renderer can be lost.
const clickpause = 120;

// Playwright's and Puppeteer's pages speak alike, but for the wheel's
// arguments: `wheel(page, dy)` turns it.
function drive(page, messages, root, close, wheel) {
    page.on('pageerror', (e) => messages.push({ level: 'error', text: `uncaught: ${e.message}` }));
    page.on('console', (m) => messages.push({ level: m.type(), text: m.text() }));
    return {
        messages, root, close,
        goto: (url) => page.goto(probed(url)),
        title: () => page.title(),
        evaluate: (expr) => page.evaluate(expr),
        key: (name) => page.keyboard.press(name),
        keydown: (name) => page.keyboard.down(name),
        keyup: (name) => page.keyboard.up(name),
        async click(x, y) {
            await page.mouse.move(x, y);
            await sleep(clickpause);
            await page.mouse.down();
            await sleep(clickpause);
            await page.mouse.up();
        },
        async wheel(x, y, dy) {
            await page.mouse.move(x, y);
            await sleep(clickpause);
            await wheel(page, dy);
        },
        screenshot: async () => Buffer.from(await page.screenshot()),
    };
}

// --- Chromium -------------------------------------------------------------------
async function launchchromium({ width, height, touch = false, scale = 1 }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
               '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
        viewport: { width, height },
        // A tablet's or a phone's screen where asked: touch, the mobile
        // viewport and its pixel ratio.
        ...(touch ? { hasTouch: true, isMobile: true } : {}),
        deviceScaleFactor: scale,
        locale: 'en-US', // the page in English, whatever the machine's language
    });
    const page = context.pages()[0] || (await context.newPage());
    return drive(page, [], { cmdline: profile }, async () => {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }, (p, dy) => p.mouse.wheel(0, dy));
}

// --- Firefox --------------------------------------------------------------------
async function launchfirefox({ width, height }) {
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: false,
        env: { ...process.env, DISPLAY: await display(), MOZ_HEADLESS: '' },
        extraPrefsFirefox: { 'webgl.force-enabled': true, 'intl.accept_languages': 'en-US' },
        defaultViewport: { width, height, deviceScaleFactor: 1 },
    });
    const page = (await browser.pages())[0] || (await browser.newPage());
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    return drive(page, [], { pid: browser.process().pid }, () => browser.close(),
                 (p, dy) => p.mouse.wheel({ deltaY: dy }));
}

// --- WebKit -----------------------------------------------------------------------
const minibrowser = () => process.env.MINIBROWSER ||
    ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/libexec/webkit2gtk-4.1/MiniBrowser']
        .find((p) => fs.existsSync(p));

async function freeport() {
    const s = net.createServer();
    await new Promise((ok) => s.listen(0, '127.0.0.1', ok));
    const { port } = s.address();
    await new Promise((ok) => s.close(ok));
    return port;
}

async function launchwebkit({ width, height }) {
    const port = await freeport();
    // The driver shows no console: the scenario's recorder in the page keeps
    // what the page reports.
    const driver = spawn(process.env.WEBKITWEBDRIVER || 'WebKitWebDriver', [`--port=${port}`],
                         { env: { ...process.env, DISPLAY: await display(), LANGUAGE: 'en' }, stdio: 'ignore' });
    const messages = [];
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, route, body) => {
        const res = await fetch(base + route, {
            method, headers: { 'Content-Type': 'application/json' },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const json = await res.json();
        if (!res.ok) throw new Error(`WebDriver ${route}: ${json.value && json.value.message}`);
        return json.value;
    };
    for (let i = 0; ; ++i) {
        try {
            await call('GET', '/status');
            break;
        } catch (e) {
            if (i > 100) throw new Error('WebKitWebDriver did not start');
            await sleep(100);
        }
    }
    const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': {
            binary: minibrowser(),
            args: ['--automation', '--enable-webgl=true'],
        },
    } } });
    const s = (route) => `/session/${session.sessionId}${route}`;
    const actions = (list) => call('POST', s('/actions'), { actions: list });
    const keys = (...seq) => actions([{ type: 'key', id: 'keyboard', actions: seq }]);
    let wheeled = 0; // the wheel's deltas so far
    const evaluate = (expr) => call('POST', s('/execute/sync'), {
        script: typeof expr === 'function' ? `return (${expr})()` : `return (${expr})`, args: [] });
    // The window's outer size that gives the wanted viewport.
    await call('POST', s('/window/rect'), { width, height });
    for (let i = 0; i < 3; ++i) {
        const [w, h] = await evaluate('[window.innerWidth, window.innerHeight]');
        if (w === width && h === height) break;
        const rect = await call('GET', s('/window/rect'));
        await call('POST', s('/window/rect'), { width: rect.width + width - w, height: rect.height + height - h });
    }
    return {
        messages,
        root: { pid: driver.pid },
        goto: (url) => call('POST', s('/url'), { url: probed(url) }),
        title: () => call('GET', s('/title')),
        evaluate,
        key: (name) => keys({ type: 'keyDown', value: typed(name) }, { type: 'keyUp', value: typed(name) }),
        keydown: (name) => keys({ type: 'keyDown', value: typed(name) }),
        keyup: (name) => keys({ type: 'keyUp', value: typed(name) }),
        click: (x, y) => actions([{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
                      { type: 'pause', duration: clickpause }, { type: 'pointerDown', button: 0 },
                      { type: 'pause', duration: clickpause }, { type: 'pointerUp', button: 0 }],
        }]),
        // The driver takes a scroll's delta for where the wheel is to be
        // and turns it by the difference from where it was.
        async wheel(x, y, dy) {
            await actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                             actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 }] }]);
            await sleep(clickpause);
            wheeled += dy;
            await actions([{ type: 'wheel', id: 'wheel', actions: [
                { type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY: wheeled, duration: 0 }] }]);
        },
        screenshot: async () => Buffer.from(await call('GET', s('/screenshot')), 'base64'),
        async close() {
            try {
                await call('DELETE', s(''));
            } finally {
                driver.kill();
            }
        },
    };
}

export async function launch(engine, size = { width: 1280, height: 1080 }) {
    const open = { chromium: launchchromium, firefox: launchfirefox, webkit: launchwebkit }[engine];
    if (!open) throw new Error(`no engine ${engine}`);
    const page = await open(size);
    page.engine = engine;
    page.wait = sleep;
    return page;
}
