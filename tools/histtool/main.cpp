// histgen: the written histories and their default picture for the game's history folder.
//   histgen <history sources folder> <history folder>
#include <cstdio>
#include <string>

#include "tools/histtool/history_picture.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <history sources folder> <history folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!histtool::write_histories(argv[1], argv[2], error)) {
        std::fprintf(stderr, "histgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("histgen: histories and %s into %s\n", histtool::default_picture_name, argv[2]);
    return 0;
}
