// SPDX-License-Identifier: GPL-3.0-or-later
// The replay runner under node (--pre-js). The SDL emulation draws on a
// page's canvas and listens to its document and window; here they are
// stand-ins that keep no pixels. The runner's lines of the world tables need
// none: pictures are decoded by stb_image for their sizes, and the lines'
// screen checksum, of an empty canvas here, is not compared.
(function() {
  function listener() {}
  function context() {
    return {
      drawImage: listener, fillRect: listener, putImageData: listener, save: listener, restore: listener,
      getImageData: function(x, y, w, h) { return {width: w, height: h, data: new Uint8ClampedArray(w * h * 4)}; },
      createImageData: function(w, h) { return {width: w, height: h, data: new Uint8ClampedArray(w * h * 4)}; },
    };
  }
  function canvas() {
    var ctx = context();
    return {
      width: 0, height: 0, style: {setProperty: listener, removeProperty: listener}, addEventListener: listener, removeEventListener: listener,
      getContext: function() { return ctx; },
      getBoundingClientRect: function() { return {left: 0, top: 0, width: this.width, height: this.height}; },
    };
  }
  globalThis.document = {
    addEventListener: listener, removeEventListener: listener, title: '',
    createElement: canvas,
  };
  globalThis.window = {addEventListener: listener, removeEventListener: listener};
  Module['canvas'] = canvas();
  Module['doNotCaptureKeyboard'] = true;
  // This emscripten takes node's fetch() for a browser's and cannot fetch a
  // file path with it: the .wasm beside this script is read here instead.
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
})();
