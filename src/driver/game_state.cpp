// SPDX-License-Identifier: GPL-3.0-or-later
// The one reset of the whole game's state, owner by owner.
#include "driver/game_state.h"

#include "audio/sounds.h"
#include "driver/run_goal.h"
#include "driver/video_settings.h"
#include "gameplay/platform_index.h"
#include "gameplay/random.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "input/pad.h"
#include "world/cues.h"
#include "world/world.h"

// Calls each owner's own reset in turn, the world first and the run last. It keeps no state
// itself, so a new piece of global state is covered only once its reset is added to this list.
void reset_game_state()
{
    reset_world();
    reset_cues();
    reset_ticks();
    reset_random();
    reset_platform_index();
    reset_key_state();
    reset_key_bindings();
    reset_pad();
    reset_images();
    reset_view();
    reset_sounds();
    reset_video_settings();
    reset_run();
}
