// SPDX-License-Identifier: GPL-3.0-or-later
// The page's C library has no umask: it answers -ENOSYS, which as a mask
// takes every permission away, so a file the safe writer made could not be
// read back. The usual mask, kept here.
#include <sys/stat.h>

extern "C" mode_t umask(mode_t mask)
{
    static mode_t current = 022;
    const mode_t old = current;
    current = mask & 0777;
    return old;
}
