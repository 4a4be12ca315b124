// Presenting for the page (--js-library, with -sASYNCIFY and SDL_Flip among
// its imports).
mergeInto(LibraryManager.library, {
  // The screen is the page's canvas, drawn as the game goes; presenting hands
  // control back until the browser's next display frame, so the page stays
  // alive and shows each finished frame (the title loop never waits itself).
  SDL_Flip: function(surf) {
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function() {
        Module['framesPresented'] = (Module['framesPresented'] || 0) + 1;
        wakeUp(0);
      });
    });
  },
});
