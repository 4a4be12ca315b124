#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes BMP files with headers SDL 1.2 cannot draw from, one per kind, into
# the folder $1: odd bit depths, a height that stays negative, a scanline too
# wide. Debian's SDL refuses some of them itself and loads the others into
# surfaces its blitters cannot handle. (It gives an 8-bit picture with colour
# masks a palette; the check is tested on such a surface without one.)
set -euo pipefail
out=${1:?usage: bad_pictures.sh FOLDER}
mkdir -p "$out"

# Little-endian 16- and 32-bit fields, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# bmp NAME WIDTH HEIGHT BITS COMPRESSION EXTRA_HEADER_BYTES PIXEL_BYTES: a file
# header, a 40-byte info header, the extra bytes (masks or palette) and the pixels.
bmp() {
    local name=$1 width=$2 height=$3 bits=$4 compression=$5 extra=$6 pixels=$7
    local offset=$((14 + 40 + extra))
    {
        printf "BM$(le32 $((offset + pixels)))$(le16 0)$(le16 0)$(le32 $offset)"
        printf "$(le32 40)$(le32 "$width")$(le32 "$height")$(le16 1)$(le16 "$bits")$(le32 "$compression")"
        printf "$(le32 "$pixels")$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        head -c "$extra" /dev/zero | tr '\0' '\377'
        head -c "$pixels" /dev/zero | tr '\0' '\125'
    } >"$out/$name.bmp"
}

bmp depth2 8 8 2 0 16 64
bmp depth3 8 8 3 0 32 64
bmp depth5 8 8 5 0 128 64
bmp depth12 8 8 12 3 12 128          # loads, with 2 bytes a pixel
bmp depth64 8 8 64 0 0 512           # loads, with 8 bytes a pixel
bmp masks16 8 8 16 3 12 128          # loads, with all three masks 0xffffffff
bmp negative_height 8 -2147483648 24 0 0 192
bmp too_wide 16384 1 32 0 0 64       # 16384 * 4 bytes: a pitch that wraps to 0
