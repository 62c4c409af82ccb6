// soundgen <folder>: writes the commentary's crowd loop and event sounds into the folder.
#include <cstdio>
#include <filesystem>

#include "tools/soundgen/soundgen.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <sounds folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (!soundgen::write_sounds(argv[1])) {
        std::fprintf(stderr, "soundgen: the sounds cannot be written into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
