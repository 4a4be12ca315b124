// SPDX-License-Identifier: GPL-3.0-or-later
// The token reader in both modes and both number rules, on any bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz_files.h"
#include "input/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (TokenMode mode : {TokenMode::number, TokenMode::text}) {
        std::FILE* file = stream_of(data, size);
        while (!std::feof(file) && !std::ferror(file)) {
            std::string token = read_token(file, mode);
            number_token_value(token);
            text_token_value(token);
        }
        std::fclose(file);
    }
    return 0;
}
