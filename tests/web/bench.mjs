// Measures the page in each browser engine with software rendering
// (Chromium: SwiftShader; Firefox and WebKit: Mesa's llvmpipe on Xvfb):
// steps and frames per second, time from navigation to the first drawn
// frame (in a freshly started browser, and opened again in the same,
// warm, one), and the CPU time of all the browser's processes against a
// page that only clears a WebGL 2 canvas of the same size at the same
// frame rate, in alternating rounds in the same engine. Also the page's
// weight.
//
//   node bench.mjs [--speed=x4|--speed=x16] [path/to/orbital-kick.html] [seconds per round] [engine,...]
//   node bench.mjs --limit [path/to/orbital-kick.html] [engine,...]
//   node bench.mjs --moments [path/to/orbital-kick.html] [engine,...]
//
// `--limit` measures only the time to the first frame for the longest link
// the moment's reader accepts (200 kicks, 1,000,000 steps, all replayed
// before the first frame) beside the plain page, in a fresh browser.
//
// `--moments` embeds the demo in the example course page (from another
// origin on the same host) and sends it none (the floor), 1, 20 and 59 moments of a million
// steps at once, then asks for the state (59 and the state: as many
// messages as the demo takes in a second): the longest gap between the
// course page's animation frames meanwhile, and the time until the state
// came back, median of three rounds each in a fresh browser.
//
// `--speed` opens the page at four or sixteen times the full pace (600 or
// 2400 steps a second), through a moment's link (app/moments/moment.h).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { engines, launch, shutdown } from './engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const speedarg = process.argv.find((a) => a.startsWith('--speed='));
const speed = speedarg ? speedarg.slice('--speed='.length) : null;
if (speed !== null && speed !== 'x4' && speed !== 'x16') throw new Error('--speed takes x4 or x16');
const limit = process.argv.includes('--limit');
const moments = process.argv.includes('--moments');
const args = process.argv.filter((a) => a !== speedarg && a !== '--limit' && a !== '--moments');
const pagefile = path.resolve(args[2] || path.join(here, '../../dist/web/orbital-kick.html'));
const seconds = Number(args[3] || 10);
const chosen = args[4] ? args[4].split(',') : engines;
const rounds = 3;
const ticks = 100; // clock ticks per second in /proc

// The floor: clears the whole canvas, at the device pixel ratio, no faster
// than `fps` frames a second.
const clearpage = (fps) => `<!doctype html><html><head><style>
html,body{margin:0;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
const gl = c.getContext('webgl2', { alpha: false, antialias: false });
const s = window.orbitalkick = { frames: 0, iterations: 0, time: 0 };
let next = 0;
function frame(t) {
  requestAnimationFrame(frame);
  if (t < next) return;
  next = Math.max(next + 1000 / ${fps}, t - 1000 / ${fps});
  const w = Math.round(innerWidth * devicePixelRatio), h = Math.round(innerHeight * devicePixelRatio);
  if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
  gl.viewport(0, 0, w, h);
  gl.clearColor(0.02, 0.027, 0.07, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  s.frames++; s.time = performance.now() / 1000;
  if (s.firstframe === undefined) s.firstframe = performance.now();
}
requestAnimationFrame(frame);
</script></body></html>`;

// CPU seconds of the browser's process tree: `root` (see engines.mjs) and
// every process below it.
function cputime(root) {
    const procs = new Map();
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
            const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            procs.set(pid, { ppid: f[1], cpu: (Number(f[11]) + Number(f[12])) / ticks, cmd });
        } catch {
            // gone meanwhile
        }
    }
    const roots = root.pid ? [String(root.pid)]
        : [...procs].filter(([, p]) => p.cmd.includes(root.cmdline)).map(([pid]) => pid);
    const tree = new Set(roots);
    let grown = true;
    while (grown) {
        grown = false;
        for (const [pid, p] of procs) {
            if (!tree.has(pid) && tree.has(p.ppid)) { tree.add(pid); grown = true; }
        }
    }
    let total = 0;
    for (const pid of tree) total += procs.get(pid).cpu;
    return total;
}

const state = (page) => page.evaluate('({ ...window.orbitalkick })');
async function running(page) {
    for (let i = 0; i < 200; ++i) {
        const s = await state(page);
        if (s && s.frames > 2) return s;
        await page.wait(100);
    }
    throw new Error('the page draws no frames');
}

async function measure(engine, url) {
    const page = await launch(engine);
    try {
        await page.goto(url);
        const firstframe = (await running(page)).firstframe / 1000;
        await page.wait(2000);
        const a = await state(page), c0 = cputime(page.root);
        await page.wait(seconds * 1000);
        const b = await state(page), c1 = cputime(page.root);
        const dt = b.time - a.time;
        // Opened again in the same browser, now warm.
        await page.goto('about:blank');
        await page.goto(url);
        const again = (await running(page)).firstframe / 1000;
        return { steps: (b.iterations - a.iterations) / dt, fps: (b.frames - a.frames) / dt,
                 cpu: (c1 - c0) / seconds, firstframe, again };
    } finally {
        await page.close();
    }
}

const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)];

if (limit) {
    // The longest link: 200 kicks, the last at the step limit, every
    // number as long as it may be.
    const kicks = Array.from({ length: 200 }, (_, i) => `${1000000 - 199 + i}${'udlr'[i % 4]}`);
    const link = `?m=k=${kicks.join(',')};s=1000000;p=0;r=1;v=0000`;
    // The first frame, and when the page first showed how far the replay
    // had come (the first frame where it showed none).
    const firstframe = async (engine, url) => {
        const page = await launch(engine);
        try {
            await page.goto(url);
            const s = await running(page);
            return { frame: s.firstframe / 1000, shown: (s.replayshown ?? s.firstframe) / 1000 };
        } finally {
            await page.close();
        }
    };
    const engineslist = args[3] ? args[3].split(',') : engines;
    console.log(`the link: ${link.length - 3} characters`);
    console.log('| engine | first frame, plain page | the longest link: progress shown | its first frame |');
    console.log('|---|---|---|---|');
    for (const engine of engineslist) {
        const plain = [], long = [];
        for (let r = 0; r < rounds; ++r) {
            plain.push(await firstframe(engine, pathToFileURL(pagefile).href));
            long.push(await firstframe(engine, pathToFileURL(pagefile).href + link));
        }
        const m = (xs, k) => median(xs.map((x) => x[k])).toFixed(2);
        console.log(`| ${engine} | ${m(plain, 'frame')} s | ${m(long, 'shown')} s | ${m(long, 'frame')} s |`);
    }
    shutdown();
    process.exit(0);
}
if (moments) {
    const { serve } = await import('./scenario.mjs');
    const { servehost } = await import('./embedding.mjs');
    const demo = await serve(pagefile);
    const host = await servehost((origin) => `${demo.url}?host=${origin}`);
    const once = async (engine, count) => {
        const page = await launch(engine);
        try {
            await page.goto(host.url);
            for (let i = 0; ; ++i) {
                if (await page.evaluate("(window.embedlog || []).some((m) => m.type === 'ready')")) break;
                if (i > 300) throw new Error('the demo never said it was ready');
                await page.wait(100);
            }
            await page.wait(1000);
            await page.evaluate(`(() => {
                window.benchresult = null;
                const done = (r) => { window.benchresult = r; };
                const w = document.getElementById('demo').contentWindow, o = new URL(document.getElementById('demo').src).origin;
                const n = window.embedlog.length, start = performance.now();
                let last = start, gap = 0;
                const frame = (t) => {
                    gap = Math.max(gap, t - last);
                    last = t;
                    if (window.embedlog.slice(n).some((m) => m.type === 'state')) {
                        done({ gap, took: performance.now() - start });
                    } else {
                        requestAnimationFrame(frame);
                    }
                };
                requestAnimationFrame(frame);
                for (let i = 0; i < ${count}; ++i) {
                    w.postMessage({ version: 1, type: 'moment', moment: 'k=' + (1000 + i) + 'u;s=1000000;p=1;r=1;v=0000' }, o);
                }
                w.postMessage({ version: 1, type: 'state' }, o);
            })()`);
            for (let i = 0; i < 600; ++i) {
                const r = await page.evaluate('window.benchresult');
                if (r) return r;
                await page.wait(100);
            }
            throw new Error(`the state never came back: ${JSON.stringify(await page.evaluate('window.embedlog'))}`);
        } finally {
            await page.close();
        }
    };
    const engineslist = args[3] ? args[3].split(',') : engines;
    console.log('| engine | moments at once | longest gap between the course page\'s frames | the state back after |');
    console.log('|---|---|---|---|');
    for (const engine of engineslist) {
        for (const count of [0, 1, 20, 59]) { // 59 and the state: the most a second takes
            const r = [];
            for (let i = 0; i < rounds; ++i) r.push(await once(engine, count));
            const m = (k) => median(r.map((x) => x[k]));
            console.log(`| ${engine} | ${count} | ${m('gap').toFixed(0)} ms | ${(m('took') / 1000).toFixed(2)} s |`);
        }
    }
    demo.close();
    host.close();
    shutdown();
    process.exit(0);
}
const bytes = fs.statSync(pagefile).size;
const gz = zlib.gzipSync(fs.readFileSync(pagefile), { level: 9 }).length;
console.log(`page: ${(bytes / 1024).toFixed(0)} KiB, ${(gz / 1024).toFixed(0)} KiB gzipped`);

const floorfile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-floor-')), 'clear.html');
const table = [];
for (const engine of chosen) {
    const demo = [], floor = [];
    for (let r = 0; r < rounds; ++r) {
        const d = await measure(engine, pathToFileURL(pagefile).href +
                                        (speed ? `?m=s=0;p=0;r=${speed};v=0000` : ''));
        demo.push(d);
        fs.writeFileSync(floorfile, clearpage(Math.max(1, Math.round(d.fps))));
        floor.push(await measure(engine, pathToFileURL(floorfile).href));
        console.log(`${engine} round ${r + 1}: demo ${d.steps.toFixed(1)} steps/s, ${d.fps.toFixed(1)} fps, ` +
                    `CPU ${d.cpu.toFixed(2)}, first frame ${d.firstframe.toFixed(2)} s ` +
                    `(${d.again.toFixed(2)} s warm); ` +
                    `clear-only ${floor[r].fps.toFixed(1)} fps, CPU ${floor[r].cpu.toFixed(2)}`);
    }
    const m = (xs, k) => median(xs.map((x) => x[k]));
    table.push(`| ${engine} | ${m(demo, 'steps').toFixed(1)} | ${m(demo, 'fps').toFixed(1)} | ` +
               `${m(demo, 'firstframe').toFixed(2)} s | ${m(demo, 'again').toFixed(2)} s | ` +
               `${m(demo, 'cpu').toFixed(2)} | ${m(floor, 'cpu').toFixed(2)} | ` +
               `${(m(demo, 'cpu') / m(floor, 'cpu')).toFixed(2)} |`);
}
shutdown();
console.log('\nmedians of ' + rounds + ' rounds of ' + seconds + ' s; CPU in cores (1.00 = one core busy)');
console.log('| engine | steps/s | frames/s | first frame, new browser | first frame, warm | CPU | CPU clear-only | ratio |');
console.log('|---|---|---|---|---|---|---|---|');
for (const line of table) console.log(line);
