// Reading the demo's picture from screenshots: PNG bytes to pixels, and
// where pixels of the demo's colours lie.
import zlib from 'node:zlib';

// --- PNG screenshots to pixels ------------------------------------------------
export function decodepng(buf) {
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
export const classes = {
    yellow: (r, g, b) => r > 180 && g > 160 && b < 90,                      // central body
    white: (r, g, b) => r > 200 && g > 200 && b > 200,                      // test body
    orange: (r, g, b) => r > 200 && g > 80 && g < 190 && b < 70,            // kick arrow
    // The predicted orbit, not the paler green of the apsides' labels
    // (which stand outward of the orbit and would stretch its extent).
    orbit: (r, g, b) => g > 110 && g > r + 25 && g > b + 25 && b < 0.62 * g,
    trail: (r, g, b) => b > 110 && b > r + 30 && g > r && b >= g,           // trail
    line: (r, g, b) => classes.orbit(r, g, b) || classes.trail(r, g, b),    // either
    collision: (r, g, b) => r > 100 && r < 180 && g < 40 && b < 40,         // collision banner
    escape: (r, g, b) => r > 200 && g > 150 && g < 220 && b < 90,           // escape banner
    goal: (r, g, b) => r > 120 && r - g > 5 && r - g < 45 && g - b > 25 && b > 60, // a goal's circles
};

// Where a class of pixels lies: count, centroid and extent, outside `skip`
// (rectangles, e.g. the readout panel).
export function find(img, cls, skip = []) {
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
