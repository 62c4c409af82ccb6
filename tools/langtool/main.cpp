// langtool: builds language.ldb from a text source.
//   langtool <source.txt> <language.ldb> [--foreign-byte-order]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/langtool/ldb_writer.h"

// Reads the whole source, parses it and only then writes, so a refused source leaves the output
// file untouched. Returns 2 for missing arguments and 1 for a failed read, parse or write.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <source.txt> <language.ldb> [--foreign-byte-order]\n", argv[0]);
        return 2;
    }
    // Binary mode hands the bytes over unchanged; the parser drops carriage returns itself.
    std::ifstream source_file(argv[1], std::ios::binary);
    if (!source_file) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream source;
    source << source_file.rdbuf();
    langtool::LDB_CONTENT content;
    std::string error;
    if (!langtool::parse_language_source(source.str(), content, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Only this exact third argument selects the foreign order; any other is ignored and the
    // native order is used.
    const bool foreign = argc > 3 && std::strcmp(argv[3], "--foreign-byte-order") == 0;
    if (!langtool::write_language_file(argv[2], content, error,
                                       foreign ? langtool::LDB_BYTE_ORDER::FOREIGN : langtool::LDB_BYTE_ORDER::NATIVE)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu entries, %zu languages\n", argv[2], content.entries.size(), content.languages.size());
    return 0;
}
