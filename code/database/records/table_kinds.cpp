/*
 * Answers, from one constant table, how large a record of a given kind and version is in a file
 * and which version a save writes. Both size and version questions go through the same
 * bounds-checked lookup, so an unknown kind yields 0 instead of a read past the table.
 */
#include "code/database/records/table_kinds.h"

#include <array>

namespace {

// The row position is the kind code, so the order must follow TABLE_KIND. A forgotten row would
// still compile: the array fills the rest with null names and zeros.
constexpr std::array<TABLE_KIND_INFO, table_kind_count> kinds = {{
    {"clubs", 577, 581, record_version_2},
    {"nation clubs", 577, 581, record_version_2},
    {"colours", 58, 0, record_version_1},
    {"continents", 198, 0, record_version_1},
    {"nations", 0, 290, record_version_2},
    {"stadiums", 78, 0, record_version_1},
    {"staff", 157, 110, record_version_2},
    {"officials", 43, 0, record_version_1},
    {"none", 0, 0, 0},
    {"non-players", 65, 68, record_version_2},
    {"players", 67, 70, record_version_2},
    {"staff comps", 0, 101, record_version_2},
    {"club comps", 104, 107, record_version_2},
    {"first names", 60, 0, record_version_1},
    {"second names", 60, 0, record_version_1},
    {"common names", 60, 0, record_version_1},
    {"nation comps", 104, 107, record_version_2},
    {"staff history", 17, 0, record_version_1},
    {"staff comp history", 58, 0, record_version_1},
    {"club comp history", 26, 0, record_version_1},
    {"nation comp history", 26, 0, record_version_1},
    {"cities", 56, 56, record_version_2},
    {"preferences", 52, 0, record_version_1},
}};

}  // namespace

const TABLE_KIND_INFO* get_table_kind_info(std::int32_t kind)
{
    // The range test has to precede the cast, which would turn a negative code into a huge index.
    if (kind < 0 || kind >= table_kind_count) return nullptr;
    return &kinds[static_cast<std::size_t>(kind)];
}

std::int32_t file_record_size(std::int32_t kind, std::int32_t version)
{
    const TABLE_KIND_INFO* info = get_table_kind_info(kind);
    if (!info) return 0;
    // A refused layout comes out as 0 straight from the row: kind 4 in version 1 gives 0, kind 3
    // in version 1 gives 198.
    if (version == record_version_1) return info->version_1_size;
    if (version == record_version_2) return info->version_2_size;
    return 0;
}

std::int32_t written_version(TABLE_KIND kind)
{
    const TABLE_KIND_INFO* info = get_table_kind_info(static_cast<std::int32_t>(kind));
    return info ? info->written_version : 0;
}
