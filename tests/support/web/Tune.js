// Under node there is no page to fetch the tune beside the program: the
// repository's tune is handed over where the page's fetch leaves it, read
// when first asked for.
Object.defineProperty(globalThis, 'gondraviTune', {
  configurable: true,
  get: function() {
    var bytes = require('fs').readFileSync(
      require('path').join(process.env.GONDRAVI_SOURCE_DIR || '.', 'assets', 'bgm.mp3'));
    return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
  },
});
