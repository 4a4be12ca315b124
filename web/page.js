// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: fetching and unpacking its files, the player's
// own level and keys (kept in the browser between visits), the sound, and
// starting, pausing, ending and playing again. The game's box is sized in
// index.html itself.
var play = document.getElementById('play');
var progress = document.getElementById('progress');
var overlay = document.getElementById('overlay');
var status_line = document.getElementById('status');
var level_input = document.getElementById('level');
var stage = document.getElementById('stage');
var screen_box = document.getElementById('screen');
var canvas = document.getElementById('canvas');
var first_line = '';  // the game prints only why it could not start

// The player's files live in the browser's IndexedDB under kept/ and are
// copied into the game folder before it starts.
var kept = '/kept';
var kept_level = kept + '/map1.map', kept_level_name = kept + '/map1.name', kept_keys = kept + '/input.cfg';
var kept_volumes = kept + '/sound.cfg', kept_pad = kept + '/pad.cfg';
var game_level = '/map1.map', game_keys = '/input.cfg', game_volumes = '/sound.cfg', game_pad = '/pad.cfg';
var play_again_flag = 'ledgeshot-play-again';
// The editor's module (the game's and the editor's) is fetched only when Edit
// level is pressed: the page starts again on it, and opens the editor.
var edit_flag = 'ledgeshot-edit';
var module_name = sessionStorage.getItem(edit_flag) ? 'ledgeshot-edit' : 'ledgeshot';
var game_files = [module_name + '.js.gz', module_name + '.wasm.gz', module_name + '.data.gz'];
var actions = ['right', 'left', 'jump', 'fire'];
var prompts = ['walk right', 'walk left', 'jump', 'fire'];
var running = false;
var game_ended = false;  // Play again starts the page afresh

function say(text, failed) {
  status_line.textContent = text;
  status_line.classList.toggle('failed', !!failed);
}

function fail(what, to_do) {
  say(what + '\n' + to_do, true);
  play.textContent = 'Cannot start';
  play.disabled = true;
  progress.hidden = true;
}


document.getElementById('full_screen').addEventListener('click', function() {
  if (!stage.requestFullscreen) return say('This browser has no full screen for pages.');
  stage.requestFullscreen().then(function() { canvas.focus(); }, function() {
    say('The browser refused full screen.');
  });
});

// One of the game's files, with its share of the progress bar; unpacked
// here unless the server already did.
function fetch_file(name, shares, index) {
  return fetch(name).then(function(response) {
    if (!response.ok)
      throw new Error(name + ' is missing on the server (' + response.status + ' ' + response.statusText +
                      ').\nPublish the whole page folder that web/build.sh made, build-web/page/.');
    // A server that packs what it sends gives the packed length: the bytes
    // read here are unpacked, so only the share of files counts then.
    var total = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
    var reader = response.body.getReader();
    var parts = [], loaded = 0;
    function next() {
      return reader.read().then(function(chunk) {
        if (chunk.done) return new Blob(parts);
        parts.push(chunk.value);
        loaded += chunk.value.length;
        shares[index] = total ? Math.min(1, loaded / total) : 0.5;
        progress.value = shares.reduce(function(a, b) { return a + b; }, 0) / shares.length;
        return next();
      });
    }
    return next();
  }, function() {
    throw new Error(name + ' could not be downloaded: the server did not answer.\nCheck that it is still running, then reload.');
  }).then(function(blob) {
    return blob.slice(0, 2).arrayBuffer().then(function(head) {
      var magic = new Uint8Array(head);
      if (magic[0] !== 0x1f || magic[1] !== 0x8b) return blob.arrayBuffer();
      return new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    });
  });
}

function load_game() {
  if (location.protocol === 'file:')
    return fail('The page cannot run from a file on disk: the browser does not let it read the game\'s files.',
                'Serve its folder instead, e.g. python3 -m http.server --directory build-web/page 8000,\n' +
                'and open http://127.0.0.1:8000/.');
  if (typeof WebAssembly !== 'object')
    return fail('This browser has WebAssembly switched off (or has none), and the game is built with it.',
                'Switch WebAssembly on in the browser\'s settings, or play in a browser that has it.');
  if (typeof DecompressionStream === 'undefined')
    return fail('This browser is too old for the page (it cannot unpack the game\'s files).',
                'Play it in a current Chromium, Firefox or Safari.');
  var shares = game_files.map(function() { return 0; });
  Promise.all(game_files.map(function(name, i) { return fetch_file(name, shares, i); })).then(function(files) {
    Module.getPreloadedPackage = function() { return files[2]; };
    Module.instantiateWasm = function(imports, done) {
      WebAssembly.instantiate(files[1], imports).then(function(result) {
        done(result.instance, result.module);
      }, function(error) {
        fail(game_files[1] + ' holds no game this browser can run (' + error.message + ').',
             'Build the page again with web/build.sh and publish build-web/page/ whole.');
      });
      return {};
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([files[0]], {type: 'text/javascript'}));
    document.body.appendChild(script);
  }, function(error) {
    fail(error.message.split('\n')[0], error.message.split('\n').slice(1).join('\n'));
  });
}

// --- The player's files ---

// Without IndexedDB (switched off, or a private window of some browsers)
// the game plays and nothing is kept.
var keeping = typeof indexedDB === 'object' && indexedDB !== null;
var not_kept = 'This browser keeps no files for this page (it gives it no IndexedDB): you can play, ' +
               'but your level and keys last until you leave.';

function keep_files(then) {
  // Kept files the browser would otherwise drop when it runs short of room.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  if (!keeping) {
    if (then) then();
    return;
  }
  FS.syncfs(false, function(error) {
    if (error) say('The browser would not keep your files (' + error + '): they last until you leave.');
    if (then) then();
  });
}

function copy_file(from, to) {
  FS.writeFile(to, FS.readFile(from));
}

function exists(path) {
  return FS.analyzePath(path).exists;
}

function key_name(code) {
  var name = key_names[code] || 'code ' + code;
  return name.charAt(0).toUpperCase() + name.slice(1);
}

// The four codes of the keys file at path, as the game reads them; none when it cannot be read.
function read_keys(path) {
  var codes = Module.ccall('page_read_keys', 'number', ['string'], [path]);
  return codes ? actions.map(function(action, i) { return getValue(codes + 4 * i, 'i32'); }) : null;
}

function show_keys(path) {
  var codes = read_keys(path);
  if (!codes) return;
  actions.forEach(function(action, i) {
    document.getElementById('key_' + action).textContent = key_name(codes[i]);
  });
}

function show_level() {
  var note = document.getElementById('level_note');
  if (from_link)
    note.textContent = 'The level from the link is played. Keep it to play it on your next visits too.';
  else if (exists(kept_level))
    note.textContent = 'Your level ' + FS.readFile(kept_level_name, {encoding: 'utf8'}) + ' is played.';
  else
    note.textContent = 'The default level is played. A level file (.map, as ledgeshot-level build writes it) takes its place.';
  document.getElementById('default_level').disabled = !exists(kept_level);
}

level_input.addEventListener('change', function() {
  var file = level_input.files[0];
  level_input.value = '';
  if (!file) return;
  var size = Module.ccall('page_level_file_bytes', 'number', [], []);
  if (file.size !== size)  // read no further: a level file has one length
    return say(file.name + ' is not a level file: it is ' + file.size + ' bytes, and a level file is exactly ' +
               size + '.\nThe level stays as it was.', true);
  file.arrayBuffer().then(function(bytes) {
    var picked = '/tmp/picked.map';
    FS.writeFile(picked, new Uint8Array(bytes));
    var problems = Module.ccall('page_check_level', 'string', ['string'], [picked]).split('\n').filter(Boolean);
    if (problems.length) {
      var shown = problems.slice(0, 4).join('\n') + (problems.length > 4 ? '\n... and ' + (problems.length - 4) + ' more' : '');
      FS.unlink(picked);
      return say(file.name + ' cannot be played, so the level stays as it was:\n' + shown, true);
    }
    copy_file(picked, kept_level);  // another file system: no renaming across
    copy_file(picked, game_level);
    FS.unlink(picked);
    FS.writeFile(kept_level_name, file.name);
    keep_files();
    from_link = false;
    show_level();
    say('Your level ' + file.name + ' will be played.');
  }, function() {
    say('The file ' + file.name + ' could not be read; the level stays as it was.', true);
  });
});

document.getElementById('default_level').addEventListener('click', function() {
  FS.unlink(kept_level);
  FS.unlink(kept_level_name);
  keep_files(function() { location.reload(); });  // the baked-in level comes back with a fresh start
});

// Asking for the four keys in turn, as the key helper does: a key or a mouse
// button answers; Escape and a key given already are refused.
var asking = null;
var asking_line = document.getElementById('asking');

function ask_next() {
  if (asking.chosen.length === actions.length) {
    var chosen = asking.chosen;
    stop_asking();
    // Writing the file may hand control back on the way (the game is built
    // to yield), so the answer can come later.
    Promise.resolve(Module.ccall('page_save_keys', 'string', ['string', 'number', 'number', 'number', 'number'],
                                 [kept_keys].concat(chosen), {async: true})).then(function(fault) {
      if (fault) return say('The keys were not saved: ' + fault, true);
      copy_file(kept_keys, game_keys);
      keep_files();
      show_keys(game_keys);
      say('Keys saved: ' + chosen.map(key_name).join(', ') + '.');
    });
    return;
  }
  asking_line.textContent = 'Press the key for ' + prompts[asking.chosen.length] + (asking.refusal ? ' (' + asking.refusal + ')' : '');
}

function answer(code, event) {
  event.preventDefault();
  event.stopPropagation();
  var chosen = asking.chosen.concat([0, 0, 0]);
  asking.refusal = Module.ccall('page_key_refusal', 'string', ['number', 'number', 'number', 'number'],
                                [code, chosen[0], chosen[1], chosen[2]]);
  if (!asking.refusal) asking.chosen.push(code);
  ask_next();
}

function on_key(event) { if (!event.repeat) answer(SDL.lookupKeyCodeForEvent(event), event); }
function on_button(event) {
  if (event.target.tagName !== 'BUTTON' && event.target.tagName !== 'PROGRESS') answer(320 + event.button + 1, event);
}

function stop_asking() {
  window.removeEventListener('keydown', on_key, true);
  screen_box.removeEventListener('mousedown', on_button, true);
  asking_line.textContent = '';
  asking = null;
  document.getElementById('change_keys').textContent = 'Change keys';
}

document.getElementById('change_keys').addEventListener('click', function(event) {
  event.target.blur();
  if (asking) return stop_asking(), say('The keys stay as they were.');
  if (pad_asking) stop_asking_pad();
  asking = {chosen: [], refusal: ''};
  event.target.textContent = 'Stop';
  window.addEventListener('keydown', on_key, true);
  screen_box.addEventListener('mousedown', on_button, true);  // the game's screen takes the mouse, as in the game
  say('');
  ask_next();
});

// Asking for the pad's buttons for jumping, firing, Start and Back in turn,
// from the browser's list of pads each display frame; walking stays on the
// stick and the d-pad.
var pad_prompts = ['jump', 'fire', 'Start (leaves the title)', 'Back (with Start, ends the game)'];
var pad_asking = null;
var change_pad = document.getElementById('change_pad');

function pad_buttons_down() {
  var down = [];
  Array.prototype.forEach.call(navigator.getGamepads ? navigator.getGamepads() : [], function(pad) {
    if (pad) Array.prototype.forEach.call(pad.buttons, function(button, i) { if (button.pressed) down.push(i); });
  });
  return down;
}

function ask_pad() {
  if (!pad_asking) return;
  var down = pad_buttons_down();
  var pressed = down.filter(function(button) { return pad_asking.held.indexOf(button) < 0; });
  pad_asking.held = down;
  if (pressed.length) {
    pad_asking.refusal = pad_asking.chosen.indexOf(pressed[0]) >= 0 ? 'that one is taken already' : '';
    if (!pad_asking.refusal) pad_asking.chosen.push(pressed[0]);
  }
  if (pad_asking.chosen.length === pad_prompts.length) return save_pad(pad_asking.chosen);
  asking_line.textContent = 'Press the pad button for ' + pad_prompts[pad_asking.chosen.length] +
                            (pad_asking.refusal ? ' (' + pad_asking.refusal + ')' : '');
  requestAnimationFrame(ask_pad);
}

function stop_asking_pad() {
  pad_asking = null;
  asking_line.textContent = '';
  change_pad.textContent = 'Change pad buttons';
}

function save_pad(chosen) {
  stop_asking_pad();
  Promise.resolve(Module.ccall('page_save_pad_buttons', 'string', ['string', 'string', 'number', 'number', 'number', 'number'],
                               [game_pad, kept_pad].concat(chosen), {async: true})).then(function(fault) {
    if (fault) return say('The pad buttons were not saved: ' + fault, true);
    copy_file(kept_pad, game_pad);
    keep_files();
    say('Pad buttons saved: jump ' + chosen[0] + ', fire ' + chosen[1] + ', Start ' + chosen[2] + ', Back ' + chosen[3] + '.');
  });
}

change_pad.addEventListener('click', function() {
  change_pad.blur();
  if (pad_asking) return stop_asking_pad(), say('The pad buttons stay as they were.');
  if (asking) stop_asking();
  pad_asking = {chosen: [], held: pad_buttons_down(), refusal: ''};
  change_pad.textContent = 'Stop';
  say(navigator.getGamepads ? 'A pad shows once one of its buttons is pressed.' : 'This browser gives the page no pads.');
  ask_pad();
});

document.getElementById('default_keys').addEventListener('click', function() {
  if (exists(kept_pad)) FS.unlink(kept_pad);
  if (exists(kept_keys)) FS.unlink(kept_keys);
  keep_files(function() { location.reload(); });
});

// --- Sound ---

// The sounds are made from their sources (page_sounds.cpp) when the first
// game or editor starts, not while the page loads: some tens of ms, once.
var sounds_made = false;

function make_sounds() {
  if (sounds_made) return;
  sounds_made = true;
  var problems = Module.ccall('page_render_sounds', 'string', [], []);
  if (problems) console.warn('sounds not made: ' + problems);
}

// Browsers let a page sound only after a gesture, so the audio context that
// the mixer plays through is made and woken by the Play click itself. Where
// the browser still holds it back, it starts at the player's first key.
var sound_held_back = 'The browser holds the sound back: it starts at your first key or click on the game.';

function start_sound() {
  make_sounds();
  if (!exists('/sounds')) return;  // a game folder without sounds is silent anyway
  try {
    SDL.openAudioContext();
  } catch (error) {
    return say('This browser gives the page no sound (' + error.message + '): the game plays silent.');
  }
  var context = SDL.audioContext;
  if (!context) return say('This browser gives the page no sound: the game plays silent.');
  context.onstatechange = function() {
    if (context.state === 'running' && status_line.textContent === sound_held_back) say('');
  };
  // A held-back context never answers resume(), so it is given a second.
  var woken = context.state === 'running' ? Promise.resolve() : context.resume();
  var waited = new Promise(function(done) { setTimeout(done, 1000); });
  var judge = function() {
    if (context.state !== 'running' && status_line.textContent === '') say(sound_held_back);
  };
  Promise.race([woken, waited]).then(judge, judge);
  if (!heard()) context.suspend();
}

// The mute box (kept in the browser, and heard at once) and the two volumes
// (kept in sound.cfg, as the front end's Settings keep them; set between
// games, as the game reads them when it starts).
var mute_box = document.getElementById('mute');
var volume_sliders = [document.getElementById('effects_volume'), document.getElementById('music_volume')];
var mute_flag = 'ledgeshot-mute';
mute_box.checked = localStorage.getItem(mute_flag) === '1';

function heard() {
  return !mute_box.checked && !paused;
}

function follow_sound() {
  var context = window.SDL && SDL.audioContext;
  if (!context) return;
  if (!heard() || !running || game_ended) context.suspend();
  else context.resume();
}

mute_box.addEventListener('change', function() {
  localStorage.setItem(mute_flag, mute_box.checked ? '1' : '0');
  follow_sound();
  if (running) canvas.focus();
});

function show_volumes() {
  var volumes = Module.ccall('page_read_volumes', 'number', ['string'], [game_volumes]);
  volume_sliders.forEach(function(slider, i) { slider.value = getValue(volumes + 4 * i, 'i32'); });
}

volume_sliders.forEach(function(slider) {
  slider.addEventListener('change', function() {
    var values = volume_sliders.map(function(s) { return Number(s.value); });
    Promise.resolve(Module.ccall('page_save_volumes', 'string', ['string', 'number', 'number'],
                                 [kept_volumes].concat(values), {async: true})).then(function(fault) {
      if (fault) return say('The volumes were not saved: ' + fault, true);
      copy_file(kept_volumes, game_volumes);
      keep_files();
      say('Volumes saved: effects ' + values[0] + ', music ' + values[1] + ' of 10.');
    });
  });
});

// --- Pausing ---

// Hidden or left, a running game is paused: its next frame waits (present.js)
// and its sound is suspended, until a click or a key brings it back; that
// click or key goes no further.
var paused = false;
var paused_line = 'Paused: click the game or press a key to go on.';

function pause_game() {
  if (!running || game_ended || paused) return;
  paused = true;
  Module.paused = true;
  follow_sound();
  screen_box.classList.add('paused');
  say(paused_line);
}

function go_on(event) {
  if (!paused || document.hidden) return;
  if (event.target && event.target.closest && event.target.closest('.panel') && event.type !== 'keydown') return;
  event.preventDefault();
  event.stopImmediatePropagation();
  paused = false;
  Module.paused = false;
  screen_box.classList.remove('paused');
  if (status_line.textContent === paused_line) say('');
  follow_sound();
  canvas.focus();
  var frame = Module.pausedFrame;
  Module.pausedFrame = null;
  if (frame) frame();
}

document.addEventListener('visibilitychange', function() { if (document.hidden) pause_game(); });
window.addEventListener('blur', pause_game);
window.addEventListener('keydown', go_on, true);
window.addEventListener('mousedown', go_on, true);
window.addEventListener('touchstart', go_on, true);

// --- The game ---

function start_game() {
  if (play.disabled || running) return;
  if (asking) stop_asking();
  if (pad_asking) stop_asking_pad();
  running = true;
  overlay.hidden = true;
  ['level', 'default_level', 'change_keys', 'change_pad', 'default_keys', 'share', 'edit_level', 'effects_volume',
   'music_volume'].forEach(function(id) {
    document.getElementById(id).disabled = true;
  });
  say('');
  start_sound();
  canvas.focus();
  touch_controls.start(read_keys(game_keys));
  var code = Module.callMain([]);
  // A game that yielded goes on in the background; one that stopped during
  // start-up has ended already.
  if (Asyncify.currData)
    Asyncify.whenDone().then(ended, function(stop) { ended(stop.status); });
  else
    ended(code);
}

// The emulation listens for keys and the mouse from SDL_Init on and never
// stops: once the game is over the browser gets them back.
function release_input() {
  var keyboard = Module.keyboardListeningElement || document;
  ['keydown', 'keyup', 'keypress'].forEach(function(type) { keyboard.removeEventListener(type, SDL.receiveEvent); });
  ['focus', 'blur'].forEach(function(type) { window.removeEventListener(type, SDL.receiveEvent); });
  document.removeEventListener('visibilitychange', SDL.receiveEvent);
  ['touchstart', 'touchend', 'touchmove', 'mousedown', 'mouseup', 'mousemove', 'DOMMouseScroll', 'mousewheel',
   'wheel', 'mouseout'].forEach(function(type) { canvas.removeEventListener(type, SDL.receiveEvent, true); });
}

// The game has ended, after Escape or a picture it could not load. Playing
// again starts the page afresh, with the player's files as they are now.
function ended(code) {
  game_ended = true;
  follow_sound();  // nothing sounds after the game: the audio is suspended
  release_input();
  touch_controls.stop();
  ['level', 'change_keys', 'change_pad', 'default_keys', 'share', 'effects_volume', 'music_volume'].forEach(function(id) {
    document.getElementById(id).disabled = false;
  });
  show_level();
  if (code === 0) say('The game has ended.');
  else say('The game stopped: ' + first_line, true);
  play.textContent = 'Play again';
  play.disabled = false;
  progress.hidden = true;
  overlay.hidden = false;
  play.onclick = function() {
    sessionStorage.setItem(play_again_flag, '1');
    location.reload();
  };
  play.focus();
}

// The kept files from IndexedDB, where the browser has it.
function load_kept_files(then) {
  FS.mkdir(kept);
  if (!keeping) return then(not_kept);
  try {
    FS.mount(IDBFS, {}, kept);
  } catch (error) {
    keeping = false;
    return then(not_kept);
  }
  FS.syncfs(true, function(error) {
    then(error && 'The browser keeps no files for this page (' + error + '): your level and keys last until you leave.');
  });
}

function ready() {
  if (window.missing_script) return;
  // The page's files kept for playing offline (offline.js), where the browser
  // can: a moment after they came, so the copies come from the browser's cache.
  if (navigator.serviceWorker)
    setTimeout(function() { navigator.serviceWorker.register('offline.js').catch(function() {}); }, 1000);
  load_kept_files(function(problem) {
    if (problem) say(problem);
    if (exists(kept_level)) copy_file(kept_level, game_level);
    if (exists(kept_keys)) copy_file(kept_keys, game_keys);
    if (exists(kept_volumes)) copy_file(kept_volumes, game_volumes);
    if (exists(kept_pad)) copy_file(kept_pad, game_pad);
    take_linked_level();
    show_keys(game_keys);
    show_volumes();
    show_level();
    ['level', 'change_keys', 'change_pad', 'default_keys', 'share', 'download_level', 'edit_level', 'effects_volume',
     'music_volume'].forEach(function(id) {
      document.getElementById(id).disabled = false;
    });
    progress.hidden = true;
    play.textContent = 'Play';
    play.disabled = false;
    play.focus();
    if (sessionStorage.getItem(play_again_flag)) {
      sessionStorage.removeItem(play_again_flag);
      start_game();
    } else if (sessionStorage.getItem(edit_flag)) {
      sessionStorage.removeItem(edit_flag);
      start_editor();
    }
  });
}

// Every canvas on the page is the emulation's, which reads pixels back (the
// colour keys, surfaces drawn by pixels): each is made for that.
var plain_context = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function(kind, attributes) {
  return plain_context.call(this, kind, kind === '2d' ? Object.assign({willReadFrequently: true}, attributes) : attributes);
};

// The game's pictures, decoded off the page's thread.
var picture_plugin = {
  canHandle: function(name) { return /\.bmp$/i.test(name); },
  handle: function(bytes, name, onload, onerror) {
    createImageBitmap(new Blob([bytes], {type: 'image/bmp'})).then(function(bitmap) {
      var picture = document.createElement('canvas');
      picture.width = bitmap.width;
      picture.height = bitmap.height;
      picture.getContext('2d').drawImage(bitmap, 0, 0);
      bitmap.close();
      Module.preloadedImages[name] = picture;
      onload(bytes);
    }, function() {
      if (onerror) onerror();
    });
  },
};

var Module = {
  canvas: canvas,
  preloadPlugins: [picture_plugin],
  noAudioDecoding: true,  // the game reads its sounds itself
  print: function(line) { console.log(line); first_line = first_line || line; },
  printErr: function(line) { console.warn(line); },
  onAbort: function(what) {
    if (!running) fail('The game could not start (' + what + ').', 'Build the page again with web/build.sh and publish build-web/page/ whole.');
  },
  onRuntimeInitialized: ready,
  editorTitle: function(title) { editor_title(title); },
};

play.addEventListener('click', function() { if (!play.onclick) start_game(); });
if (!window.missing_script) load_game();
