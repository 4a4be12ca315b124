// SPDX-License-Identifier: GPL-3.0-or-later
// What the replay runner calls beyond the SDL emulation, under node
// (--js-library): the emulation has no video drivers to choose among.
mergeInto(LibraryManager.library, {
  SDL_putenv: function(variable) {
    return 0;
  },
});
