// The level reader on any bytes: short, long or garbage, it fills the tables and stops.
#include <cstdint>
#include <cstdio>

#include "world/level_file.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    read_level(file);
    std::fclose(file);
    return 0;
}
