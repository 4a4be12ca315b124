// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the sound device without the sound libraries' own chatter: ALSA
// prints a dozen lines to the terminal when there is no card, libpulse one
// when the home folder cannot be written.
#pragma once

// SDL's audio and the mixer at the given rate, mono, 16-bit. False when
// either will not open; SDL's audio is then closed again. Prints nothing: the
// game says "no sound device: playing silent" itself.
bool open_sound_device(int rate, int buffer_samples);
