// Measures the page in headless Chromium with software WebGL (SwiftShader):
// steps and frames per second, time to the first frame from file:// (in a
// freshly started browser, and opened again in the same one), the
// page's weight, and the CPU time of all the browser's processes against a
// page that only clears a WebGL 2 canvas of the same size at the same frame
// rate, in alternating rounds.
//
//   node bench.mjs [path/to/orbital-kick.html] [seconds per round]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const pagefile = path.resolve(process.argv[2] || path.join(here, '../../dist/web/orbital-kick.html'));
const seconds = Number(process.argv[3] || 10);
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

// CPU seconds of the browser's process tree: every process below the one
// started with our private profile.
function cputime(profile) {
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
    const roots = [...procs].filter(([, p]) => p.cmd.includes(profile)).map(([pid]) => pid);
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

async function measure(url) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
               '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
        viewport: { width: 1280, height: 1080 },
    });
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.goto(url);
        await page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 2, null,
                                   { timeout: 20000 });
        const firstframe = await page.evaluate(() => window.orbitalkick.firstframe / 1000);
        await page.waitForTimeout(2000);
        const read = () => page.evaluate(() => ({ ...window.orbitalkick }));
        const a = await read(), c0 = cputime(profile);
        await page.waitForTimeout(seconds * 1000);
        const b = await read(), c1 = cputime(profile);
        const dt = b.time - a.time;
        // Opened again in the same browser, whose GPU process is running.
        await page.reload();
        await page.waitForFunction(() => window.orbitalkick && window.orbitalkick.frames > 2, null,
                                   { timeout: 20000 });
        const again = await page.evaluate(() => window.orbitalkick.firstframe / 1000);
        return { steps: (b.iterations - a.iterations) / dt, fps: (b.frames - a.frames) / dt,
                 cpu: (c1 - c0) / seconds, firstframe, again };
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const bytes = fs.statSync(pagefile).size;
const gz = zlib.gzipSync(fs.readFileSync(pagefile), { level: 9 }).length;
console.log(`page: ${(bytes / 1024).toFixed(0)} KiB, ${(gz / 1024).toFixed(0)} KiB gzipped`);

const demo = [], floor = [];
const floorfile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-kick-floor-')), 'clear.html');
for (let r = 0; r < rounds; ++r) {
    const d = await measure(pathToFileURL(pagefile).href);
    demo.push(d);
    fs.writeFileSync(floorfile, clearpage(Math.max(1, Math.round(d.fps))));
    floor.push(await measure(pathToFileURL(floorfile).href));
    console.log(`round ${r + 1}: demo ${d.steps.toFixed(1)} steps/s, ${d.fps.toFixed(1)} fps, ` +
                `CPU ${d.cpu.toFixed(2)}, first frame ${d.firstframe.toFixed(2)} s ` +
                `(${d.again.toFixed(2)} s reopened); ` +
                `clear-only ${floor[r].fps.toFixed(1)} fps, CPU ${floor[r].cpu.toFixed(2)}`);
}
const m = (xs, k) => median(xs.map((x) => x[k]));
console.log(`median: ${m(demo, 'steps').toFixed(1)} steps/s, ${m(demo, 'fps').toFixed(1)} fps, ` +
            `first frame ${m(demo, 'firstframe').toFixed(2)} s (${m(demo, 'again').toFixed(2)} s reopened), CPU ${m(demo, 'cpu').toFixed(2)} ` +
            `vs clear-only ${m(floor, 'cpu').toFixed(2)} (ratio ` +
            `${(m(demo, 'cpu') / m(floor, 'cpu')).toFixed(2)}) at ${m(floor, 'fps').toFixed(1)} fps`);
