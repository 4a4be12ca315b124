// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's key codes as SDL 1.2 numbers them (linked with --post-js).
// The emulation gives SDL 2's numbers for keys without a character (the
// arrows as 1103..1106), which lie outside the game's key table and differ
// from the codes that input.cfg names.
(function() {
  var sdl12_keys = {
    19: 19,                                      // pause
    16: 304, 17: 306, 18: 308, 20: 301,          // shift, ctrl, alt, caps lock (left-hand)
    33: 280, 34: 281, 35: 279, 36: 278,          // page up, page down, end, home
    37: 276, 38: 273, 39: 275, 40: 274,          // left, up, right, down
    44: 316, 45: 277, 46: 127,                   // print, insert, delete
    91: 311, 92: 312, 93: 319, 224: 311,         // left and right super, menu; meta
    144: 300, 145: 302,                          // num lock, scroll lock
    96: 256, 97: 257, 98: 258, 99: 259, 100: 260, // keypad 0..9
    101: 261, 102: 262, 103: 263, 104: 264, 105: 265,
    106: 268, 107: 270, 109: 269, 110: 266, 111: 267, // keypad * + - . /
    173: 45, 186: 59, 187: 61, 188: 44, 189: 45, 190: 46, 191: 47, 192: 96,
    219: 91, 220: 92, 221: 93, 222: 39,          // punctuation: the character's own code
  };
  for (var f = 1; f <= 15; ++f) sdl12_keys[111 + f] = 281 + f;  // F1..F15
  var right_hand = {16: 303, 17: 305, 18: 307};  // right shift, ctrl, alt
  var dom_right = 2, dom_keypad = 3, dom_enter = 13, sdl_keypad_enter = 271;

  SDL.lookupKeyCodeForEvent = function(event) {
    var code = event.keyCode;
    if (code >= 65 && code <= 90) return code + 32;  // letters: the lower-case character
    if (event.location === dom_right && code in right_hand) return right_hand[code];
    if (event.location === dom_keypad && code === dom_enter) return sdl_keypad_enter;
    return code in sdl12_keys ? sdl12_keys[code] : code;
  };

  // The emulation reads the modifiers at SDL 2's codes; with these codes it
  // would see none (the editor's Ctrl+Z, Shift+click).
  var modifiers = {304: 0x0001, 303: 0x0002, 306: 0x0040, 305: 0x0080, 308: 0x0100, 307: 0x0200};
  var handle_event = SDL.handleEvent;
  SDL.handleEvent = function(event) {
    handle_event(event);
    if (event.type !== 'keydown' && event.type !== 'keyup') return;
    var state = 0;
    for (var code in modifiers)
      if (HEAP8[SDL.keyboardState + Number(code)]) state |= modifiers[code];
    SDL.modState = state;
  };
})();
