// picgen: draws the background pictures and their pics.cfg.
//   picgen <pictures folder>
#include <cstdio>
#include <string>

#include "tools/pictool/pictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <pictures folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!pictool::write_pictures(argv[1], error)) {
        std::fprintf(stderr, "picgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("picgen: %zu pictures into %s\n", pictool::drawn_pictures().size(), argv[1]);
    return 0;
}
