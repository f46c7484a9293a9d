// Chromium driven over its DevTools protocol through a pipe (fd 3 and 4):
// no package and no WebSocket, so Debian's own node runs it as it is.

import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const CHROMIUM = process.env.GONDRAVI_CHROMIUM || '/usr/bin/chromium';

// Every wait of a test is bounded by this (seconds), so a broken page fails
// within seconds rather than at ctest's timeout.
export const WAIT = Number(process.env.GONDRAVI_WEB_WAIT || 5);

export class Browser {
    // extraArgs: more switches; log: gets what chromium writes on stderr.
    static async launch({ extraArgs = [], log = null } = {}) {
        const profile = mkdtempSync(join(tmpdir(), 'gondravi-chromium.'));
        const args = [
            '--headless=new',
            '--remote-debugging-pipe',
            '--no-sandbox',
            '--no-first-run',
            '--no-default-browser-check',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--disable-extensions',
            '--disable-default-apps',
            '--metrics-recording-only',
            '--password-store=basic',
            '--use-mock-keychain',
            '--mute-audio',
            `--user-data-dir=${profile}`,
            ...extraArgs,
            'about:blank',
        ];
        const child = spawn(CHROMIUM, args, {
            stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
        });
        const browser = new Browser(child, profile, log);
        await browser.send('Target.setDiscoverTargets', { discover: true });
        return browser;
    }

    constructor(child, profile, log) {
        this.child = child;
        this.profile = profile;
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = new Set();
        this.stderr = '';
        this.closed = false;
        this.exited = new Promise(resolve => child.once('exit', resolve));
        child.stderr.on('data', data => {
            this.stderr = (this.stderr + data).slice(-8000);
            if (log) log(String(data));
        });
        const out = child.stdio[3];
        const input = child.stdio[4];
        this.out = out;
        let buffer = Buffer.alloc(0);
        input.on('data', chunk => {
            buffer = Buffer.concat([buffer, chunk]);
            let end;
            while ((end = buffer.indexOf(0)) >= 0) {
                const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
                buffer = buffer.subarray(end + 1);
                this.dispatch(message);
            }
        });
        child.once('exit', (code, signal) => {
            this.closed = true;
            const error = new Error(`chromium ended (${signal || code}): ${this.stderr.slice(-2000)}`);
            for (const { reject } of this.pending.values()) reject(error);
            this.pending.clear();
        });
        out.on('error', () => {});
    }

    dispatch(message) {
        if (message.id !== undefined) {
            const call = this.pending.get(message.id);
            if (!call) return;
            this.pending.delete(message.id);
            if (message.error) {
                call.reject(new Error(`${call.method}: ${message.error.message} ${message.error.data || ''}`));
            } else {
                call.resolve(message.result);
            }
            return;
        }
        for (const listener of this.listeners) listener(message);
    }

    send(method, params = {}, sessionId = undefined) {
        if (this.closed) return Promise.reject(new Error(`chromium has ended; ${method} not sent`));
        const id = this.nextId++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        // No call waits for ever on a browser that has stopped answering.
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.pending.delete(id);
                reject(new Error(`${method}: no answer from chromium within ${3 * WAIT} s`));
            }, 3 * WAIT * 1000);
            this.pending.set(id, {
                resolve: value => { clearTimeout(timer); resolve(value); },
                reject: error => { clearTimeout(timer); reject(error); },
                method,
            });
            this.out.write(JSON.stringify(message) + '\0');
        });
    }

    on(listener) {
        this.listeners.add(listener);
        return () => this.listeners.delete(listener);
    }

    // A page in a context of its own (its own cache, storage and service
    // workers), at the device pixel ratio given.
    async newPage({ ratio = 1, width = 800, height = 600, init = [], touch = false } = {}) {
        const { browserContextId } = await this.send('Target.createBrowserContext', { disposeOnDetach: true });
        const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(this, sessionId, targetId, browserContextId);
        await page.send('Page.enable');
        await page.send('Runtime.enable');
        await page.send('Emulation.setDeviceMetricsOverride', {
            width, height, deviceScaleFactor: ratio, mobile: false,
        });
        if (touch) {
            await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
        }
        for (const source of init) {
            await page.send('Page.addScriptToEvaluateOnNewDocument', { source });
        }
        return page;
    }

    // The browser's process and all its descendants, from /proc.
    processTree() {
        return processTree(this.child.pid);
    }

    // Closes the browser and waits until none of its processes is left
    // (2 s at most, then they are killed).
    async close() {
        const tree = processTree(this.child.pid);
        if (!this.closed) {
            this.send('Browser.close').catch(() => {});
            await Promise.race([this.exited, sleep(2000)]);
        }
        const alive = pid => { try { process.kill(pid, 0); return true; } catch { return false; } };
        const until = Date.now() + 2000;
        while (tree.some(alive) && Date.now() < until) await sleep(50);
        for (const pid of tree.filter(alive)) {
            try { process.kill(pid, 'SIGKILL'); } catch { /* already gone */ }
        }
        rmSync(this.profile, { recursive: true, force: true });
    }

    // For exit paths that cannot wait: the whole tree at once.
    killNow() {
        for (const pid of processTree(this.child.pid).reverse()) {
            try { process.kill(pid, 'SIGKILL'); } catch { /* already gone */ }
        }
        try { rmSync(this.profile, { recursive: true, force: true }); } catch { /* best effort */ }
    }
}

export function processTree(root) {
    const children = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        let stat;
        try { stat = readFileSync(`/proc/${name}/stat`, 'utf8'); } catch { continue; }
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const parent = Number(fields[1]);
        if (!children.has(parent)) children.set(parent, []);
        children.get(parent).push(Number(name));
    }
    const tree = [];
    const visit = pid => {
        tree.push(pid);
        for (const child of children.get(pid) || []) visit(child);
    };
    visit(root);
    return tree;
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

export class Page {
    constructor(browser, sessionId, targetId, contextId) {
        this.browser = browser;
        this.sessionId = sessionId;
        this.targetId = targetId;
        this.contextId = contextId;
        this.errors = [];
        this.console = [];
        this.off = browser.on(message => {
            if (message.sessionId !== sessionId) return;
            if (message.method === 'Runtime.exceptionThrown') {
                const details = message.params.exceptionDetails;
                this.errors.push((details.exception && details.exception.description) || details.text);
            } else if (message.method === 'Runtime.consoleAPICalled') {
                const text = message.params.args.map(a => a.value ?? a.description ?? '').join(' ');
                this.console.push(`${message.params.type}: ${text}`);
                if (this.console.length > 50) this.console.shift();
            }
        });
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    async goto(url) {
        const loaded = this.waitEvent('Page.loadEventFired', WAIT * 1000);
        const result = await this.send('Page.navigate', { url });
        if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
        await loaded;
    }

    async reload() {
        const loaded = this.waitEvent('Page.loadEventFired', WAIT * 1000);
        await this.send('Page.reload', { ignoreCache: false });
        await loaded;
    }

    waitEvent(method, timeout) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                off();
                reject(new Error(`no ${method} within ${timeout} ms`));
            }, timeout);
            const off = this.browser.on(message => {
                if (message.sessionId === this.sessionId && message.method === method) {
                    clearTimeout(timer);
                    off();
                    resolve(message.params);
                }
            });
        });
    }

    // The value of an expression in the page (awaited when a promise).
    async eval(expression) {
        let timer;
        const result = await Promise.race([
            this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false }),
            new Promise((_, reject) => {
                timer = setTimeout(() => reject(new Error(`the page gave no answer within ${WAIT} s to: ${expression}`)),
                    WAIT * 1000);
            }),
        ]).finally(() => clearTimeout(timer));
        if (result.exceptionDetails) {
            const d = result.exceptionDetails;
            throw new Error(`in the page: ${(d.exception && d.exception.description) || d.text}\n  of: ${expression}`);
        }
        return result.result.value;
    }

    // Polls an expression until it is truthy; fails after `seconds` with what
    // it last gave, and the page's own errors.
    async waitFor(expression, what, seconds = WAIT) {
        const until = Date.now() + seconds * 1000;
        let last;
        for (;;) {
            try {
                last = await this.eval(expression);
                if (last) return last;
            } catch (error) {
                last = error.message;
            }
            if (Date.now() > until) {
                throw new Error(`${what}: not within ${seconds} s (last: ${JSON.stringify(last)})${this.pageErrors()}`);
            }
            await sleep(40);
        }
    }

    pageErrors() {
        const errors = this.errors.length ? `\n  page errors: ${this.errors.slice(-3).join(' | ')}` : '';
        const log = this.console.filter(line => /^(error|warning)/.test(line)).slice(-3);
        return errors + (log.length ? `\n  console: ${log.join(' | ')}` : '');
    }

    // --- Input, as real events (browsers count only these as a user's gesture).

    async key(type, key) {
        const k = KEYS[key] || { key, code: `Key${key.toUpperCase()}`, vk: key.toUpperCase().charCodeAt(0), text: key };
        const params = {
            type: type === 'down' ? (k.text ? 'keyDown' : 'rawKeyDown') : 'keyUp',
            key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk,
        };
        if (type === 'down' && k.text) {
            params.text = k.text;
            params.unmodifiedText = k.text;
        }
        if (k.shift) params.modifiers = 8;
        await this.send('Input.dispatchKeyEvent', params);
    }

    async press(key) {
        await this.key('down', key);
        await this.key('up', key);
    }

    async type(text) {
        for (const ch of text) await this.press(ch);
    }

    // A move while the button is down drags.
    async mouse(type, x, y) {
        if (type === 'mousePressed') this.pressed = true;
        if (type === 'mouseReleased') this.pressed = false;
        const down = type === 'mouseMoved' ? this.pressed : type === 'mousePressed';
        await this.send('Input.dispatchMouseEvent', {
            type, x, y, button: type === 'mouseMoved' && !this.pressed ? 'none' : 'left', buttons: down ? 1 : 0,
            clickCount: type === 'mouseMoved' ? 0 : 1,
        });
    }

    async clickAt(x, y) {
        await this.mouse('mouseMoved', x, y);
        await this.mouse('mousePressed', x, y);
        await this.mouse('mouseReleased', x, y);
    }

    // The box of the first element matching a selector, in CSS pixels of the viewport.
    async box(selector) {
        const box = await this.eval(`(() => {
            const e = document.querySelector(${JSON.stringify(selector)});
            if (!e) return null;
            const r = e.getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height };
        })()`);
        if (!box) throw new Error(`no element ${selector} on the page${this.pageErrors()}`);
        return box;
    }

    async click(selector, dx = null, dy = null) {
        const b = await this.box(selector);
        await this.clickAt(b.x + (dx ?? b.width / 2), b.y + (dy ?? b.height / 2));
    }

    async touch(type, x, y) {
        await this.send('Input.dispatchTouchEvent', {
            type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 1, radiusY: 1, force: 1 }],
        });
    }

    async screenshot(clip = null) {
        const params = { format: 'png', captureBeyondViewport: false };
        if (clip) params.clip = { ...clip, scale: 1 };
        const { data } = await this.send('Page.captureScreenshot', params);
        return Buffer.from(data, 'base64');
    }

    async close() {
        this.off();
        await this.browser.send('Target.disposeBrowserContext', { browserContextId: this.contextId }).catch(() => {});
    }
}

const KEYS = {
    ArrowUp: { key: 'ArrowUp', code: 'ArrowUp', vk: 38 },
    ArrowDown: { key: 'ArrowDown', code: 'ArrowDown', vk: 40 },
    ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37 },
    ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', vk: 39 },
    PageUp: { key: 'PageUp', code: 'PageUp', vk: 33 },
    PageDown: { key: 'PageDown', code: 'PageDown', vk: 34 },
    Home: { key: 'Home', code: 'Home', vk: 36 },
    End: { key: 'End', code: 'End', vk: 35 },
    Tab: { key: 'Tab', code: 'Tab', vk: 9 },
    ShiftTab: { key: 'Tab', code: 'Tab', vk: 9, shift: true },
    Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r' },
    Escape: { key: 'Escape', code: 'Escape', vk: 27 },
    Backspace: { key: 'Backspace', code: 'Backspace', vk: 8 },
    Delete: { key: 'Delete', code: 'Delete', vk: 46 },
    ' ': { key: ' ', code: 'Space', vk: 32, text: ' ' },
    '-': { key: '-', code: 'Minus', vk: 189, text: '-' },
    '.': { key: '.', code: 'Period', vk: 190, text: '.' },
    ...Object.fromEntries([...'0123456789'].map(d => [d, { key: d, code: `Digit${d}`, vk: 48 + Number(d), text: d }])),
};
