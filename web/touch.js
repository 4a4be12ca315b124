// SPDX-License-Identifier: GPL-3.0-or-later
// On-screen buttons for touch screens: each holds the key the game's
// bindings use for its action for as long as a finger is on it, every
// button on its own, so walking and firing can be held together. Shown only
// on a device with a touch screen.
var touch_controls = (function() {
  var bar = document.getElementById('touch');
  var space_code = 32, escape_code = 27;  // fixed in the game, as on the keyboard
  var action_buttons = ['right', 'left', 'jump', 'fire'];
  var codes = null;   // the key each button sends while the game runs
  var held = {};      // button name: the touches on it

  function touch_screen() {
    return (window.matchMedia && matchMedia('(pointer: coarse)').matches) || 'ontouchstart' in window ||
           navigator.maxTouchPoints > 0;
  }

  // The emulation reads keys from DOM events; ours carry the game's code itself.
  function send(type, code) {
    SDL.events.push({type: type, keyCode: 0, game_code: code});
  }

  function press(name, button, touches) {
    var was_held = held[name].length > 0;
    held[name] = touches;
    button.classList.toggle('held', touches.length > 0);
    if (codes && name in codes && was_held !== touches.length > 0) send(touches.length ? 'keydown' : 'keyup', codes[name]);
  }

  function release_all() {
    Object.keys(held).forEach(function(name) { press(name, bar.querySelector('[data-key="' + name + '"]'), []); });
  }

  bar.querySelectorAll('[data-key]').forEach(function(button) {
    var name = button.dataset.key;
    held[name] = [];
    button.addEventListener('touchstart', function(event) {
      event.preventDefault();  // no mouse events after, no zooming or scrolling
      var touches = held[name].slice();
      Array.prototype.forEach.call(event.changedTouches, function(touch) { touches.push(touch.identifier); });
      press(name, button, touches);
    });
    ['touchend', 'touchcancel'].forEach(function(type) {
      button.addEventListener(type, function(event) {
        event.preventDefault();
        var lifted = Array.prototype.map.call(event.changedTouches, function(touch) { return touch.identifier; });
        press(name, button, held[name].filter(function(id) { return lifted.indexOf(id) < 0; }));
      });
    });
  });
  // A page left or hidden gets no touchend: nothing may stay held.
  window.addEventListener('blur', release_all);
  document.addEventListener('visibilitychange', release_all);

  function show() {
    if (!bar.hidden) return;
    bar.hidden = false;
    window.dispatchEvent(new Event('resize'));  // the canvas makes room for the buttons
  }
  if (touch_screen()) show();
  window.addEventListener('touchstart', show, {passive: true});

  function take_game_codes() {
    if (SDL.lookupKeyCodeForEvent.takes_game_codes) return;
    var lookup = SDL.lookupKeyCodeForEvent;
    SDL.lookupKeyCodeForEvent = function(event) {
      return 'game_code' in event ? event.game_code : lookup(event);
    };
    SDL.lookupKeyCodeForEvent.takes_game_codes = true;
  }

  // The editor's own keys as buttons, while it is open on a touch screen:
  // each presses its keys in turn and lets them go (Ctrl first).
  var ctrl_code = 306;
  var editor_bar = document.getElementById('editor_touch');
  var editor_keys = {save: [ctrl_code, 115], undo: [ctrl_code, 122], redo: [ctrl_code, 121], try: [112], close: [escape_code]};
  editor_bar.querySelectorAll('[data-editor]').forEach(function(button) {
    button.addEventListener('click', function() {
      var keys = editor_keys[button.dataset.editor];
      keys.forEach(function(code) { send('keydown', code); });
      keys.slice().reverse().forEach(function(code) { send('keyup', code); });
    });
  });

  return {
    // The editor's buttons, shown while it is open on a touch screen.
    editing: function(open) {
      take_game_codes();
      editor_bar.hidden = !open || bar.hidden;
    },
    // While a game runs: the game's keys, in input.cfg's order (none when
    // the file could not be read: then only Space and Esc send).
    start: function(key_codes) {
      take_game_codes();
      release_all();
      codes = {space: space_code, escape: escape_code};
      if (key_codes) action_buttons.forEach(function(name, i) { codes[name] = key_codes[i]; });
    },
    stop: function() {
      release_all();
      codes = null;
    },
  };
})();
