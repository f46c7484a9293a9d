// The page end to end in headless chromium: node run.mjs SITE SHOTS [NAME...]
// serves SITE on 127.0.0.1, runs every case (or those whose names contain a
// NAME) each in pages of its own, and ends with "N passed, N failed".
// Screenshots go to SHOTS: each case's own, and the page of a failed case.

import { mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, sleep } from './cdp.mjs';
import { serve } from './serve.mjs';
import { SPY, waitReady } from './game.mjs';
import { cases, pages } from './cases.mjs';

const [site, shots, ...only] = process.argv.slice(2);
if (!site || !shots) {
    console.error('usage: node run.mjs SITE SHOTS [NAME...]');
    process.exit(2);
}
mkdirSync(shots, { recursive: true });
for (const name of readdirSync(shots)) {
    if (name.startsWith('failed-')) rmSync(join(shots, name));
}

// The longest a case may take, waits included; a stuck one fails and the
// next goes on.
const CASE_SECONDS = 45;

let browser = null;
let server = null;
const end = code => {
    if (browser) browser.killNow();
    process.exit(code);
};
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => end(1));

server = await serve(site, [8740, 8744], pages);
browser = await Browser.launch({
    // Only the page may hold its timers while hidden: the browser's own
    // throttling of hidden pages is off, as it is in most test drivers.
    extraArgs: ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows'],
});

let passed = 0, failed = 0;
let pageBroken = null;
for (const [name, run] of cases) {
    if (only.length && !only.some(word => name.includes(word))) continue;
    if (pageBroken) {
        console.log(`FAIL ${name}: not run, the page never got ready (${pageBroken})`);
        failed++;
        continue;
    }
    const pages = [];
    const ctx = {
        browser,
        server,
        url: server.url,
        // A page of the game, ready, closed after the case.
        open: async (options = {}) => {
            const page = await browser.newPage({ ...options, init: [SPY] });
            pages.push(page);
            await page.goto(server.url);
            await waitReady(page);
            return page;
        },
        track: page => pages.push(page),
        shot: async (page, file, clip = null) => {
            const png = await page.screenshot(clip);
            writeFileSync(join(shots, file), png);
            return png;
        },
    };
    const started = Date.now();
    let timer;
    try {
        await Promise.race([
            run(ctx),
            new Promise((_, reject) => {
                timer = setTimeout(() => reject(new Error(`still running after ${CASE_SECONDS} s`)), CASE_SECONDS * 1000);
            }),
        ]);
        console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        passed++;
    } catch (error) {
        failed++;
        const page = pages[pages.length - 1];
        console.log(`FAIL ${name}: ${error.message}${page ? page.pageErrors() : ''}`);
        if (page) {
            const file = `failed-${name.replace(/[^a-z0-9]+/gi, '-')}.png`;
            await Promise.race([ctx.shot(page, file).then(() => console.log(`  the page: ${join(shots, file)}`)),
                sleep(3000)]).catch(() => {});
        }
        if (/page ready/.test(error.message) && passed === 0) pageBroken = error.message.split('\n')[0];
    } finally {
        clearTimeout(timer);
        server.state.offline = false;
        for (const page of pages) await Promise.race([page.close(), sleep(2000)]).catch(() => {});
    }
}

await Promise.race([browser.close(), sleep(4000)]);
browser.killNow();
await server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
