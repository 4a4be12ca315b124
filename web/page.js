// The page around the game: loading, an optional level of the player's own,
// and the Play button that starts the game once its files are in memory.
var play = document.getElementById('play');
var status_line = document.getElementById('status');
var level_input = document.getElementById('level');
var picked_level = null;  // the bytes of a level file the player picked
var first_line = '';       // the game prints only why it could not start

function say(text) { status_line.textContent = text; }

level_input.addEventListener('change', function() {
  picked_level = null;
  var file = level_input.files[0];
  if (!file) return;
  file.arrayBuffer().then(function(bytes) {
    picked_level = new Uint8Array(bytes);
    say('Level ' + file.name + ' will be played.');
  }, function() {
    say('The file ' + file.name + ' could not be read; the default level will be played.');
  });
});

function start_game() {
  if (play.disabled) return;
  play.remove();
  level_input.disabled = true;
  if (picked_level) Module.FS.writeFile('/map1.map', picked_level);
  say('');
  var code = Module.callMain([]);
  // A game that yielded goes on in the background; one that stopped during
  // start-up has ended already.
  if (Asyncify.currData)
    Asyncify.whenDone().then(ended, function(stop) { ended(stop.status); });
  else
    ended(code);
}

// The game has ended, after Escape or a picture it could not load: the page
// cannot restart it, the browser can.
function ended(code) {
  say((code === 0 ? 'The game has ended.' : 'The game stopped: ' + first_line) +
      ' Reload the page to play again.');
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: function(line) { console.log(line); first_line = first_line || line; },
  printErr: function(line) { console.warn(line); },
  setStatus: function(text) { if (text) say(text); },
  onRuntimeInitialized: function() {
    say('');
    play.textContent = 'Play';
    play.disabled = false;
    play.focus();
  },
};

play.addEventListener('click', start_game);
