// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <set>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/leagues/eng_conf.h"
#include "code/comp/leagues/eng_first.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/comp/leagues/eng_second.h"
#include "code/comp/leagues/eng_third.h"
#include "code/shell/comp_creators.h"

namespace {

COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

template <class LEAGUE_CLASS>
std::unique_ptr<COMP> construct_english(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<LEAGUE_CLASS>(season_year, record);
}

}  // namespace

const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = {
        // {"eng_prm", construct_eng_prm}, ... one row per class as the classes land.
        {"eng_prm", construct_english<eng_prm>},
        {"eng_first", construct_english<eng_first>},
        {"eng_second", construct_english<eng_second>},
        {"eng_third", construct_english<eng_third>},
        {"eng_conf", construct_english<eng_conf>},
    };
    return table;
}

COMP_CONSTRUCTOR find_comp_class(const char* stem)
{
    if (!stem) return nullptr;
    if (class_override) return class_override(stem);
    for (const COMP_CLASS& row : comp_class_table())
        if (std::strcmp(row.stem, stem) == 0 && row.construct) return row.construct;
    // Once per stem and process: the debug text is not flooded by every load.
    static std::set<std::string> noted;
    if (noted.insert(stem).second) debug_text("competition class '%s' is not built yet: its place stays empty", stem);
    return nullptr;
}

void set_comp_class_override(COMP_CONSTRUCTOR (*lookup)(const char* stem)) { class_override = lookup; }
