// SPDX-License-Identifier: GPL-3.0-or-later
// Presenting for the page (--js-library, with -sASYNCIFY and SDL_Flip among
// its imports).
mergeInto(LibraryManager.library, {
  // The screen is the page's canvas, drawn as the game goes; presenting hands
  // control back until the browser's next display frame, so the page stays
  // alive and shows each finished frame. The paced main loop presents once a
  // period; the title loop does not wait itself, so presenting waits for it.
  SDL_Flip: function(surf) {
    return Asyncify.handleSleep(function(wakeUp) {
      var period = Module['_page_frame_period_ms']();
      var now = performance.now();
      var last = Module['lastPresentCall'];
      var wait = last === undefined ? 0 : Math.max(0, last + period - now);
      Module['lastPresentCall'] = now + wait;
      setTimeout(function() {
        requestAnimationFrame(function() {
          Module['framesPresented'] = (Module['framesPresented'] || 0) + 1;
          // A paused page runs no frame: the game goes on when the page says.
          if (Module['paused']) Module['pausedFrame'] = function() { wakeUp(0); };
          else wakeUp(0);
        });
      }, wait);
    });
  },
});
