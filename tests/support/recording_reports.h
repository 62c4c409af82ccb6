// Test helpers: a recording sink for error reports and a scratch folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/report.h"

namespace test_support {

// Thrown in place of ending the process when FATAL_ERROR runs under a RECORDING_REPORTS.
struct FATAL_ERROR_REACHED : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RECORDED_BOX {
    std::string caption;
    std::string text;
};

// While alive, every message box is recorded instead of shown and FATAL_ERROR throws
// FATAL_ERROR_REACHED. The debug text is cleared on entry. Restores the previous hooks on exit.
class RECORDING_REPORTS {
public:
    RECORDING_REPORTS();
    ~RECORDING_REPORTS();
    RECORDING_REPORTS(const RECORDING_REPORTS&) = delete;
    RECORDING_REPORTS& operator=(const RECORDING_REPORTS&) = delete;

    const std::vector<RECORDED_BOX>& boxes() const;
    std::size_t error_count() const;  // boxes captioned "Error"
    void clear();

private:
    ERROR_REPORT_HOOKS previous_;
};

// A fresh empty folder with a name of its own under the system's temporary folder (in memory, under
// /dev/shm, when asked and the system has it), removed with its contents on exit.
class TEMP_FOLDER {
public:
    explicit TEMP_FOLDER(bool in_memory = false);
    ~TEMP_FOLDER();
    TEMP_FOLDER(const TEMP_FOLDER&) = delete;
    TEMP_FOLDER& operator=(const TEMP_FOLDER&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Where tests keep pictures worth looking at (TACTIVO_ARTEFACTS, else ./artefacts); created on demand.
std::filesystem::path artefact_folder();

}  // namespace test_support
