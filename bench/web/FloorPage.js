// The floor page's side in the browser, linked into its module as a library
// (em++ --js-library).
mergeInto(LibraryManager.library, {
  // The page's one canvas and one label; the label's font is loaded from the
  // module's bytes as the game loads it. Ready once the frame that shows
  // both is made, as the game says it.
  floor_build: function(font, size, rgba, width, height) {
    var form = document.getElementById('Tff0');
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.style.cssText = 'position:absolute;left:0;top:0;width:' + width + 'px;height:' + height +
      'px;image-rendering:pixelated';
    form.appendChild(canvas);
    var label = document.createElement('div');
    label.id = 'l1';
    label.textContent = '00000';
    label.style.cssText = 'position:absolute;left:239px;top:20px;font:32px "Gondravi Pixel";line-height:30px;' +
      'white-space:pre';
    form.appendChild(label);
    var context = canvas.getContext('2d');
    var image = new ImageData(width, height);
    Module.floorDraw = function() {
      image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
      context.putImageData(image, 0, 0);
    };
    var face = new FontFace('Gondravi Pixel', HEAPU8.slice(font, font + size));
    face.load().then(function(loaded) {
      document.fonts.add(loaded);
      Module.floorDraw();
      requestAnimationFrame(function() {
        setTimeout(function() { document.documentElement.dataset.state = 'ready'; });
      });
    });
  },

  floor_draw: function() {
    Module.floorDraw();
  },

  // With ?play, the first click fetches the tune, decodes it once and loops
  // it through Web Audio, and starts the redraws.
  floor_arm_play: function() {
    if (!new URLSearchParams(location.search).has('play')) return;
    var start = function() {
      document.removeEventListener('pointerdown', start);
      var context = new AudioContext();
      context.resume();
      fetch('bgm.mp3').then(function(r) { return r.arrayBuffer(); })
        .then(function(bytes) { return context.decodeAudioData(bytes); })
        .then(function(buffer) {
          var source = context.createBufferSource();
          source.buffer = buffer;
          source.loop = true;
          source.connect(context.destination);
          source.start();
          Module['_floor_play']();
        });
    };
    document.addEventListener('pointerdown', start);
  },
});
