// Installed in every page before its own scripts: what the tests read and the
// page does not show. Sources of sound (Web Audio nodes started and not yet
// stopped or ended, media elements playing), the moment the page said it was
// ready, the addresses it opened, and the WebAssembly memories it made.
(() => {
    const spy = {
        sources: new Set(),
        media: new Set(),
        readyAt: null,
        opened: [],
        memories: [],
    };
    Object.defineProperty(window, '__gondraviSpy', { value: spy });

    // A buffer source has a start of its own, over its base's.
    for (const kind of ['AudioScheduledSourceNode', 'AudioBufferSourceNode']) {
        const proto = window[kind] && window[kind].prototype;
        if (!proto) continue;
        for (const name of ['start', 'stop']) {
            if (!Object.prototype.hasOwnProperty.call(proto, name)) continue;
            const original = proto[name];
            proto[name] = function (...args) {
                if (name === 'start') {
                    spy.sources.add(this);
                    this.addEventListener('ended', () => spy.sources.delete(this));
                } else {
                    spy.sources.delete(this);
                }
                return original.apply(this, args);
            };
        }
    }
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (...args) {
        spy.media.add(this);
        return play.apply(this, args);
    };
    // How many sources sound now: a started node of a running context, or a
    // media element playing with its volume up.
    spy.playing = () => {
        let count = 0;
        for (const source of spy.sources) {
            if (source.context.state === 'running') count++;
        }
        for (const media of spy.media) {
            if (!media.paused && !media.ended && !media.muted && media.volume > 0) count++;
        }
        return count;
    };

    const open = window.open;
    window.open = function (...args) {
        spy.opened.push(args.map(String));
        return open.apply(this, args);
    };

    const remember = result => {
        const instance = result && (result.instance || result);
        if (instance && instance.exports) {
            for (const value of Object.values(instance.exports)) {
                if (value instanceof WebAssembly.Memory) spy.memories.push(value);
            }
        }
        return result;
    };
    const Memory = WebAssembly.Memory;
    WebAssembly.Memory = function (...args) {
        const memory = new Memory(...args);
        spy.memories.push(memory);
        return memory;
    };
    WebAssembly.Memory.prototype = Memory.prototype;
    for (const name of ['instantiate', 'instantiateStreaming']) {
        const original = WebAssembly[name];
        if (original) WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(remember);
    }
    spy.wasmBytes = () => [...new Set(spy.memories)].reduce((sum, m) => sum + m.buffer.byteLength, 0);

    // Before the page's scripts there may be no root element yet.
    new MutationObserver(() => {
        const root = document.documentElement;
        if (spy.readyAt === null && root && root.dataset.state === 'ready') spy.readyAt = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
})();
