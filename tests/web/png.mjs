// Reads the 8-bit, non-interlaced RGB or RGBA PNG files that chromium's
// screenshots are, to count their colours.

import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let offset = 8;
    let width = 0, height = 0, colourType = 0;
    const data = [];
    while (offset < buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString('ascii', offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8];
            colourType = body[9];
            if (depth !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6)) {
                throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${body[12]}: not read here`);
            }
        } else if (type === 'IDAT') {
            data.push(body);
        } else if (type === 'IEND') {
            break;
        }
        offset += 12 + length;
    }
    const channels = colourType === 6 ? 4 : 3;
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 255;
        }
        for (let x = 0; x < width; x++) {
            const s = x * channels, d = (y * width + x) * 4;
            pixels[d] = line[s];
            pixels[d + 1] = line[s + 1];
            pixels[d + 2] = line[s + 2];
            pixels[d + 3] = channels === 4 ? line[s + 3] : 255;
        }
        previous = line;
    }
    return { width, height, pixels };
}

// The distinct colours of an image, as '#rrggbb' with their pixel counts.
export function colours({ pixels }) {
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
        const key = '#' + [pixels[i], pixels[i + 1], pixels[i + 2]].map(v => v.toString(16).padStart(2, '0')).join('');
        counts.set(key, (counts.get(key) || 0) + 1);
    }
    return counts;
}
