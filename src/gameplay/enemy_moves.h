// SPDX-License-Identifier: GPL-3.0-or-later
// The movement routine of each enemy kind, for the kind table's rows.
#pragma once

struct Enemy;

void move_beetle(Enemy& e);
void move_frog(Enemy& e);
void move_bat(Enemy& e);
void move_bird(Enemy& e);
void move_wisp(Enemy& e);
