// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the files the game and its tools read, any of which a user may
// have replaced with a pipe, a folder or a device.
#pragma once

#include <cstdio>

// Opens name for reading ("r" or "rb") only when it is a regular file, and
// never waits on the way: a FIFO, a device or a folder gives null like a
// missing file. errno is ENOENT only when nothing of that name exists.
std::FILE* open_regular_file(const char* name, const char* mode);
