// config.cfg from any bytes: it must end, and never trip a sanitizer.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "driver/video_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = "/tmp/ledgeshot-fuzz-config-" + std::to_string(getpid()) + ".cfg";
    std::FILE* file = std::fopen(file_name.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    load_video_settings(file_name.c_str());
    std::remove(file_name.c_str());
    return 0;
}
