// SPDX-License-Identifier: GPL-3.0-or-later
// Pads through the browser's Gamepad API (linked with --post-js, beside the
// mends in sdl_fixes.js). A browser shows a pad only after its first press,
// often after Play, and the emulation reads only pads present when they are
// opened; here every slot of the browser's list is opened, and a slot with no
// pad reads as a pad holding nothing. So a pad plugged in or first pressed at
// any time is read from then on, and one pulled out lets go of what it held.
(function() {
  function pad_in(slot) {
    var pads = SDL.getGamepads();
    return (pads && pads[slot]) || null;
  }

  SDL.queryJoysticks = function() {
    for (var joystick in SDL.lastJoystickState) {
      var last = SDL.lastJoystickState[joystick];
      var pad = pad_in(joystick - 1);
      var buttons = pad ? Array.prototype.map.call(pad.buttons, SDL.getJoystickButtonState) : last.buttons.map(function() { return false; });
      var axes = pad ? Array.prototype.slice.call(pad.axes) : last.axes.map(function() { return 0; });
      var common = {joystick: Number(joystick), index: joystick - 1};
      buttons.forEach(function(down, i) {
        if (down !== !!last.buttons[i])
          SDL.events.push(Object.assign({type: down ? 'joystick_button_down' : 'joystick_button_up', button: i}, common));
      });
      axes.forEach(function(value, i) {
        if (value !== (last.axes[i] || 0))
          SDL.events.push(Object.assign({type: 'joystick_axis_motion', axis: i, value: value}, common));
      });
      last.buttons = buttons;
      last.axes = axes;
    }
  };
})();
