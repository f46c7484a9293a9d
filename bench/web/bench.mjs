// The web table: the game's page against the floor page, both served from
// this process on 127.0.0.1 and measured the same way in headless chromium.
//   node bench.mjs GAME_SITE FLOOR_SITE [--loads N] [--runs N] [--seconds S]
// Prints the table on standard output; what it did goes to standard error.

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { basename, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, processTree, sleep } from '../../tests/web/cdp.mjs';
import { serve } from '../../tests/web/serve.mjs';

const SPY = readFileSync(new URL('../../tests/web/spy.js', import.meta.url), 'utf8');
// Each motion tick moves the ground strip: its style's changes are the ticks
// as the page carries them out, seen from outside the game.
const TICKS = `(() => {
    const ticks = [];
    Object.defineProperty(window, '__gondraviTicks', { value: ticks });
    const watch = () => {
        const strip = document.getElementById('ci0');
        if (!strip) return false;
        new MutationObserver(records => { ticks.push([performance.now(), records.length]); })
            .observe(strip, { attributes: true, attributeFilter: ['style'] });
        return true;
    };
    const wait = new MutationObserver(() => { if (watch()) wait.disconnect(); });
    wait.observe(document, { childList: true, subtree: true });
})();`;

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? Number(args[i + 1]) : fallback;
};
const [gameSite, floorSite] = args;
const loads = option('--loads', 7);
const runs = option('--runs', 3);
const seconds = option('--seconds', 10);
const log = message => process.stderr.write(`bench web: ${message}\n`);

const TUNE = /\.mp3$/i;
function download(site) {
    let bytes = 0;
    const walk = dir => {
        for (const name of readdirSync(dir)) {
            const path = join(dir, name);
            if (statSync(path).isDirectory()) walk(path);
            else if (!TUNE.test(name)) bytes += gzipSync(readFileSync(path), { level: 9 }).length;
        }
    };
    walk(site);
    return bytes / 1024;
}

const CLOCK_TICKS = 100;
function cpuSeconds(pids) {
    const times = new Map();
    for (const pid of pids) {
        try {
            const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            times.set(pid, (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS);
        } catch { /* gone */ }
    }
    return times;
}

const median = values => {
    const s = [...values].sort((a, b) => a - b);
    return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : null;
};
const percentile = (values, p) => {
    const s = [...values].sort((a, b) => a - b);
    if (!s.length) return null;
    const at = (p / 100) * (s.length - 1);
    const lo = Math.floor(at), hi = Math.ceil(at);
    return s[lo] + (s[hi] - s[lo]) * (at - lo);
};

async function launch() {
    return Browser.launch();
}

async function ready(page, url) {
    await page.goto(url);
    await page.waitFor(`document.documentElement.dataset.state === 'ready'`, `${url} ready`, 20);
}

// Navigation to the complete first frame, in a fresh context each time
// (nothing cached), the two pages taking turns.
async function firstFrames(browser, sites) {
    const times = { floor: [], game: [] };
    for (let i = 0; i < loads; i++) {
        for (const [name, url] of Object.entries(sites)) {
            const page = await browser.newPage({ init: [SPY] });
            try {
                await ready(page, url);
                times[name].push(await page.eval('__gondraviSpy.readyAt'));
            } finally {
                await page.close();
            }
        }
    }
    return times;
}

// A run of play in a browser of its own: CPU of all its processes over the
// run, the motion ticks, and the memory at its end.
async function play(name, url) {
    const browser = await launch();
    try {
        const page = await browser.newPage({ init: [SPY, TICKS] });
        await ready(page, url);
        if (name === 'game') {
            await page.click('#bb0');
            await page.waitFor(`document.getElementById('cp1').getClientRects().length > 0`, 'the play field', 10);
            // Up held from the first press: the runner clears every cactus and
            // the game runs, the tune looping, for the whole run.
            await page.key('down', 'ArrowUp');
            await page.waitFor('__gondraviSpy.playing() > 0', 'the tune playing', 10);
        } else {
            await page.click('#Tff0');
            await page.waitFor('__gondraviSpy.playing() > 0', 'the floor\'s tune playing', 10);
        }
        await sleep(1000);
        const before = cpuSeconds(browser.processTree());
        const from = await page.eval('performance.now()');
        await sleep(seconds * 1000);
        const to = await page.eval('performance.now()');
        const after = cpuSeconds(browser.processTree());
        let cpu = 0;
        for (const [pid, t] of after) cpu += t - (before.get(pid) || 0);
        const ticks = name === 'game'
            ? await page.eval(`__gondraviTicks.filter(([t]) => t >= ${from} && t <= ${to})`) : [];
        await page.send('HeapProfiler.collectGarbage').catch(() => {});
        const heap = await page.send('Runtime.getHeapUsage');
        const wasm = await page.eval('__gondraviSpy.wasmBytes()');
        const sounding = await page.eval('__gondraviSpy.playing()');
        if (name === 'game') await page.key('up', 'ArrowUp');
        return { cpu: (cpu * 10) / seconds, ticks, heap: heap.usedSize, wasm, sounding };
    } finally {
        await browser.close();
    }
}

const server = {};
let browser = null;
const stop = async code => {
    if (browser) browser.killNow();
    for (const s of Object.values(server)) await s.close();
    process.exit(code);
};
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => stop(1));

try {
    server.floor = await serve(floorSite, [8745, 8747]);
    server.game = await serve(gameSite, [8748, 8749]);
    const sites = { floor: server.floor.url + '?play', game: server.game.url };
    const size = { floor: download(floorSite), game: download(gameSite) };

    log(`${loads} loads of each page...`);
    browser = await launch();
    const version = (await browser.send('Browser.getVersion')).product;
    const frames = await firstFrames(browser, { floor: server.floor.url, game: server.game.url });
    await browser.close();
    browser = null;

    const runsOf = { floor: [], game: [] };
    for (let i = 0; i < runs; i++) {
        for (const name of ['floor', 'game']) {
            log(`${name}: run ${i + 1} of ${runs}, ${seconds} s of play...`);
            runsOf[name].push(await play(name, sites[name]));
        }
    }

    // Lateness: the gap between two motion ticks less the 10 ms interval.
    const late = [];
    let tickCount = 0, coalesced = 0;
    for (const run of runsOf.game) {
        for (let i = 1; i < run.ticks.length; i++) late.push(run.ticks[i][0] - run.ticks[i - 1][0] - 10);
        for (const [, records] of run.ticks) {
            tickCount += records;
            if (records > 1) coalesced += records - 1;
        }
    }
    const mib = run => (run.heap + run.wasm) / 1048576;
    const figure = {
        frame: { floor: median(frames.floor), game: median(frames.game) },
        cpu: { floor: median(runsOf.floor.map(r => r.cpu)), game: median(runsOf.game.map(r => r.cpu)) },
        memory: { floor: median(runsOf.floor.map(mib)), game: median(runsOf.game.map(mib)) },
    };

    const rows = [
        ['download, gzip -9 of every file but the tune, KiB', size.floor, size.game, null, 'own', 150, '<= 150 KiB'],
        ['navigation to first complete frame, ms', figure.frame.floor, figure.frame.game, 'ratio', 'ratio', 1.2, '<= 1.2 x floor'],
        [`CPU of the browser's processes per 10 s of play, s`, figure.cpu.floor, figure.cpu.game, 'ratio', 'ratio', 1.2,
            '<= 1.2 x floor (+tune)'],
        ['motion tick lateness, 99th pct, ms', null, percentile(late, 99), null, 'own', 3, '<= 3 ms'],
        ['memory: JS heap + wasm memory, MiB', figure.memory.floor, figure.memory.game, 'excess', 'excess', 2,
            '<= floor + 2 MiB'],
    ];
    const cell = (v, d) => (v === null || v === undefined || Number.isNaN(v) ? '-' : v.toFixed(d));
    const decimals = v => (v === null ? 1 : Math.abs(v) >= 100 ? 0 : Math.abs(v) >= 10 ? 1 : 2);
    const line = cells => console.log(
        `${cells[0].padEnd(52)} ${cells[1].padStart(7)} ${cells[2].padStart(7)} ${cells[3].padStart(8)}  ${cells[4].padEnd(24)} ${cells[5]}`.trimEnd());
    console.log('');
    console.log(`Web page: the game (${basename(gameSite)}) against the floor page, ${version}, headless, ratio 1`);
    line(['', 'floor', 'game', 'vs floor', 'target', 'met']);
    let allMet = true;
    for (const [label, floor, game, shown, compare, limit, target] of rows) {
        let versus = null, met = null;
        if (game !== null && game !== undefined) {
            if (compare === 'own') met = game <= limit;
            if (compare === 'ratio' && floor) { versus = game / floor; met = versus <= limit; }
            if (compare === 'excess' && floor !== null) { versus = game - floor; met = versus <= limit; }
        }
        const vs = shown === 'ratio' ? (versus === null ? '-' : `${versus.toFixed(2)} x`)
            : shown === 'excess' ? (versus === null ? '-' : `${versus >= 0 ? '+' : ''}${versus.toFixed(2)}`) : '';
        if (met === false || met === null) allMet = false;
        line([label, cell(floor, decimals(floor)), cell(game, decimals(game)), vs, target,
            met === null ? '-' : met ? 'yes' : 'NO']);
    }
    const spread = values => values.length
        ? `median ${median(values).toFixed(1)}, quartiles ${percentile(values, 25).toFixed(1)}-${percentile(values, 75).toFixed(1)}, range ${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}, ${values.length} samples`
        : '-';
    console.log(`  first frame, floor: ${spread(frames.floor)}`);
    console.log(`  first frame, game:  ${spread(frames.game)}`);
    console.log(`  CPU s per 10 s, floor: ${runsOf.floor.map(r => r.cpu.toFixed(2)).join(' ')}; game: ${runsOf.game.map(r => r.cpu.toFixed(2)).join(' ')}`);
    console.log(`  motion ticks: ${tickCount} in ${runs} x ${seconds} s (${coalesced} carried out in the same task as the one before);`
        + ` lateness median ${cell(median(late), 2)} ms, 99th pct ${cell(percentile(late, 99), 2)} ms, max ${late.length ? Math.max(...late).toFixed(1) : '-'} ms`);
    const mem = run => `${(run.heap / 1048576).toFixed(2)} + ${(run.wasm / 1048576).toFixed(2)}`;
    console.log(`  memory, JS heap + wasm, MiB: floor ${runsOf.floor.map(mem).join(', ')}; game ${runsOf.game.map(mem).join(', ')}`);
    console.log('  floor: the same shell, one canvas of the form\'s size and one label in our font drawn once by a minimal'
        + ' wasm module (1 MiB of memory to start, 64 KiB of stack); for CPU it redraws every 10 ms and loops the tune. Ticks are the ground strip\'s moves as the'
        + ' page makes them (a MutationObserver on its style); memory after a forced collection at the end of play.');
    if (!allMet) console.log('  (a target not met, or a figure missing: see NO or - above)');
    await stop(0);
} catch (error) {
    console.log(`Web page: not measured: ${error.message.split('\n')[0]}`);
    log(error.stack);
    await stop(1);
}
