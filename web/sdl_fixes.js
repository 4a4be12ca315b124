// SPDX-License-Identifier: GPL-3.0-or-later
// Mends for emscripten's SDL 1.2 emulation, linked with --js-library into the
// page and the replay runner: each replaces one of its functions where the
// game relies on what SDL 1.2 does. The builds export fileno and fclose for them.
mergeInto(LibraryManager.library, {
  // The emulation has no streams on open files. Its picture loader goes by
  // file name (the browser decoded every picture before start-up), so the
  // stream keeps the name of the file that the game opened and checked.
  SDL_RWFromFP: function(file, autoclose) {
    var stream = FS.getStream(_fileno(file));
    if (!stream) return 0;
    var id = SDL.rwops.length;
    SDL.rwops.push({filename: stream.path, mimetype: Browser.getMimetype(stream.path),
                    file: autoclose ? file : 0});
    return id;
  },

  // The emulation's own also drops the reserved slot 0 once the list empties,
  // so the next stream gets id 0, which the game reads as a null pointer.
  SDL_FreeRW: function(rwopsID) {
    var rwops = SDL.rwops[rwopsID];
    if (rwops && rwops.file) _fclose(rwops.file);
    SDL.rwops[rwopsID] = null;
    while (SDL.rwops.length > 1 && SDL.rwops[SDL.rwops.length - 1] === null) {
      SDL.rwops.pop();
    }
  },

  // The emulation ignores colour keys. The game sets each picture's key once,
  // right after loading it, so the key's pixels are made transparent then.
  SDL_SetColorKey: function(surf, flag, key) {
    if (!(flag & 0x00020000)) return 0;  // the emulation's SDL_SRCCOLORKEY
    var surfData = SDL.surfaces[surf];
    var ctx = surfData.ctx;
    var image = ctx.getImageData(0, 0, surfData.width, surfData.height);
    var data = image.data;
    // SDL_MapRGB's key holds red in its low byte, as the canvas's pixels do.
    var red = key & 0xff, green = (key >> 8) & 0xff, blue = (key >> 16) & 0xff;
    for (var i = 0; i < data.length; i += 4) {
      if (data[i] === red && data[i + 1] === green && data[i + 2] === blue) data[i + 3] = 0;
    }
    ctx.putImageData(image, 0, 0);
    return 0;
  },

  // The emulation ignores subsystems started after SDL_Init, so it never
  // asked the browser for pads: they are kept as SDL_Init keeps its own.
  SDL_InitSubSystem: function(flags) {
    SDL.initFlags |= flags;
    return 0;
  },

  SDL_QuitSubSystem: function(flags) {
    SDL.initFlags &= ~flags;
  },

  // Every slot of the browser's list of pads is a joystick, there or not yet
  // (the page's gamepad.js reads an empty one as a pad holding nothing).
  SDL_NumJoysticks: function() {
    return typeof navigator !== 'undefined' && navigator.getGamepads ? Math.max(4, SDL.getGamepads().length) : 0;
  },

  SDL_JoystickOpen: function(deviceIndex) {
    if (deviceIndex < 0 || deviceIndex >= _SDL_NumJoysticks()) return 0;
    var joystick = deviceIndex + 1;  // as the emulation's: the slot and one
    SDL.lastJoystickState[joystick] = {buttons: [], axes: []};
    return joystick;
  },
  SDL_JoystickOpen__deps: ['SDL_NumJoysticks'],

  // The emulation's opens the mixer even where the browser gives no audio
  // context, and lets the error escape into the game where making one fails.
  // Here the mixer fails to open then, and the game plays on silent.
  Mix_OpenAudio__deps: ['$autoResumeAudioContext'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    try {
      SDL.openAudioContext();
    } catch (error) {
      err('no audio context: ' + error);
    }
    if (!SDL.audioContext) return -1;
    autoResumeAudioContext(SDL.audioContext);
    SDL.allocateChannels(32);
    // As the emulation's: kept for Mix_QuickLoad_RAW.
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    return 0;
  },

  // The emulation has none; its mixer plays in the format it was opened with.
  Mix_QuerySpec: function(frequency, format, channels) {
    if (!SDL.audioContext) return 0;
    if (frequency) {{{ makeSetValue('frequency', 0, 'SDL.mixerFrequency', 'i32') }}};
    if (format) {{{ makeSetValue('format', 0, 'SDL.mixerFormat', 'i16') }}};
    if (channels) {{{ makeSetValue('channels', 0, 'SDL.mixerNumChannels', 'i32') }}};
    return 1;
  },
});
