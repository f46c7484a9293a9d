// What the cases read from and do to the game's page, by the names of its
// components (the ids of its elements).

import { readFileSync } from 'node:fs';
import { sleep, WAIT } from './cdp.mjs';

export const SPY = readFileSync(new URL('./spy.js', import.meta.url), 'utf8');

export const TEXTS = {
    caption: 'Gondravi v.0.0',
    credit: 'Pelvanor | Sutelmi',
    lost: 'kerdo nabrak kaktus, lainkali hati-hati ya !',
    won: 'super sekali, selamat anda telah melewati semua kaktus ^_^ !',
    again: 'Mau main lagi ?',
    question: 'Gondravi',
};

export const RUNNER_DOWN = 126;
export const RUNNER_UP = 70;

export async function waitReady(page) {
    await page.waitFor(`document.documentElement.dataset.state === 'ready'`, 'the page ready (data-state)');
}

export const text = (page, id) =>
    page.eval(`(() => { const e = document.getElementById(${JSON.stringify(id)});
        return e ? e.textContent.replace(/\\s+/g, ' ').trim() : null; })()`);

// Whether an element takes room on the page and is not hidden.
export const shown = (page, selector) =>
    page.eval(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
        if (!e) return false;
        const r = e.getBoundingClientRect();
        for (let n = e; n && n.nodeType === 1; n = n.parentElement) {
            const s = getComputedStyle(n);
            if (s.display === 'none' || s.visibility === 'hidden' || s.opacity === '0') return false;
        }
        return r.width > 0 && r.height > 0; })()`);

// The box of a control in its parent panel's client area (the stored
// layout's coordinates), in CSS pixels.
export const place = (page, id, parent) =>
    page.eval(`(() => {
        const e = document.getElementById(${JSON.stringify(id)});
        const p = document.getElementById(${JSON.stringify(parent)});
        if (!e || !p) return null;
        const r = e.getBoundingClientRect(), q = p.getBoundingClientRect();
        return { left: r.left - q.left - p.clientLeft, top: r.top - q.top - p.clientTop,
                 width: r.width, height: r.height }; })()`);

// The moving pictures' places in the play field, and the score labels.
export const field = page =>
    page.eval(`(() => {
        const at = id => { const e = document.getElementById(id), p = document.getElementById('cp1');
            return Math.round(e.getBoundingClientRect().left - p.getBoundingClientRect().left - p.clientLeft); };
        const top = id => { const e = document.getElementById(id), p = document.getElementById('cp1');
            return Math.round(e.getBoundingClientRect().top - p.getBoundingClientRect().top - p.clientTop); };
        return { a: at('ci2'), b: at('ci3'), ground: at('ci0'), ceiling: at('ci1'), runner: top('ci4'),
                 score: document.getElementById('l1').textContent.trim(),
                 high: document.getElementById('l0').textContent.trim() }; })()`);

export const playing = page => page.eval('__gondraviSpy.playing()');

export const questionOpen = page =>
    page.eval(`(() => { const d = document.getElementById('question'); return !!(d && d.open); })()`);

// The question's text, a line an entry, and its buttons' texts.
export const question = page =>
    page.eval(`(() => { const d = document.getElementById('question');
        if (!d || !d.open) return null;
        return { lines: d.innerText.split('\\n').map(s => s.trim()).filter(Boolean),
                 buttons: [...d.querySelectorAll('button')].map(b => b.textContent.trim()),
                 classes: [...d.classList] }; })()`);

export const activeId = page =>
    page.eval(`(() => { let e = document.activeElement;
        while (e && !e.id) e = e.parentElement;
        return e ? e.id : null; })()`);

// Clicks MULAI as a player does and waits for the play field.
export async function prepare(page) {
    await page.click('#bb0');
    await page.waitFor(`(() => { const s = e => { const n = document.getElementById(e); return n && n.getClientRects().length > 0
        && getComputedStyle(n).visibility !== 'hidden'; }; return s('cp1') && !s('cp2'); })()`,
    'the play field shown and the settings hidden after MULAI');
}

// Sets the target box's text by the keyboard: a click into it, its text
// deleted, the new one typed.
export async function typeTarget(page, value) {
    await page.click('#se0 input');
    const length = await page.eval(`document.querySelector('#se0 input').value.length`);
    await page.press('End');
    for (let i = 0; i < length; i++) await page.press('Backspace');
    await page.type(value);
}

// Polls `read` until `test` holds of its value; fails with the last value.
export async function until(read, test, what, seconds = WAIT) {
    const end = Date.now() + seconds * 1000;
    let value;
    for (;;) {
        value = await read();
        if (test(value)) return value;
        if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (last: ${JSON.stringify(value)})`);
        await sleep(30);
    }
}

// Fails when `read` gives another value at any time over `ms`.
export async function steady(read, ms, what) {
    const first = JSON.stringify(await read());
    const end = Date.now() + ms;
    while (Date.now() < end) {
        await sleep(50);
        const now = JSON.stringify(await read());
        if (now !== first) throw new Error(`${what}: ${first} became ${now}`);
    }
    return JSON.parse(first);
}

export function expect(condition, message) {
    if (!condition) throw new Error(message);
}

export function equal(actual, wanted, what) {
    const a = JSON.stringify(actual), w = JSON.stringify(wanted);
    if (a !== w) throw new Error(`${what}: ${a}, wanted ${w}`);
}
