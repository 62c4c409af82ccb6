// Writing the tables as a data folder, the form a new game loads: one file per table kind and an index.dat
// without the saved-game block (no human-manager slots, no runtime comps). The world builder writes the
// default world this way, and tests write their small databases the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DATABASE_TABLES;

// One table file of a data folder and the records it holds.
struct WRITTEN_TABLE {
    std::string file_name;
    std::int32_t records = 0;
};

// Writes the counted records of every table into `folder` (which must exist), each file safely, index.dat
// last. False with `error` naming the file that could not be written; `written` lists the table files in
// index order.
bool write_database_folder(const DATABASE_TABLES& tables, const std::string& folder,
                           std::vector<WRITTEN_TABLE>& written, std::string& error);
