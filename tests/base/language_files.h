// Builds small language files for the language engine's tests.
#pragma once

#include <string>
#include <vector>

#include "base/langlib.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

namespace test_support {

inline langtool::LDB_ENTRY language_entry(const std::string& key, const std::vector<std::string>& texts,
                                          std::vector<std::int32_t> order = {})
{
    langtool::LDB_ENTRY entry;
    entry.key = key;
    entry.argument_format = langtool::argument_format_of(key);
    for (const std::string& text : texts) {
        langtool::LDB_TRANSLATION translation;
        for (int k = 0; k < MAX_MESSAGE_ARGUMENTS; ++k) {
            translation.argument_order[std::size_t(k)] = k < int(order.size()) ? order[std::size_t(k)] : k;
        }
        translation.text = text;
        entry.translations.push_back(translation);
    }
    return entry;
}

// Writes the file and makes the language engine use it, with `language` loaded. The engine is freed
// again when the object goes.
class LANGUAGE_FILE {
public:
    LANGUAGE_FILE(const langtool::LDB_CONTENT& content, LANGUAGE_ID language,
                  langtool::LDB_BYTE_ORDER order = langtool::LDB_BYTE_ORDER::NATIVE)
        : path_(folder_.file("language.ldb"))
    {
        std::string error;
        langtool::write_language_file(path_, content, error, order);
        setup_language(path_.c_str());
        loaded_ = load_language(language, 0);
    }
    ~LANGUAGE_FILE() { free_language(); }
    const std::string& path() const { return path_; }
    bool loaded() const { return loaded_; }

private:
    TEMP_FOLDER folder_;
    std::string path_;
    bool loaded_ = false;
};

}  // namespace test_support
