// The cases, in the order they run. Each opens its own pages (fresh storage,
// cache and service workers) through ctx.open and leaves them to the runner.

import { createHash } from 'node:crypto';
import { sleep } from './cdp.mjs';
import { decodePng, colours } from './png.mjs';
import {
    TEXTS, RUNNER_DOWN, RUNNER_UP, text, shown, place, field, playing, questionOpen, question,
    activeId, prepare, typeTarget, until, steady, expect, equal, waitReady, SPY,
} from './game.mjs';

const near = (a, b, what, slack = 0.5) => expect(Math.abs(a - b) <= slack, `${what}: ${a}, wanted ${b}`);

// The colours of an element, or of its part inside the box `within`.
async function colourCount(ctx, page, selector, file, within = null) {
    let box = await page.box(selector);
    if (within) {
        const w = within;
        const x = Math.max(box.x, w.x), y = Math.max(box.y, w.y);
        box = { x, y, width: Math.min(box.x + box.width, w.x + w.width) - x,
            height: Math.min(box.y + box.height, w.y + w.height) - y };
        expect(box.width > 0 && box.height > 0, `${selector} outside the area shown`);
    }
    const png = await ctx.shot(page, file, box);
    return [...colours(decodePng(png)).keys()];
}

// The stored layout's places, in the parent's client area.
const LAYOUT = [
    ['cp2', 'Tff0', 8, 8, 320, 180],
    ['cp0', 'Tff0', 8, 192, 321, 17],
    ['se0', 'cp2', 112, 72, 89, 40],
    ['bb0', 'cp2', 32, 128, 257, 33],
    ['l2', 'cp2', 32, 28],
    ['l3', 'cp2', 32, 76],
    ['l4', 'cp2', 24, 92],
    ['l5', 'cp2', 242, 22, 32, 30],
];

async function pageAtRatio(ctx, ratio) {
    const page = await ctx.open({ ratio });
    await ctx.shot(page, `page-ratio-${ratio}.png`);
    equal(await page.eval('document.title'), TEXTS.caption, 'the page title');
    expect(await page.eval(`!!document.querySelector('link[rel~="icon"]')`), 'no icon link in the page');
    const form = await page.box('#Tff0');
    const view = await page.eval('({ w: innerWidth, h: innerHeight })');
    equal([form.width, form.height], [336, 219], `the form's size at ratio ${ratio}`);
    near(form.x, (view.w - 336) / 2, `the form's left (centred) at ratio ${ratio}`, 1);
    near(form.y, (view.h - 219) / 2, `the form's top (centred) at ratio ${ratio}`, 1);
    for (const v of [form.x, form.y]) {
        near(v * ratio, Math.round(v * ratio), `the form on whole device pixels at ratio ${ratio} (at ${v})`, 0.01);
    }
    equal(await page.eval(`getComputedStyle(document.getElementById('Tff0')).backgroundColor`),
        'rgb(255, 255, 255)', 'the form\'s colour');
    equal([await shown(page, '#cp2'), await shown(page, '#cp1'), await shown(page, '#cp0')], [true, false, true],
        'settings, play field and credit bar shown');
    for (const [id, parent, left, top, width, height] of LAYOUT) {
        const p = await place(page, id, parent);
        expect(p, `no element ${id} in ${parent}`);
        near(p.left, left, `${id}'s left at ratio ${ratio}`);
        near(p.top, top, `${id}'s top at ratio ${ratio}`);
        if (width !== undefined) {
            near(p.width, width, `${id}'s width at ratio ${ratio}`);
            near(p.height, height, `${id}'s height at ratio ${ratio}`);
        }
    }
    // The range input spans the track bar's width, inside its height.
    const bar = await place(page, 'tb0', 'cp2');
    expect(bar, 'no element tb0 in cp2');
    near(bar.left, 96, 'tb0\'s left');
    near(bar.width, 145, 'tb0\'s width');
    expect(bar.top >= 16 - 0.5 && bar.top + bar.height <= 16 + 45 + 0.5, `tb0 outside its rows: ${JSON.stringify(bar)}`);
    const texts = {
        l2: 'Kecepatan :', l3: 'Maks. Capaian :', l4: '0 = tak terhingga', l5: '02', bb0: 'MULAI',
    };
    for (const [id, wanted] of Object.entries(texts)) equal(await text(page, id), wanted, `${id}'s text`);
    equal(await page.eval(`(() => { const t = document.getElementById('tb0');
        return [t.type, t.min, t.max, t.value]; })()`), ['range', '2', '10', '2'], 'the speed bar');
    equal(await page.eval(`document.querySelector('#se0 input').value`), '25', 'the target box');
    // Our pixel font at a whole multiple of its size: ink and paper only.
    const inks = await colourCount(ctx, page, '#l5', `l5-ratio-${ratio}.png`);
    equal(inks.length, 2, `colours of the speed label "02" at ratio ${ratio} (${inks.join(' ')})`);
}

async function speedAndTabOrder(ctx) {
    const page = await ctx.open();
    equal(await activeId(page), 'tb0', 'the focus on load');
    const steps = [
        ['ArrowRight', 3], ['PageDown', 5], ['ArrowDown', 6], ['PageDown', 8], ['PageDown', 10], ['ArrowRight', 10],
        ['ArrowLeft', 9], ['PageUp', 7], ['ArrowUp', 6], ['PageUp', 4], ['PageUp', 2], ['ArrowLeft', 2],
        ['End', 10], ['Home', 2], ['ArrowRight', 3],
    ];
    const speed = () => page.eval(`[document.getElementById('tb0').value, document.getElementById('l5').textContent.trim()]`);
    for (const [key, wanted] of steps) {
        await page.press(key);
        const shows = [String(wanted), String(wanted).padStart(2, '0')];
        await until(speed, got => JSON.stringify(got) === JSON.stringify(shows), `speed bar and label ${shows} after ${key}`, 2);
    }
    // Tab order as stored, round the three and back.
    const order = [['Tab', 'se0'], ['Tab', 'bb0'], ['Tab', 'tb0'], ['ShiftTab', 'bb0'], ['ShiftTab', 'se0']];
    for (const [key, wanted] of order) {
        await page.press(key);
        await until(() => activeId(page), id => id === wanted, `the focus on ${wanted} after ${key}`, 2);
    }
}

async function targetByKeyboard(ctx) {
    const page = await ctx.open();
    await page.press('Tab');
    await until(() => activeId(page), id => id === 'se0', 'the focus on se0 after Tab', 2);
    const box = () => page.eval(`document.querySelector('#se0 input').value`);
    // In the target box: arrows step and clamp, typing keeps what makes a
    // number, and leaving the box clamps its text.
    const edits = [
        [['ArrowUp'], '26'],
        [['ArrowDown', 'ArrowDown', 'ArrowDown'], '23'],
        [['End', 'Backspace', 'Backspace', '9', '9', '9', 'ArrowUp'], '999'],
        [['End', 'Backspace', 'Backspace', 'Backspace', '0', 'ArrowDown'], '0'],
        [['End', 'Backspace', '4', 'x', 'q', '2'], '42'],
        [['End', 'Backspace', 'Backspace', '1', '5', '0', '0', 'Tab'], '999'],
    ];
    for (const [keys, wanted] of edits) {
        for (const key of keys) await page.press(key);
        await until(box, got => got === wanted, `the target box ${wanted} after ${keys.join(' ')}`, 2);
    }
    await until(() => activeId(page), id => id === 'bb0', 'the focus on bb0 after leaving the target box', 2);
    // Space on the focused button prepares the game and leaves the focus
    // with the form.
    await page.press(' ');
    await page.waitFor(`(() => { const n = document.getElementById('cp1'); return n.getClientRects().length > 0; })()`,
        'the play field after Space on MULAI');
    expect(await page.eval(`document.getElementById('Tff0').contains(document.activeElement)`),
        `the focus left the form after MULAI (on ${await activeId(page)})`);
    equal(await page.eval(`document.querySelector('#se0 input').value`), '999', 'the target box after MULAI');
}

async function settingsByMouse(ctx) {
    const page = await ctx.open();
    // The thumb dragged from the left end to the right end of the bar.
    const bar = await page.box('#tb0');
    const y = bar.y + bar.height / 2;
    await page.mouse('mouseMoved', bar.x + 8, y);
    await page.mouse('mousePressed', bar.x + 8, y);
    for (let x = bar.x + 8; x <= bar.x + bar.width; x += 20) await page.mouse('mouseMoved', x, y);
    await page.mouse('mouseMoved', bar.x + bar.width + 30, y);
    await page.mouse('mouseReleased', bar.x + bar.width + 30, y);
    await until(() => page.eval(`[document.getElementById('tb0').value, document.getElementById('l5').textContent.trim()]`),
        v => v[0] === '10' && v[1] === '10', 'speed bar and label at 10 once dragged to the right end', 2);
    // The step buttons: the upper adds, the lower subtracts.
    const buttons = await page.eval(`[...document.querySelectorAll('#se0 > :not(input)')].map(b => {
        const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })
        .sort((a, b) => a.y - b.y)`);
    expect(buttons.length >= 2, `the target box has ${buttons.length} step buttons`);
    const [up, down] = [buttons[0], buttons[buttons.length - 1]];
    const box = () => page.eval(`document.querySelector('#se0 input').value`);
    await page.clickAt(up.x, up.y);
    await until(box, v => v === '26', 'the target box 26 after its up button', 2);
    await page.clickAt(down.x, down.y);
    await page.clickAt(down.x, down.y);
    await until(box, v => v === '24', 'the target box 24 after its down button twice', 2);
    // Typed past the range, then MULAI: the box has clamped its text by then.
    await typeTarget(page, '1500');
    await until(box, v => v === '1500', 'the target box 1500 as typed', 2);
    await prepare(page);
    equal(await box(), '999', 'the target box once MULAI took the focus');
}

async function heldUpOverACactus(ctx) {
    const page = await ctx.open();
    equal(await playing(page), 0, 'sound sources before MULAI');
    // The credit bar draws its caption itself: it must look as it did before
    // once the preparation is over.
    const credit = async () => createHash('sha1').update(await page.screenshot(await page.box('#cp0'))).digest('hex');
    const creditBefore = await credit();
    await prepare(page);
    let f = await field(page);
    equal([f.a, f.b, f.runner, f.score, f.high], [128, 360, RUNNER_DOWN, '00000', 'Hi-00000'], 'the prepared field');
    await until(() => playing(page), n => n === 1, 'one sound source playing after MULAI');
    await until(credit, now => now === creditBefore, `the credit bar showing "${TEXTS.credit}" again after MULAI`);
    // Up starts the game with the runner up: no cactus can reach it.
    await page.key('down', 'ArrowUp');
    f = await until(() => field(page), v => v.runner === RUNNER_UP, 'the runner up while Up is held');
    f = await until(() => field(page), v => v.a < 20 || v.a > 128, 'cactus A past the runner');
    expect(!(await questionOpen(page)), 'the question came while Up was held');
    equal(f.score, '00000', 'the score while Up was held from the start');
    expect(f.ground < 1, `the ground strip did not move (${f.ground})`);
    await page.key('up', 'ArrowUp');
    f = await until(() => field(page), v => v.runner === RUNNER_DOWN, 'the runner down after Up is released');
    await until(() => field(page), v => v.score !== '00000', 'the score counting once the runner is down', 3);
    equal(await playing(page), 1, 'sound sources while the game runs');
}

// The question for both outcomes: a target of 1 is reached at the first
// score tick (won); with a target of 999 and the runner on the ground,
// cactus A reaches it at a score of about 4 (lost).
async function questionAndYes(ctx, { target, line, icon, answer }) {
    const page = await ctx.open();
    await typeTarget(page, target);
    await prepare(page);
    await page.press(' ');
    await until(() => questionOpen(page), Boolean, 'the question');
    const q = await question(page);
    await ctx.shot(page, `question-${target}.png`);
    expect(q.lines.includes(line), `the question's lines ${JSON.stringify(q.lines)} lack "${line}"`);
    expect(q.lines.includes(TEXTS.again), `the question's lines ${JSON.stringify(q.lines)} lack "${TEXTS.again}"`);
    expect(q.lines.indexOf(line) < q.lines.indexOf(TEXTS.again), 'the question\'s lines out of order');
    expect(q.lines.includes(TEXTS.question), `the question's caption is not "${TEXTS.question}"`);
    equal(q.buttons.filter(b => b === 'Yes' || b === 'No'), ['Yes', 'No'], 'the question\'s buttons');
    expect(q.classes.includes(icon), `the question's icon: classes ${JSON.stringify(q.classes)}, wanted ${icon}`);
    equal(await page.eval(`document.activeElement && document.activeElement.textContent.trim()`), 'Yes',
        'the question\'s focused (default) button');
    // While it is open nothing moves and nothing sounds; the label holds the
    // final score. Keys go to the question, not to the game.
    await page.press('ArrowUp');
    const held = await steady(() => field(page), 400, 'the field while the question is open');
    equal(await playing(page), 0, 'sound sources while the question is open');
    const final = Number(held.score);
    expect(final > 0 && (target !== '1' || final === 1), `the final score ${held.score}`);
    if (answer === 'Enter') {
        await page.press('Enter');
    } else {
        await clickButton(page, 'Yes');
    }
    await until(() => questionOpen(page), open => !open, `the question closed by ${answer}`);
    const f = await field(page);
    equal([f.high, f.score, f.a, f.b, f.runner],
        [`Hi-${String(final).padStart(5, '0')}`, '00000', -40, -40, RUNNER_DOWN], `the field after ${answer}`);
    await until(() => playing(page), n => n === 1, `the tune again after ${answer}`);
    // The next game waits for a key of its own, not one pressed at the question.
    await steady(() => field(page), 300, `the prepared field after ${answer}`);
    // The next game, at once: both cacti come back on its second motion tick.
    await page.key('down', 'ArrowUp');
    await until(() => field(page), v => v.a > 25 && v.b > v.a, 'both cacti back in the next game');
    await page.key('up', 'ArrowUp');
}

async function clickButton(page, label) {
    const at = await page.eval(`(() => { const b = [...document.querySelectorAll('#question button')]
        .find(b => b.textContent.trim() === ${JSON.stringify(label)});
        if (!b) return null; const r = b.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
    expect(at, `no button "${label}" in the question`);
    await page.clickAt(at.x, at.y);
}

async function noEnds(ctx) {
    const page = await ctx.open();
    await typeTarget(page, '1');
    await prepare(page);
    await page.press(' ');
    await until(() => questionOpen(page), Boolean, 'the question');
    await clickButton(page, 'No');
    await page.waitFor(`(() => { const e = document.getElementById('ended');
        return e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'; })()`, 'the ended state shown');
    await ctx.shot(page, 'ended.png');
    expect(!(await questionOpen(page)), 'the question still open after No');
    equal(await page.eval('document.documentElement.dataset.state'), 'ended', 'data-state after No');
    const words = await text(page, 'ended');
    expect(words && words.length > 10, `the ended state says ${JSON.stringify(words)}`);
    equal(await playing(page), 0, 'sound sources after No');
    // Nothing runs any more, keys included.
    await page.press('ArrowUp');
    await page.press(' ');
    await steady(() => page.eval(`(() => { const g = id => { const e = document.getElementById(id);
        return e ? e.getBoundingClientRect().left : null; }; return [g('ci0'), g('ci2'), g('ci4')]; })()`),
    600, 'the field after No');
    // A reload plays again.
    await page.reload();
    await waitReady(page);
    equal(await shown(page, '#cp2'), true, 'the settings after a reload');
}

async function crispField(ctx, ratio) {
    const page = await ctx.open({ ratio });
    await prepare(page);
    await ctx.shot(page, `field-ratio-${ratio}.png`);
    // The runner, cactus A and the strips, inside the field's bevel; cactus B
    // waits right of the field.
    const cp1 = await page.box('#cp1');
    const inside = { x: cp1.x + 2, y: cp1.y + 2, width: cp1.width - 4, height: cp1.height - 4 };
    for (const id of ['ci2', 'ci4', 'ci0', 'ci1']) {
        const inks = await colourCount(ctx, page, `#${id}`, `${id}-ratio-${ratio}.png`, inside);
        equal(inks.length, 2, `colours of picture ${id} at ratio ${ratio} (${inks.join(' ')})`);
    }
    if (Number.isInteger(ratio)) {
        // The whole play field inside its bevel: pictures and score labels.
        const inks = [...colours(decodePng(await ctx.shot(page, `cp1-ratio-${ratio}.png`, inside))).keys()];
        equal(inks.length, 2, `colours of the play field at ratio ${ratio} (${inks.slice(0, 6).join(' ')})`);
    }
}

async function touchPlay(ctx) {
    const page = await ctx.open({ touch: true });
    const bb0 = await page.box('#bb0');
    await page.touch('touchStart', bb0.x + bb0.width / 2, bb0.y + bb0.height / 2);
    await page.touch('touchEnd');
    await page.waitFor(`document.getElementById('cp1').getClientRects().length > 0`, 'the play field after a tap on MULAI');
    const cp1 = await page.box('#cp1');
    const [x, y] = [cp1.x + cp1.width / 2, cp1.y + cp1.height / 2];
    // A finger held on the field starts the game with the runner up.
    await page.touch('touchStart', x, y);
    await until(() => field(page), v => v.runner === RUNNER_UP, 'the runner up while a finger is held');
    const f = await until(() => field(page), v => v.a < 20 || v.a > 128, 'cactus A past the runner under the finger');
    expect(!(await questionOpen(page)), 'the question came while the finger was held');
    equal(f.score, '00000', 'the score while the finger was held');
    await page.touch('touchEnd');
    await until(() => field(page), v => v.runner === RUNNER_DOWN, 'the runner down once the finger is lifted');
    await until(() => field(page), v => v.score !== '00000', 'the score counting after the finger is lifted', 3);

    // A tap on the field starts a prepared game as a key press does.
    const tapped = await ctx.open({ touch: true });
    await prepare(tapped);
    const still = await steady(() => field(tapped), 300, 'the prepared field before the tap');
    const cp1b = await tapped.box('#cp1');
    await tapped.touch('touchStart', cp1b.x + 100, cp1b.y + 100);
    await tapped.touch('touchEnd');
    await until(() => field(tapped), v => v.ground !== still.ground && v.runner === RUNNER_DOWN,
        'the field moving, the runner down, after a tap');
}

async function hiddenHolds(ctx) {
    const page = await ctx.open();
    await prepare(page);
    await page.key('down', 'ArrowUp');
    const moving = () => field(page).then(v => [v.a, v.b, v.ground, v.ceiling]);
    const first = await moving();
    await until(moving, v => JSON.stringify(v) !== JSON.stringify(first), 'the field moving');
    // Another tab in front hides the page; this browser does not throttle
    // hidden pages, so only the page itself can hold its timers.
    const { targetId } = await ctx.browser.send('Target.createTarget', {
        url: 'about:blank', browserContextId: page.contextId,
    });
    try {
        await until(() => page.eval('document.visibilityState'), s => s === 'hidden', 'the page hidden');
        await sleep(100);
        await steady(moving, 1500, 'the field while the page is hidden');
        equal(await playing(page), 0, 'sound sources while the page is hidden');
    } finally {
        await ctx.browser.send('Target.closeTarget', { targetId });
    }
    await ctx.browser.send('Target.activateTarget', { targetId: page.targetId });
    await until(() => page.eval('document.visibilityState'), s => s === 'visible', 'the page shown again');
    await page.key('down', 'ArrowUp');
    const still = await moving();
    await until(moving, v => JSON.stringify(v) !== JSON.stringify(still), 'the field moving once shown again', 2);
    await until(() => playing(page), n => n === 1, 'the tune once shown again', 2);
    await page.key('up', 'ArrowUp');
}

async function offlineReload(ctx) {
    const page = await ctx.open();
    // Installable: a manifest whose icons are there, and a service worker.
    const manifest = await page.eval(`(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        if (!link) return null;
        const m = await (await fetch(link.href)).json();
        const icons = await Promise.all((m.icons || []).map(async i => (await fetch(new URL(i.src, link.href))).ok));
        return { name: m.name || m.short_name, display: m.display, start: !!m.start_url, icons };
    })()`);
    expect(manifest, 'no <link rel="manifest"> in the page');
    expect(manifest.name && manifest.start && manifest.icons.length > 0 && manifest.icons.every(Boolean),
        `the manifest: ${JSON.stringify(manifest)}`);
    await page.waitFor(`Promise.race([navigator.serviceWorker.ready.then(r => !!r.active),
        new Promise(resolve => setTimeout(() => resolve(false), 200))])`, 'an active service worker');
    if (!(await page.eval('!!navigator.serviceWorker.controller'))) {
        await page.reload();
        await waitReady(page);
    }
    await page.waitFor('!!navigator.serviceWorker.controller', 'the page under its service worker');
    // The service worker has what it needs once the page is up; the network goes.
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', {
        offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    ctx.server.state.offline = true;
    await page.reload();
    await waitReady(page);
    equal(await page.eval('navigator.onLine'), false, 'navigator.onLine after going offline');
    await prepare(page);
    await until(() => playing(page), n => n === 1, 'the tune, offline');
    await page.key('down', 'ArrowUp');
    const first = await field(page);
    await until(() => field(page), v => v.ground !== first.ground, 'the field moving, offline');
    await page.key('up', 'ArrowUp');
}

// A page of someone else's that embeds the game below its own text and
// scrolls: the game's keys must not scroll it.
export const pages = {
    '/embedding-test.html': `<!doctype html><html><head><meta charset="utf-8"><title>host</title></head>
<body style="margin:0;height:4000px"><p id="text" style="height:100px;margin:0">A page with the game in it</p>
<iframe id="game" src="./" style="border:0;width:400px;height:260px"></iframe></body></html>`,
};

async function embedded(ctx) {
    const page = await ctx.browser.newPage({ init: [SPY] });
    ctx.track(page);
    await page.goto(`${ctx.url}embedding-test.html`);
    // The game's own helpers, evaluated in the frame.
    const game = {
        eval: expression => page.eval(`document.getElementById('game').contentWindow.eval(${JSON.stringify(expression)})`),
    };
    await until(() => game.eval(`document.documentElement.dataset.state`), s => s === 'ready', 'the page ready in its frame');
    const frame = await page.box('#game');
    const inFrame = async id => {
        const b = await game.eval(`(() => { const r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
        return [frame.x + b.x, frame.y + b.y];
    };
    await page.clickAt(...(await inFrame('bb0')));
    await until(() => game.eval(`document.getElementById('cp1').getClientRects().length > 0`), Boolean,
        'the play field after MULAI in the frame');
    // The focus goes to the host page, then a click on the field brings it back.
    await page.clickAt(frame.x + frame.width + 50, 40);
    await until(() => page.eval('document.activeElement.id'), id => id !== 'game', 'the host page focused');
    await page.clickAt(...(await inFrame('cp1')));
    for (const key of ['ArrowDown', ' ', 'PageDown', 'End']) await page.press(key);
    await sleep(100);
    equal(await page.eval('scrollY'), 0, 'the host page scrolled by the game\'s keys');
    await page.key('down', 'ArrowUp');
    await until(() => field(game), v => v.runner === RUNNER_UP, 'the runner up: Up reached the game after a click on it');
    await page.key('up', 'ArrowUp');
}

export const cases = [
    ['the page at ratio 1', ctx => pageAtRatio(ctx, 1)],
    ['the page at ratio 2', ctx => pageAtRatio(ctx, 2)],
    ['embedded in a page: a click gives the game the keys, which scroll nothing', embedded],
    ['settings by keyboard: the speed bar and the Tab order', speedAndTabOrder],
    ['settings by keyboard: the target box, and Space on MULAI', targetByKeyboard],
    ['settings by mouse', settingsByMouse],
    ['MULAI and a held Up over a cactus', heldUpOverACactus],
    ['the question when won, Enter answers Yes', ctx => questionAndYes(ctx, { target: '1', line: TEXTS.won, icon: 'information', answer: 'Enter' })],
    ['the question when lost, Yes and the high score', ctx => questionAndYes(ctx, { target: '999', line: TEXTS.lost, icon: 'error', answer: 'Yes' })],
    ['No and the ended state', noEnds],
    ['the play field crisp at ratio 1', ctx => crispField(ctx, 1)],
    ['the play field crisp at ratio 1.5', ctx => crispField(ctx, 1.5)],
    ['the play field crisp at ratio 2', ctx => crispField(ctx, 2)],
    ['touch play', touchPlay],
    ['the hidden page holds the timers and the tune', hiddenHolds],
    ['a reload offline still plays', offlineReload],
];
