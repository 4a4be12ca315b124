// SPDX-License-Identifier: GPL-3.0-or-later
// The loudest the sound files may be, which the synthesizer keeps to and the
// mixer's gains count on: the music, playing all the time, keeps well under
// full scale so that the effects over it still fit.
#pragma once

inline constexpr double effect_peak_limit_db = -1.0;
inline constexpr double music_peak_limit_db = -6.0;
