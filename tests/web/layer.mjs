// A test program of the shared layer in a page of headless chromium:
// node layer.mjs PROGRAM.js [GTEST-ARGUMENTS...]. Serves the program's folder
// on 127.0.0.1 (ports 8770-8779), opens PROGRAM.html at ratio 1, prints the
// tests' output as it comes and exits with their verdict. The page asks, through
// a binding, for what only the browser's driver gives (gondraviHost.ask): real
// key and mouse events, a screenshot of a rectangle, another tab in front.
// A page that throws, aborts, never starts or stops talking fails at once.

import { basename, dirname } from 'node:path';
import { Browser, sleep } from './cdp.mjs';
import { serve } from './serve.mjs';

const [program, ...args] = process.argv.slice(2);
if (!program) {
    console.error('usage: node layer.mjs PROGRAM.js [GTEST-ARGUMENTS...]');
    process.exit(2);
}
// The page must greet within START seconds and then say something at least
// every QUIET seconds (every test prints as it starts and ends).
const START = Number(process.env.GONDRAVI_WEB_START || 10);
const QUIET = Number(process.env.GONDRAVI_WEB_QUIET || 30);

const HOST = `window.gondraviHost = (() => {
    let next = 1;
    const waiting = new Map();
    const call = message => gondraviHostCall(JSON.stringify(message));
    return {
        ask(request) {
            const id = next++;
            return new Promise(resolve => {
                waiting.set(id, resolve);
                call({ ...JSON.parse(request), id });
            });
        },
        answer(id, value) {
            const resolve = waiting.get(id);
            waiting.delete(id);
            if (resolve) resolve(value);
        },
        out: text => call({ kind: 'out', text }),
        exit: code => call({ kind: 'exit', code }),
        abort: what => call({ kind: 'abort', what }),
    };
})();`;

let browser = null;
let server = null;
let finished = false;
const end = async code => {
    if (finished) return;
    finished = true;
    clearInterval(watch);
    if (browser) await browser.close().catch(() => browser.killNow());
    if (server) await server.close().catch(() => {});
    process.exit(code);
};
const fail = message => {
    if (finished) return;
    console.log(`layer.mjs: ${message}`);
    return end(1);
};
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => {
    if (browser) browser.killNow();
    process.exit(1);
});

var watch;
let heard = Date.now();
let greeted = false;
watch = setInterval(() => {
    const silent = (Date.now() - heard) / 1000;
    if (!greeted && silent > START) fail(`the page did not start within ${START} s`);
    else if (greeted && silent > QUIET) fail(`the page said nothing for ${QUIET} s: a test is stuck`);
}, 250);

try {
    const name = basename(program, '.js');
    server = await serve(dirname(program), [8770, 8779]);
    browser = await Browser.launch();
    const page = await browser.newPage({ ratio: 1, width: 3200, height: 1200, init: [HOST] });
    // Wide enough for the widest form of the tests (every glyph of the font
    // at four times its size). The page keeps the focus of the window as a focused desktop window does.
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.send('Runtime.addBinding', { name: 'gondraviHostCall' });

    const answer = (id, value) => page.send('Runtime.evaluate', {
        expression: `gondraviHost.answer(${id}, ${JSON.stringify(value)})`,
    });
    const box = text => {
        const [x, y, width, height] = text.split(',').map(Number);
        return { x, y, width, height };
    };
    const requests = {
        key: async r => {
            const params = {
                type: r.type, key: r.key, code: r.code, windowsVirtualKeyCode: r.vk, nativeVirtualKeyCode: r.vk,
                modifiers: r.modifiers, autoRepeat: r.autoRepeat,
            };
            if (r.text) Object.assign(params, { text: r.text, unmodifiedText: r.text });
            await page.send('Input.dispatchKeyEvent', params);
        },
        click: async r => {
            const b = box(r.box);
            const x = b.x + r.x, y = b.y + r.y;
            await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
            await page.send('Input.dispatchMouseEvent',
                { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
            await page.send('Input.dispatchMouseEvent',
                { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
        },
        grab: async r => {
            const { data } = await page.send('Page.captureScreenshot',
                { format: 'png', clip: { ...box(r.box), scale: 1 }, captureBeyondViewport: false });
            return data;
        },
        'other-tab': async () => {
            const { targetId } = await browser.send('Target.createTarget',
                { url: 'about:blank', browserContextId: page.contextId });
            await browser.send('Target.activateTarget', { targetId });
            await sleep(50);
            await browser.send('Target.closeTarget', { targetId });
            await browser.send('Target.activateTarget', { targetId: page.targetId });
        },
    };

    let verdict = null;
    browser.on(async message => {
        if (message.sessionId !== page.sessionId) return;
        if (message.method === 'Runtime.exceptionThrown') {
            const d = message.params.exceptionDetails;
            // exit() ends the program by throwing its status.
            const text = (d.exception && d.exception.description) || d.text;
            if (!/ExitStatus/.test(text)) fail(`the page threw: ${text}`);
        } else if (message.method === 'Inspector.targetCrashed') {
            fail('the page crashed');
        } else if (message.method === 'Runtime.bindingCalled' && message.params.name === 'gondraviHostCall') {
            heard = Date.now();
            greeted = true;
            const request = JSON.parse(message.params.payload);
            if (request.kind === 'out') {
                if (request.text) process.stdout.write(`${request.text}\n`);
            } else if (request.kind === 'exit') {
                verdict = request.code;
                end(request.code === 0 ? 0 : 1);
            } else if (request.kind === 'abort') {
                fail(`the program aborted: ${request.what}`);
            } else if (requests[request.kind]) {
                try {
                    await answer(request.id, (await requests[request.kind](request)) ?? '');
                } catch (error) {
                    fail(`${request.kind}: ${error.message}`);
                }
            } else {
                fail(`the page asked for ${request.kind}, which the runner does not know`);
            }
        }
    });
    await page.send('Inspector.enable');
    const query = args.map(a => `arg=${encodeURIComponent(a)}`).join('&');
    await page.goto(`${server.url}${name}.html${query ? `?${query}` : ''}`);
    // The program runs on; the verdict, a failure or the watchdog ends this process.
    void verdict;
} catch (error) {
    clearInterval(watch);
    await fail(error.message);
}
