// The page's layout width against the window's: what is hidden for
// screen readers (the readout's table, the summary) or off the screen must
// never make the page wider, which a phone's browser answers by shrinking
// the whole page, its buttons with it.

// The addresses tried, after the page's own: no link, each built-in goal
// (their rows in the readout's table) and every view on.
export const layoutlinks = [
    '',
    ...[1, 2, 3, 4, 5, 6, 7].map((g) => `?m=s=0;p=1;r=1;v=00001;g=${g}`),
    '?m=s=0;p=1;r=1;v=111111;g=7',
];

// Once the page has filled its table (rows with the goal's, set once a
// second): how wide its layout is, the window's width and the pinch zoom.
// `page` is any engine's (engines.mjs) or Playwright's page.
export async function laidout(page, sleep = (ms) => new Promise((r) => setTimeout(r, ms))) {
    // However long a busy machine takes to start the page: a state awaited,
    // not a time judged.
    const until = Date.now() + 60000;
    while (!(await page.evaluate('!!(window.orbitalkick && window.orbitalkick.frames >= 1 && document.querySelector("table tbody tr"))'))) {
        if (Date.now() > until) throw new Error('the page filled no table in 60 s');
        await sleep(100);
    }
    await sleep(1500); // the table's next rows, and the summary's
    return page.evaluate('({ wide: document.documentElement.scrollWidth, inner: window.innerWidth, ' +
                         'scale: window.visualViewport ? window.visualViewport.scale : 1 })');
}
