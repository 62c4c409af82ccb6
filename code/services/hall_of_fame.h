// What the game shell asks of the hall of fame that is kept across games (awards, records and history):
// its 28 tables of 100 ranked entries, their captions, the text export, the merge of another hall of fame
// file and its own file. Installed by that subsystem once it exists. Defaults: there is no hall of fame, so
// every table is empty, captions are blank, nothing can be exported or merged and nothing is saved.
#pragma once

#include <cstdint>

inline constexpr int hall_of_fame_tables = 28;
inline constexpr int hall_of_fame_ranks = 100;

struct HALL_OF_FAME_ROW {
    char name[64] = {};
    char second[64] = {};
    std::int64_t time_stamp = 0;  // 0 or less: none
    std::int32_t points = 0;      // 0: an empty entry
};

class HALL_OF_FAME_SERVICES {
public:
    virtual ~HALL_OF_FAME_SERVICES() = default;
    // The caption of table 0-27 (short form for menus, long for the subtitle); 1, or 0 and "" when unknown.
    virtual int table_caption(int /*code*/, char* out, int length, int /*short_form*/) const
    {
        if (out && length > 0) out[0] = '\0';
        return 0;
    }
    // The table code at a place 0-27 of the menu order. Default: the codes in their own order.
    virtual int table_in_menu_order(int place) const { return place; }
    // The entry of table 0-27 at rank 0-99; 1 when filled, 0 for an empty entry (or out of range).
    virtual int get_entry(int /*code*/, int /*rank*/, HALL_OF_FAME_ROW& /*out*/) const { return 0; }
    // Writes every table as text to the path; 0 on failure.
    virtual int export_text(const char* /*path*/) const { return 0; }
    // Merges another hall of fame file into this one; 0 on failure.
    virtual int merge_file(const char* /*path*/) const { return 0; }
    // The file selector's test of a hall of fame file (the file test bits); 0: not listed.
    virtual int check_file(const char* /*path*/) const { return 0; }
    // Writes the hall of fame's own file; 1, or 0 when nothing was written.
    virtual int save_to_disk() const { return 0; }
};
