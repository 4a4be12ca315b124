// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: fetching and unpacking its files, the player's
// own level and keys (kept in the browser between visits), the canvas's
// size, the sound, and starting, ending and playing again.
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
var game_level = '/map1.map', game_keys = '/input.cfg';
var play_again_flag = 'ledgeshot-play-again';
var game_files = ['ledgeshot.js.gz', 'ledgeshot.wasm.gz', 'ledgeshot.data.gz'];
var actions = ['right', 'left', 'jump', 'fire'];
var prompts = ['walk right', 'walk left', 'jump', 'fire'];
var running = false;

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

// Game pixels as whole blocks of device pixels wherever one fits, else as
// large as the room allows.
function fit_canvas() {
  var full = document.fullscreenElement === stage;
  var room_w = full ? window.innerWidth : document.documentElement.clientWidth - 32;
  var room_h = full ? window.innerHeight : window.innerHeight - stage.getBoundingClientRect().top - 12;
  var touch_bar = document.getElementById('touch');
  if (!touch_bar.hidden) room_h -= touch_bar.offsetHeight + 8;  // its buttons show beside the whole canvas
  var ratio = window.devicePixelRatio || 1;
  var scale = Math.floor(Math.min(room_w * ratio / canvas.width, room_h * ratio / canvas.height));
  var factor = scale >= 1 ? scale / ratio : room_w / canvas.width;
  screen_box.style.width = canvas.width * factor + 'px';
  screen_box.style.height = canvas.height * factor + 'px';
  canvas.style.transform = 'scale(' + factor + ')';
}
window.addEventListener('resize', fit_canvas);
document.addEventListener('fullscreenchange', fit_canvas);
new MutationObserver(fit_canvas).observe(canvas, {attributes: true, attributeFilter: ['width', 'height']});
fit_canvas();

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
    var total = Number(response.headers.get('Content-Length')) || 0;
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
        fail('ledgeshot.wasm.gz holds no game this browser can run (' + error.message + ').',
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

function keep_files(then) {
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
function on_button(event) { if (event.target.tagName !== 'BUTTON') answer(320 + event.button + 1, event); }

function stop_asking() {
  window.removeEventListener('keydown', on_key, true);
  canvas.removeEventListener('mousedown', on_button, true);
  asking_line.textContent = '';
  asking = null;
  document.getElementById('change_keys').textContent = 'Change keys';
}

document.getElementById('change_keys').addEventListener('click', function(event) {
  event.target.blur();
  if (asking) return stop_asking(), say('The keys stay as they were.');
  asking = {chosen: [], refusal: ''};
  event.target.textContent = 'Stop';
  window.addEventListener('keydown', on_key, true);
  canvas.addEventListener('mousedown', on_button, true);  // the canvas takes the mouse, as in the game
  say('');
  ask_next();
});

document.getElementById('default_keys').addEventListener('click', function() {
  if (exists(kept_keys)) FS.unlink(kept_keys);
  keep_files(function() { location.reload(); });
});

// --- Sound ---

// Browsers let a page sound only after a gesture, so the audio context that
// the mixer plays through is made and woken by the Play click itself. Where
// the browser still holds it back, it starts at the player's first key.
var sound_held_back = 'The browser holds the sound back: it starts at your first key or click on the game.';

function start_sound() {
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
}

// --- The game ---

function start_game() {
  if (play.disabled || running) return;
  if (asking) stop_asking();
  running = true;
  overlay.hidden = true;
  ['level', 'default_level', 'change_keys', 'default_keys', 'share', 'edit_level'].forEach(function(id) {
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
  release_input();
  touch_controls.stop();
  ['level', 'change_keys', 'default_keys', 'share'].forEach(function(id) { document.getElementById(id).disabled = false; });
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

function ready() {
  FS.mkdir(kept);
  FS.mount(IDBFS, {}, kept);
  FS.syncfs(true, function(error) {
    if (error) say('The browser keeps no files for this page (' + error + '): your level and keys last until you leave.');
    if (exists(kept_level)) copy_file(kept_level, game_level);
    if (exists(kept_keys)) copy_file(kept_keys, game_keys);
    var playable = take_linked_level();
    show_keys(game_keys);
    show_level();
    ['level', 'change_keys', 'default_keys', 'share', 'download_level', 'edit_level'].forEach(function(id) {
      document.getElementById(id).disabled = false;
    });
    progress.hidden = true;
    if (!playable) {
      play.textContent = 'Nothing to play';
      document.getElementById('share').disabled = true;
      document.getElementById('edit_level').disabled = true;
      return;
    }
    play.textContent = 'Play';
    play.disabled = false;
    play.focus();
    if (sessionStorage.getItem(play_again_flag)) {
      sessionStorage.removeItem(play_again_flag);
      start_game();
    }
  });
}

var Module = {
  canvas: canvas,
  print: function(line) { console.log(line); first_line = first_line || line; },
  printErr: function(line) { console.warn(line); },
  onAbort: function(what) {
    if (!running) fail('The game could not start (' + what + ').', 'Build the page again with web/build.sh and publish build-web/page/ whole.');
  },
  onRuntimeInitialized: ready,
};

play.addEventListener('click', function() { if (!play.onclick) start_game(); });
load_game();
