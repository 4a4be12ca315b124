// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point unit's state for the whole run.
#pragma once

// Default state, every exception masked, extended precision, round to nearest
// even. The very first thing the program does.
void set_number_rules();
