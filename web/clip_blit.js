// SPDX-License-Identifier: GPL-3.0-or-later
// A mend for emscripten's SDL 1.2 emulation on the page (--js-library): a
// blit onto a surface with a clip rectangle, which only the editor sets. The
// emulation cuts the destination rectangle, whose size SDL 1.2 ignores (0 in
// our rectangles), so nothing was drawn; SDL 1.2 cuts the source's size at
// the clip rectangle and moves its corner with it. Without one, as before.
mergeInto(LibraryManager.library, {
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var srcData = SDL.surfaces[src], dstData = SDL.surfaces[dst];
    var clip = dstData.clipRect;
    if (!clip) return SDL.blitSurface(src, srcrect, dst, dstrect, false);
    var from = srcrect ? SDL.loadRect(srcrect) : {x: 0, y: 0, w: srcData.width, h: srcData.height};
    var to = dstrect ? SDL.loadRect(dstrect) : {x: 0, y: 0};
    var sx = from.x, sy = from.y, w = from.w, h = from.h, dx = to.x, dy = to.y;
    // Within the source first, then within the clip rectangle.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    w = Math.min(w, srcData.width - sx);
    h = Math.min(h, srcData.height - sy);
    if (dx < clip.x) { w -= clip.x - dx; sx += clip.x - dx; dx = clip.x; }
    if (dy < clip.y) { h -= clip.y - dy; sy += clip.y - dy; dy = clip.y; }
    w = Math.min(w, clip.x + clip.w - dx);
    h = Math.min(h, clip.y + clip.h - dy);
    w = Math.max(0, w);
    h = Math.max(0, h);
    if (dstrect) SDL.updateRect(dstrect, {x: dx, y: dy, w: w, h: h});
    if (w === 0 || h === 0) return 0;
    var alpha = dstData.ctx.globalAlpha;
    dstData.ctx.globalAlpha = srcData.alpha / 255;
    dstData.ctx.drawImage(srcData.canvas, sx, sy, w, h, dx, dy, w, h);
    dstData.ctx.globalAlpha = alpha;
    if (dst != SDL.screen) {  // as the emulation does: the pixels in memory follow the canvas
      _SDL_LockSurface(dst);
      dstData.locked--;
    }
    return 0;
  },
});
