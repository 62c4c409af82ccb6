// Test helpers for loading and saving: a data folder written from tables built in test code, a scoped
// temporary folder for the name files, and byte comparisons of whole databases and archive members.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "code/database/records/database_tables.h"
#include "tests/support/recording_reports.h"

namespace database_test {

// Writes the tables as a data folder (write_database_folder); a file that cannot be written fails the test.
void write_data_folder(const DATABASE_TABLES& tables, const std::string& folder);

// Points ZEV_TEMP at a fresh folder while alive and resets the game values, services and seams. The index
// globals are not built (the small databases of the tests hold none of the named records); the loads
// that would have built them are counted.
class LOAD_ENVIRONMENT {
public:
    LOAD_ENVIRONMENT();
    ~LOAD_ENVIRONMENT();
    LOAD_ENVIRONMENT(const LOAD_ENVIRONMENT&) = delete;
    LOAD_ENVIRONMENT& operator=(const LOAD_ENVIRONMENT&) = delete;
    const test_support::TEMP_FOLDER& temp() const { return temp_; }
    static int index_builds;

private:
    test_support::TEMP_FOLDER temp_;
    bool had_previous_ = false;
    std::string previous_;
};

// Every byte of every table, with the counts and header values (not the index of the last load): equal
// databases give equal images.
std::vector<std::uint8_t> database_image(const DATABASE_TABLES& tables);

// The names of an archive's members, in directory order.
std::vector<std::string> archive_member_names(const std::string& archive);

}  // namespace database_test
