// fnttool OUT.fnt [SCALE]: writes our plain block face as a .fnt font, each pixel SCALE x SCALE (1-4).
#include <cstdio>
#include <cstdlib>

#include "tools/fnttool/fnt_writer.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: fnttool OUT.fnt [SCALE]\n");
        return 2;
    }
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || scale > 4) {
        std::fprintf(stderr, "fnttool: the scale must be 1 to 4\n");
        return 2;
    }
    if (!fnttool::write_fnt(argv[1], fnttool::block_face(scale))) {
        std::fprintf(stderr, "fnttool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
